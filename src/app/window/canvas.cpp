#include "app/window/canvas.h"

#include "app/ports/device_pixels.h"
#include "app/ports/qt_text.h"
#include "app/window/menus.h"
#include "commands/commands.h"
#include "document/document.h"
#include "view/doc_layout.h"
#include "view/doc_scroll.h"
#include "window/doc_keys.h"
#include "window/doc_mouse.h"
#include "window/doc_pointer.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int wheelRowsPerNotch = 3;

Point ToPoint(const QPoint& point) {
    return Point{point.x(), point.y()};
}

// A pointer position, fractional at a fractional scale, as the logical pixel it lies in: the
// same pixel the painter's device grid draws there (not the nearest, which at 125 % can be the
// next cell's).
Point ToPoint(const QPointF& point) {
    return Point{PointerPixel(point.x()), PointerPixel(point.y())};
}

DocKey KeyOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_PageUp:
        return DocKey::pageUp;
    case Qt::Key_PageDown:
        return DocKey::pageDown;
    case Qt::Key_Home:
        return DocKey::home;
    case Qt::Key_End:
        return DocKey::end;
    case Qt::Key_Left:
        return DocKey::left;
    case Qt::Key_Right:
        return DocKey::right;
    case Qt::Key_Up:
        return DocKey::up;
    case Qt::Key_Down:
        return DocKey::down;
    case Qt::Key_Delete:
        return DocKey::del;
    case Qt::Key_F1:
        return DocKey::f1;
    default:
        // Such a key skips DocumentKeyDown; what it types still arrives through CharactersOf.
        return DocKey::other;
    }
}

// The bytes a key press types, as the system's character messages would bring them: text in
// Windows-1252, Enter 13, Backspace 8, Escape 27, Tab 9, Ctrl+letter its control character.
// Delete and the keys that move things type nothing.
std::vector<uint8_t> CharactersOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const int key = event.key();
    if (modifiers & Qt::ControlModifier) {
        // Ctrl+A gives 1 and Ctrl+Z gives 26, with or without Shift.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return {static_cast<uint8_t>(key - Qt::Key_A + 1)};
        // This comes before the switch below, so Ctrl+Enter or Ctrl+Tab types nothing either.
        return {};
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {13};
    case Qt::Key_Backspace:
        return {8};
    case Qt::Key_Escape:
        return {27};
    case Qt::Key_Tab:
        return {9};
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    std::vector<uint8_t> bytes;
    // The text may hold several characters, or control codes, which are dropped here.
    for (uint8_t byte : QStringToCp1252(event.text()))
        if (byte >= 32 && byte != 127) bytes.push_back(byte);
    return bytes;
}

// These are the two modifiers a DragSample carries, so during a drag they act at once while other
// key presses wait.
bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control;
}

// Both bars share these names: lineUp on the horizontal bar is a step to the left. Jumps to either
// end of the range come out as other.
ScrollAction ActionOf(int sliderAction) {
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollAction::lineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollAction::lineDown;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollAction::pageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollAction::pageDown;
    case QAbstractSlider::SliderMove:
        return ScrollAction::thumbTrack;
    default:
        return ScrollAction::other;
    }
}
} // namespace

// The view receives this canvas while it is still being built; that works because QtView's
// constructor only stores the references.
Canvas::Canvas(QScrollBar& horizontal, QScrollBar& vertical, QWidget* parent)
    : QWidget(parent), horizontal(horizontal), vertical(vertical),
      view(*this, horizontal, vertical) {
    setFocusPolicy(Qt::StrongFocus);
    // Brings move events with no button held, which the pointer's shape depends on.
    setMouseTracking(true);
    // Qt does not erase the background first, so paintEvent has to cover the whole area it is
    // given, with white when there is no document.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    dragTimer.setInterval(dragTickMs);
    // Ticks let a drag go on while the mouse rests. FollowSession comes after, so that the timer
    // stops if the tick ended the session.
    connect(&dragTimer, &QTimer::timeout, this, [this] {
        session.Tick(QtView::Clock());
        FollowSession();
    });
    for (QScrollBar* bar : {&horizontal, &vertical}) {
        // A click on a bar must leave the focus here, or the keys would go to the bar.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(1);
        bar->installEventFilter(this);
        const ScrollBar which = bar == &horizontal ? ScrollBar::horizontal : ScrollBar::vertical;
        // This signal names the kind of step and comes before the bar's value changes, so
        // ScrollBarAction can still decide where the bar ends up.
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, which](int action) { ScrollBarAction(which, action); });
    }
    vertical.setRange(0, vertScrollRange);
}

Canvas::~Canvas() = default;

Document* Canvas::CurrentDocument() const {
    Document* document = theDocument.get();
    // A document shown through another view counts as none here, so this canvas neither paints nor
    // edits it.
    return document && document->view.window == &view ? document : nullptr;
}

void Canvas::WhenIdle(std::function<void()> action) {
    session.WhenIdle(std::move(action));
}

void Canvas::FollowSession() {
    if (session.Active() && !dragTimer.isActive())
        dragTimer.start();
    else if (!session.Active())
        dragTimer.stop();
    // A bar button that stands for a command hands it back when its press ends.
    if (const uint16_t chosen = session.TakeChosenCommand()) RunCommand(chosen);
}

void Canvas::RunCommand(uint16_t command) {
    WhenIdle([this, command] {
        ::RunCommand(CurrentDocument(), command);
        // The command may have replaced or closed the document: ask again.
        RefreshPointer();
    });
}

void Canvas::RefreshPointer() {
    // The position comes from the system because callers such as RunCommand have no mouse event.
    // It may lie outside the canvas, even at negative coordinates.
    if (Document* document = CurrentDocument())
        DocumentRefreshPointer(*document, ToPoint(mapFromGlobal(QCursor::pos())));
}

// The modifiers are those of the event, but the time is that of this call.
DragSample Canvas::Sample(Point point, bool buttonDown, Qt::KeyboardModifiers modifiers) const {
    DragSample sample;
    sample.point = point;
    sample.buttonDown = buttonDown;
    sample.shift = modifiers & Qt::ShiftModifier;
    sample.control = modifiers & Qt::ControlModifier;
    sample.ticks = QtView::Clock();
    return sample;
}

bool Canvas::event(QEvent* event) {
    // While a drag runs, no key may become a shortcut (a menu mnemonic): it waits as a key.
    if (event->type() == QEvent::ShortcutOverride && session.Active()) {
        // Accepting the override makes Qt deliver the key as an ordinary press, which
        // keyPressEvent then puts off.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter qpainter(this);
    const QRect bounds = event->rect();
    if (Document* document = CurrentDocument()) {
        // QRect's right() and bottom() name the last pixel inside, Rect's the first one outside:
        // an area 100 wide from 0 has right() 99 and becomes 0 to 100.
        const Rect drawRect{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
        painter.DocumentDraw(*document, qpainter, drawRect);
    } else {
        qpainter.fillRect(bounds, Qt::white);
    }
    // The exact region, not its bounding rectangle: the painter is clipped to the region, so the
    // rest of the rectangle was not drawn and may still be waiting.
    view.Painted(event->region());
}

void Canvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Document* document = CurrentDocument()) DocumentSized(*document);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    Document* document = CurrentDocument();
    if (!document || session.Active()) return;
    const Point point = ToPoint(event->position());
    if (event->button() == Qt::LeftButton) {
        session.Press(*document, Sample(point, true, event->modifiers()));
        FollowSession();
    } else if (event->button() == Qt::RightButton) {
        if (menus) menus->PopUpEdit(event->globalPosition().toPoint());
    }
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const Point point = ToPoint(event->position());
    if (session.Active()) {
        // A release that went elsewhere (to a box the press opened) still ends the drag.
        const bool held = event->buttons() & Qt::LeftButton;
        if (held)
            session.Step(Sample(point, true, event->modifiers()));
        else
            session.Release(Sample(point, false, event->modifiers()));
        FollowSession();
        return;
    }
    if (Document* document = CurrentDocument()) DocumentRefreshPointer(*document, point);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!session.Active() || event->button() != Qt::LeftButton) return;
    session.Release(Sample(ToPoint(event->position()), false, event->modifiers()));
    FollowSession();
}

// A change of Shift or Control is a sample of its own while a drag runs.
void Canvas::StepWithModifiers(const QKeyEvent& event) {
    // Qt reports the modifiers as they are after the event: a press of Shift has it set, its
    // release has it clear.
    session.Modifiers(event.modifiers() & Qt::ShiftModifier,
                      event.modifiers() & Qt::ControlModifier, QtView::Clock());
    FollowSession();
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    if (session.Active()) {
        if (IsModifierKey(event->key())) {
            StepWithModifiers(*event);
        } else {
            std::shared_ptr<QKeyEvent> later(event->clone());
            session.WhenIdle([this, later] { keyPressEvent(later.get()); });
        }
        return;
    }
    Document* document = CurrentDocument();
    if (!document) return;
    const DocKey key = KeyOf(*event);
    const std::vector<uint8_t> characters = CharactersOf(*event);
    const uint8_t first = characters.size() == 1 ? characters.front() : 0;
    // Alt combinations belong to the menu bar and the system, but for the accelerators that
    // hold Alt themselves (Ctrl+Alt+Z).
    if (event->modifiers() & Qt::AltModifier) {
        if (DocumentAccelerator(*document, key, first, true)) RefreshPointer();
        return;
    }
    if (DocumentAccelerator(*document, key, first)) {
        RefreshPointer();
        return;
    }
    if (key != DocKey::other) DocumentKeyDown(*document, key);
    for (uint8_t character : characters) {
        document = CurrentDocument();
        if (!document) break;
        DocumentChar(*document, character);
    }
    RefreshPointer();
}

void Canvas::keyReleaseEvent(QKeyEvent* event) {
    if (session.Active()) {
        if (IsModifierKey(event->key())) StepWithModifiers(*event);
        return;
    }
    RefreshPointer();
}

void Canvas::WheelScroll(QWheelEvent* event) {
    Document* document = CurrentDocument();
    if (!document || session.Active()) return;
    // Scroll-bar line steps, three rows a notch; sideways with Shift or a sideways wheel.
    QPoint delta = event->angleDelta();
    // A turn that already has a sideways part is left as it is.
    if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0) delta = QPoint(delta.y(), 0);
    // A slanted turn, with both parts, counts as vertical and its sideways part is dropped.
    const bool sideways = delta.x() != 0 && delta.y() == 0;
    wheelRemainder += sideways ? delta.x() : delta.y();
    // A notch is 120 units. A fine wheel sending 50 at a time scrolls on its third event: 150
    // makes one notch and 30 stay for the next. Division rounds toward zero, so -150 likewise
    // gives -1 and leaves -30. Both directions share the remainder.
    const int notches = wheelRemainder / 120;
    wheelRemainder -= notches * 120;
    if (notches == 0) return;
    // A turn away from the user is positive and goes up the page, hence the minus: one notch moves
    // by -3 rows, or by -3 columns sideways.
    if (sideways)
        DocScroll(*document, -notches * wheelRowsPerNotch, 0, true);
    else
        DocScroll(*document, 0, -notches * wheelRowsPerNotch, true);
    RefreshPointer();
}

void Canvas::wheelEvent(QWheelEvent* event) {
    WheelScroll(event);
    // Accepted even when nothing scrolled, so that the event does not go on to the parent widget.
    event->accept();
}

bool Canvas::eventFilter(QObject* watched, QEvent* event) {
    // A wheel over a scroll bar scrolls like one over the page: the bars' own stepping would
    // move the vertical thumb by a few of its 16000 steps and the view not at all.
    if (event->type() == QEvent::Wheel && (watched == &horizontal || watched == &vertical)) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A plain wheel over the horizontal bar has only a vertical angle, so a copy of the event
        // carries that angle as x and WheelScroll takes it as sideways.
        if (watched == &horizontal && wheel->angleDelta().x() == 0) {
            QWheelEvent sideways(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(),
                                 QPoint(wheel->angleDelta().y(), 0), wheel->buttons(),
                                 wheel->modifiers(), wheel->phase(), wheel->inverted());
            WheelScroll(&sideways);
        } else {
            WheelScroll(wheel);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Canvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Losing the focus ends a drag as a release would.
    if (session.Active()) {
        session.LoseButton(QtView::Clock());
        FollowSession();
    }
}

bool Canvas::focusNextPrevChild(bool) {
    // Tab is a character for the tools, not a focus move.
    return false;
}

// Runs when Qt has moved the slider but not yet the bar's value: sliderPosition() is what the user
// asked for, and the position left at the end becomes the value. During a drag nothing scrolls and
// the thumb goes back.
void Canvas::ScrollBarAction(ScrollBar bar, int action) {
    QScrollBar& scrollBar = bar == ScrollBar::horizontal ? horizontal : vertical;
    Document* document = CurrentDocument();
    if (document && !session.Active())
        DocScrollBarAction(*document, bar, ActionOf(action), scrollBar.sliderPosition());
    // The bar shows what the view did, never its own step.
    scrollBar.setSliderPosition(view.ScrollPosition(bar));
    // Scrolling puts other cells under a mouse that has not moved.
    if (document && !session.Active()) RefreshPointer();
}
