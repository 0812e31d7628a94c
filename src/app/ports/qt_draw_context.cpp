/*
 * Draws fills, lines, icons and text through a QPainter that is held by reference and must outlive
 * this object. Shapes are built from whole-pixel rectangles or single points, which keeps their
 * edges exact instead of leaving them to Qt's own line and ellipse rules. Icons and fonts come
 * from static functions with caches, so repeated paints skip the resource search and the font
 * fitting. Measuring and drawing text share one font lookup and one conversion from Cp1252, so the
 * two agree on widths.
 */
#include "ports/qt_draw_context.h"

#include "ports/app_resources.h"
#include "ports/qt_text.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QPolygon>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdlib>

QColor ToQColor(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

namespace {
Colour FromQColor(const QColor& colour) {
    return Colour{static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                  static_cast<uint8_t>(colour.blue()), 0};
}

// Right and bottom are exclusive, so the differences are the exact width and height: left 2 and
// right 5 cover the pixels 2, 3 and 4.
QRect ToQRect(const Rect& area) {
    return QRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

// Holds every field that ResolveFont uses. A further one must be added here too, or two different
// fonts would share an entry.
QString FontCacheKey(const FontSpec& request) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QString::fromUtf8(request.face.c_str()))
        .arg(request.height)
        .arg(request.weight)
        .arg(request.italic);
}
} // namespace

QtDrawContext::QtDrawContext(QPainter& painter) : painter(painter) {}

Colour QtDrawContext::System(SystemColour colour) const {
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case SystemColour::buttonFace:
        return FromQColor(palette.color(QPalette::Button));
    case SystemColour::buttonHighlight:
        return FromQColor(palette.color(QPalette::Light));
    case SystemColour::buttonShadow:
        return FromQColor(palette.color(QPalette::Dark));
    case SystemColour::windowFrame:
        return Colour{0, 0, 0, 0};
    case SystemColour::grayText:
        return FromQColor(palette.color(QPalette::Disabled, QPalette::WindowText));
    }
    return Colour{};
}

void QtDrawContext::FillRect(const Rect& area, Colour colour) {
    if (area.Empty()) return;
    painter.fillRect(ToQRect(area), ToQColor(colour));
}

void QtDrawContext::FrameRect(const Rect& area, Colour colour) {
    if (area.Empty()) return;
    const QColor qcolour = ToQColor(colour);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // All four strips lie inside the area; the far ones sit at right - 1 and bottom - 1 because
    // those edges are exclusive.
    painter.fillRect(QRect(area.left, area.top, width, 1), qcolour);
    painter.fillRect(QRect(area.left, area.bottom - 1, width, 1), qcolour);
    painter.fillRect(QRect(area.left, area.top, 1, height), qcolour);
    painter.fillRect(QRect(area.right - 1, area.top, 1, height), qcolour);
}

void QtDrawContext::Line(Point from, Point to, Colour colour) {
    const QColor qcolour = ToQColor(colour);
    if (from.y == to.y) {
        if (from.x == to.x) return;
        // The fill runs left to right, so a line drawn backwards starts one past its end point:
        // from 5 to 2 it covers 3, 4 and 5.
        const int left = from.x < to.x ? from.x : to.x + 1;
        painter.fillRect(QRect(left, from.y, std::abs(to.x - from.x), 1), qcolour);
        return;
    }
    if (from.x == to.x) {
        const int top = from.y < to.y ? from.y : to.y + 1;
        painter.fillRect(QRect(from.x, top, 1, std::abs(to.y - from.y)), qcolour);
        return;
    }
    // A slanting line: Bresenham's pixels, the end point left out.
    QPolygon points;
    int x = from.x, y = from.y;
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    // Tracks how far the steps have strayed from the true line. From (0,0) to (3,1) it starts at 3
    // - 1 = 2, and the points are (0,0), (1,0) and (2,1).
    int error = dx + dy;
    while (x != to.x || y != to.y) {
        points << QPoint(x, y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(qcolour, 0));
    painter.drawPoints(points);
    painter.restore();
}

void QtDrawContext::FillEllipse(const Rect& area, Colour colour) {
    if (area.Empty()) return;
    // Row by row, every pixel whose centre lies inside the ellipse, so that the shape touches
    // all four sides of its area (QPainter's aliased ellipse leaves out the top row). Doubled
    // coordinates keep it whole: w and h are the doubled radii, 2x + 1 - w a centre's offset.
    const int64_t w = area.right - area.left, h = area.bottom - area.top;
    const QColor fill = ToQColor(colour);
    for (int64_t y = 0; y < h; ++y) {
        const int64_t dy = 2 * y + 1 - h;
        // Inside when dx^2 h^2 <= w^2 (h^2 - dy^2).
        const int64_t limit = w * w * (h * h - dy * dy);
        int64_t x = 0;
        // Only the left half is searched; the row's width follows by symmetry. In a 4 by 4 area
        // the top row has the limit 112: x = 0 gives 144 and x = 1 gives 16, so 2 pixels are
        // filled from x = 1.
        while (x < w / 2) {
            const int64_t dx = 2 * x + 1 - w;
            if (dx * dx * h * h <= limit) break;
            ++x;
        }
        if (2 * x >= w) continue;
        painter.fillRect(QRect(static_cast<int>(area.left + x), static_cast<int>(area.top + y),
                               static_cast<int>(w - 2 * x), 1),
                         fill);
    }
}

QPixmap QtDrawContext::IconPixmap(int iconID) {
    LoadAppResources();
    const QString key = QStringLiteral("typloom-icon-%1").arg(iconID);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    const QString number = QString::number(iconID);
    const QString candidates[] = {
        QStringLiteral(":/icons/%1.svg").arg(number),
        QStringLiteral(":/icons/%1.png").arg(number),
        QStringLiteral(":/icons/options/%1.svg").arg(number),
        QStringLiteral(":/icons/options/%1.png").arg(number),
    };
    // The first candidate that yields an image wins; an SVG that cannot be parsed falls through to
    // the next path.
    for (const QString& path : candidates) {
        if (!QFile::exists(path)) continue;
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(path);
            if (!renderer.isValid()) continue;
            QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter iconPainter(&image);
            renderer.render(&iconPainter);
            iconPainter.end();
            pixmap = QPixmap::fromImage(image);
        } else {
            pixmap.load(path);
        }
        if (!pixmap.isNull()) break;
    }
    // A miss is not stored, so an icon without an image is searched for again at each call.
    if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

bool QtDrawContext::DrawIcon(int iconID, int x, int y) {
    const QPixmap pixmap = IconPixmap(iconID);
    if (pixmap.isNull()) return false;
    // The target rectangle scales a PNG of another size to 32 by 32.
    painter.drawPixmap(QRect(x, y, 32, 32), pixmap);
    return true;
}

QFont QtDrawContext::ResolveFont(const FontSpec& request) {
    static QHash<QString, QFont> resolved;
    const QString key = FontCacheKey(request);
    auto found = resolved.constFind(key);
    if (found != resolved.constEnd()) return *found;

    QFont font(QString::fromUtf8(request.face.c_str()));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setWeight(request.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(request.italic);
    const int cellHeight = request.height > 0 ? request.height : 1;
    // The height asked for is the whole cell (ascent plus descent); Qt sizes the em square.
    font.setPixelSize(cellHeight);
    const int measured = QFontMetrics(font).height();
    if (measured > cellHeight) {
        // Shrinks the em size by the overshoot, rounded: a cell of 20 that measures 24 gives (400
        // + 12) / 24 = 17. The loop below steps down further while the font is still too tall; one
        // that fitted at first keeps its size.
        font.setPixelSize(std::max(1, (cellHeight * cellHeight + measured / 2) / measured));
        while (font.pixelSize() > 1 && QFontMetrics(font).height() > cellHeight)
            font.setPixelSize(font.pixelSize() - 1);
    }
    resolved.insert(key, font);
    return font;
}

int QtDrawContext::DrawText(int x, int y, const std::string& text, const FontSpec& font,
                            Colour colour) {
    const QFont qfont = ResolveFont(font);
    const QFontMetrics metrics(qfont);
    const QString string = Cp1252ToQString(text);
    painter.save();
    painter.setFont(qfont);
    painter.setPen(ToQColor(colour));
    // The given y is the top of the cell, while QPainter expects the baseline, hence the ascent.
    painter.drawText(QPoint(x, y + metrics.ascent()), string);
    painter.restore();
    // The x just past the text, where a following run can start.
    return x + metrics.horizontalAdvance(string);
}

int QtDrawContext::TextWidth(const std::string& text, const FontSpec& font) const {
    return QFontMetrics(ResolveFont(font)).horizontalAdvance(Cp1252ToQString(text));
}
