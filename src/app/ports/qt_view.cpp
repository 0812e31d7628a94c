/*
 * Carries the program's view requests to a canvas widget and two scroll bars. The region `pending`
 * ties the painting together: Invalidate adds to it, ScrollPixels moves it along with the pixels,
 * UpdateNow repaints it at once, and Painted takes away what has been drawn. `positions` holds
 * each bar's value as last set from here, apart from where the user has since moved the bar.
 * Pointer kinds become system shapes or images loaded on first use.
 */
#include "app/ports/qt_view.h"

#include "app/ports/app_resources.h"
#include "page/cell_size.h"
#include "tools/framework/tool.h"
#include "view/doc_layout.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QScrollBar>
#include <QWidget>

namespace {
// `right` and `bottom` lie just outside the area: left 10 and right 30 give a width of 20.
QRect ToQRect(const Rect& area) {
    return QRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

// `name` is the file name under :/cursors without its ending; the hot spot counts in pixels from
// the image's top-left.
struct CursorImage {
    const char* name;
    int hotX;
    int hotY;
};

std::optional<CursorImage> ImageOfKind(uint32_t kind) {
    switch (kind) {
    case cursorPlus:
        return CursorImage{"plus", 15, 15};
    case cursorPencil:
        return CursorImage{"pencil", 4, 21};
    case cursorHand:
        return CursorImage{"hand", 9, 1};
    case cursorBucket:
        return CursorImage{"bucket", 16, 16};
    case cursorRubber:
        return CursorImage{"rubber", 8, 8};
    case cursorSample:
        return CursorImage{"sample", 2, 15};
    case cursorWidth:
        return CursorImage{"width", 7, 8};
    case cursorJustification:
        return CursorImage{"justification", 8, 9};
    default:
        return std::nullopt;
    }
}

std::optional<Qt::CursorShape> ShapeOfKind(uint32_t kind) {
    switch (kind) {
    case cursorArrow:
        return Qt::ArrowCursor;
    case cursorIBeam:
        return Qt::IBeamCursor;
    case cursorWait:
        return Qt::WaitCursor;
    case cursorSizeAll:
        return Qt::SizeAllCursor;
    case cursorSizeWE:
        return Qt::SizeHorCursor;
    case cursorSizeNS:
        return Qt::SizeVerCursor;
    case cursorCross:
        return Qt::CrossCursor;
    case cursorSizeNWSE:
        // Qt's F diagonal runs from top left to bottom right, its B diagonal from top right to
        // bottom left.
        return Qt::SizeFDiagCursor;
    case cursorSizeNESW:
        return Qt::SizeBDiagCursor;
    default:
        return std::nullopt;
    }
}
} // namespace

// Keeps references only: the canvas and both bars must outlive the view.
QtView::QtView(QWidget& canvas, QScrollBar& horizontal, QScrollBar& vertical)
    : canvas(canvas), horizontal(horizontal), vertical(vertical) {}

QScrollBar& QtView::Bar(ScrollBar bar) const {
    return bar == ScrollBar::horizontal ? horizontal : vertical;
}

void QtView::Invalidate(const Rect& area) {
    if (area.Empty()) return;
    const QRect rect = ToQRect(area).intersected(canvas.rect());
    if (rect.isEmpty()) return;
    pending += rect;
    canvas.update(rect);
}

void QtView::UpdateNow() {
    if (pending.isEmpty()) return;
    // Emptied before the repaint, so that an area invalidated while painting waits for the next
    // round instead of being wiped afterwards.
    const QRegion region = pending;
    pending = QRegion();
    canvas.repaint(region);
}

int QtView::ClientWidth() const {
    return canvas.width();
}
int QtView::ClientHeight() const {
    return canvas.height();
}

void QtView::ScrollPixels(const Rect& area, int dx, int dy) {
    const QRect rect = ToQRect(area).intersected(canvas.rect());
    if (rect.isEmpty() || (dx == 0 && dy == 0)) return;
    // What was waiting inside the area moves with the pixels; the strip left uncovered waits.
    const QRegion inside = pending.intersected(rect);
    // `inside` was taken out first; what waits outside the area stays where it is.
    pending -= rect;
    // Clipped to the area again, as what moves beyond its edge is no longer shown.
    pending += inside.translated(dx, dy).intersected(rect);
    // With dy -16 the pixels move up and the bottom 16 rows of the area are uncovered.
    const QRegion uncovered = QRegion(rect) - QRegion(rect.translated(dx, dy));
    pending += uncovered;
    canvas.scroll(dx, dy, rect);
}

void QtView::LaidOut() {
    if (laidOut) laidOut();
}

void QtView::SetScrollRange(ScrollBar bar, int maximum) {
    QScrollBar& scrollBar = Bar(bar);
    // A smaller range can pull the bar's value down, which would emit valueChanged as if the bar
    // had been moved.
    const QSignalBlocker blocker(scrollBar);
    scrollBar.setRange(0, std::max(0, maximum));
    if (bar == ScrollBar::horizontal) {
        // A horizontal range of nothing hides its bar. While it shows, the page is wider than
        // the view, so the thumb stands for the whole columns that fit.
        scrollBar.setVisible(maximum > 0);
        // With 660 pixels, a ruler of 20 and characters 8 wide the page step is 80. The guards
        // cover a font width of 0 and a canvas narrower than the ruler.
        scrollBar.setPageStep(
            std::max(1, (canvas.width() - rulerWidth) / std::max<int>(fontWidth, 1)));
    } else {
        // The vertical range is 16000 whatever the page: a thumb of a tenth of it.
        scrollBar.setPageStep(vertScrollRange / 10);
    }
    // Read back from the bar, since the new range may have changed its value.
    positions[bar == ScrollBar::horizontal ? 0 : 1] = scrollBar.value();
}

void QtView::SetScrollPosition(ScrollBar bar, int position) {
    QScrollBar& scrollBar = Bar(bar);
    const QSignalBlocker blocker(scrollBar);
    scrollBar.setSliderPosition(position);
    scrollBar.setValue(position);
    // The bar limits the position to its range, so the kept value may differ from the one asked
    // for.
    positions[bar == ScrollBar::horizontal ? 0 : 1] = scrollBar.value();
}

int QtView::ScrollPosition(ScrollBar bar) const {
    return positions[bar == ScrollBar::horizontal ? 0 : 1];
}

std::optional<QCursor> QtView::CursorForKind(uint32_t cursorKind) {
    if (const auto shape = ShapeOfKind(cursorKind)) return QCursor(*shape);
    const auto image = ImageOfKind(cursorKind);
    if (!image) return std::nullopt;
    LoadAppResources();
    // Shared by all views and not locked, so for the GUI thread only. An image that fails to load
    // is not kept and is tried again at the next call.
    static QHash<uint32_t, QCursor> loaded;
    auto found = loaded.constFind(cursorKind);
    if (found != loaded.constEnd()) return *found;
    const QPixmap pixmap(QStringLiteral(":/cursors/%1.png").arg(QLatin1String(image->name)));
    if (pixmap.isNull()) return std::nullopt;
    const QCursor cursor(pixmap, image->hotX, image->hotY);
    loaded.insert(cursorKind, cursor);
    return cursor;
}

// For a kind without a cursor the canvas keeps the pointer it has.
bool QtView::SetPointer(uint32_t cursorKind) {
    const auto cursor = CursorForKind(cursorKind);
    if (!cursor) return false;
    canvas.setCursor(*cursor);
    return true;
}

uint32_t QtView::Clock() {
    // Milliseconds of the monotonic clock; like the system tick count it starts far from 0, so
    // the first automatic scroll step of a document (stamps 0) is never delayed.
    QElapsedTimer now;
    now.start();
    // Cut to 32 bits, the count wraps after about 49.7 days; an unsigned difference of two stamps
    // stays right across the wrap.
    return static_cast<uint32_t>(now.msecsSinceReference());
}

uint32_t QtView::Ticks() const {
    return Clock();
}

// The modifiers as of the events Qt has handled so far, not the keyboard's state at this instant.
bool QtView::ShiftDown() const {
    return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}

bool QtView::ControlDown() const {
    return QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
}
