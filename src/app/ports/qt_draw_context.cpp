/*
 * Shapes and icons are placed by turning logical coordinates into device rectangles through the
 * device grid; lines, frames and ellipses are built from filled rectangles, with no pen involved.
 * Text is drawn in logical coordinates instead, between Logical() and Device(). Icons are kept in
 * QPixmapCache and fonts in a static table, so both outlive a single context. Whether faces are
 * dark is read once at construction and decides the icons' colours, while system colours come from
 * the current palette at each call.
 */
#include "app/ports/qt_draw_context.h"

#include "app/ports/app_resources.h"
#include "app/ports/qt_text.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdlib>

// The fourth field of Colour is not carried over, so the result is opaque.
QColor ToQColor(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

namespace {
Colour FromQColor(const QColor& colour) {
    return Colour{static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                  static_cast<uint8_t>(colour.blue()), 0};
}

// Every field ResolveFont uses has to be part of the key, or two different requests would share
// one font.
QString FontCacheKey(const FontSpec& request) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QString::fromUtf8(request.face.c_str()))
        .arg(request.height)
        .arg(request.weight)
        .arg(request.italic);
}
} // namespace

QtDrawContext::QtDrawContext(QPainter& painter)
    : painter(painter), device(painter), dark(DarkFaces()) {}

bool QtDrawContext::DarkFaces() {
    // Dark means a button colour in the lower half of the lightness range, 0 to 255.
    return QApplication::palette().color(QPalette::Button).lightness() < 128;
}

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
        // The frame is black whatever the palette says.
        return Colour{0, 0, 0, 0};
    case SystemColour::grayText:
        return FromQColor(palette.color(QPalette::Disabled, QPalette::WindowText));
    case SystemColour::buttonText:
        return FromQColor(palette.color(QPalette::ButtonText));
    }
    return Colour{};
}

void QtDrawContext::FillRect(const Rect& area, Colour colour) {
    if (area.Empty()) return;
    painter.fillRect(device.Grid().Area(area.left, area.top, area.right, area.bottom),
                     ToQColor(colour));
}

// The frame lies inside the area, one logical pixel wide on each side. The corners are filled
// twice, which does not show because the colours are opaque.
void QtDrawContext::FrameRect(const Rect& area, Colour colour) {
    if (area.Empty()) return;
    const QColor qcolour = ToQColor(colour);
    const DeviceGrid& grid = device.Grid();
    const auto [left, top, right, bottom] = area;
    painter.fillRect(grid.Area(left, top, right, top + 1), qcolour);
    painter.fillRect(grid.Area(left, bottom - 1, right, bottom), qcolour);
    painter.fillRect(grid.Area(left, top, left + 1, bottom), qcolour);
    painter.fillRect(grid.Area(right - 1, top, right, bottom), qcolour);
}

// The start point is drawn and the end point is not, in either direction, so joined lines do not
// paint their shared point twice. A line of no length draws nothing.
void QtDrawContext::Line(Point from, Point to, Colour colour) {
    const QColor qcolour = ToQColor(colour);
    const DeviceGrid& grid = device.Grid();
    if (from.y == to.y) {
        if (from.x == to.x) return;
        // Going left, the run starts one past the end point: from 2 to 6 fills 2 to 5, from 6 to 2
        // fills 3 to 6.
        const int left = from.x < to.x ? from.x : to.x + 1;
        painter.fillRect(grid.Area(left, from.y, left + std::abs(to.x - from.x), from.y + 1),
                         qcolour);
        return;
    }
    if (from.x == to.x) {
        const int top = from.y < to.y ? from.y : to.y + 1;
        painter.fillRect(grid.Area(from.x, top, from.x + 1, top + std::abs(to.y - from.y)),
                         qcolour);
        return;
    }
    // A slanting line: Bresenham's pixels, the end point left out.
    int x = from.x, y = from.y;
    // dy is held negative, so error is the sum of both distances and each step adds one of them.
    // From (0,0) to (4,2) the pixels are (0,0), (1,1), (2,1) and (3,2).
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    while (x != to.x || y != to.y) {
        painter.fillRect(grid.Area(x, y, x + 1, y + 1), qcolour);
        // Both tests use the value from before either step, so x and y can move together on a
        // diagonal.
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
        // Looks for the first pixel inside from the left; the right end mirrors it. In a 4 by 4
        // area the top row has limit 16 * (16 - 9) = 112: x = 0 gives 9 * 16 = 144, outside, and x
        // = 1 gives 16, inside, so pixels 1 and 2 are filled.
        int64_t x = 0;
        while (x < w / 2) {
            const int64_t dx = 2 * x + 1 - w;
            if (dx * dx * h * h <= limit) break;
            ++x;
        }
        // With an even width this means no pixel of the row is inside. With an odd width the
        // middle pixel is left, whose offset is 0, so it is inside without a test.
        if (2 * x >= w) continue;
        const int row = static_cast<int>(area.top + y);
        painter.fillRect(device.Grid().Area(static_cast<int>(area.left + x), row,
                                            static_cast<int>(area.right - x), row + 1),
                         fill);
    }
}

namespace {
// Black line art on a dark face: every pixel's lightness turned over, its hue kept.
void TurnLightnessOver(QImage& image) {
    // Works in place on premultiplied 32-bit pixels; the caller must have the image in that
    // format.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0) continue;
            // Premultiplied: the colour itself first.
            QColor colour = QColor::fromRgba(qUnpremultiply(line[x]));
            // Lightness 0 becomes 255, so black lines turn white. Alpha is passed through, which
            // keeps soft edges soft.
            colour.setHsl(colour.hslHue(), colour.hslSaturation(), 255 - colour.lightness(), alpha);
            line[x] = qPremultiply(colour.rgba());
        }
    }
}
} // namespace

QPixmap QtDrawContext::IconPixmap(int iconID, int side, bool dark) {
    LoadAppResources();
    // Size and darkness are in the key because each gives different pixels for the same icon.
    const QString key = QStringLiteral("typloom-icon-%1-%2-%3").arg(iconID).arg(side).arg(dark);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    const QString number = QString::number(iconID);
    const QString candidates[] = {
        QStringLiteral(":/icons/%1.svg").arg(number),
        QStringLiteral(":/icons/%1.png").arg(number),
        QStringLiteral(":/icons/options/%1.svg").arg(number),
        QStringLiteral(":/icons/options/%1.png").arg(number),
    };
    // The first candidate that loads wins: SVG before PNG within a folder, the main folder before
    // options. A file that cannot be read falls through to the next.
    for (const QString& path : candidates) {
        if (!QFile::exists(path)) continue;
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(path);
            if (!renderer.isValid()) continue;
            // Drawn at the size it is shown at, so it stays sharp at any scale.
            QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter iconPainter(&image);
            renderer.render(&iconPainter);
            // The painter must be done with the image before its pixels are changed and copied.
            iconPainter.end();
            if (dark) TurnLightnessOver(image);
            pixmap = QPixmap::fromImage(image);
        } else {
            QImage image(path);
            if (image.isNull()) continue;
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (image.width() != side)
                image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (dark) TurnLightnessOver(image);
            pixmap = QPixmap::fromImage(image);
        }
        if (!pixmap.isNull()) break;
    }
    // A missing icon is not cached, so each request for it searches the candidates again.
    if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

bool QtDrawContext::DrawIcon(int iconID, int x, int y) {
    // The icon's own device pixels: as many as its 32 logical pixels cover here.
    const QRect area = device.Grid().Area(x, y, x + 32, y + 32);
    // The larger side is taken in case rounding to device pixels makes the two differ. A false
    // result tells the caller that nothing was drawn.
    const QPixmap pixmap = IconPixmap(iconID, std::max(area.width(), area.height()), dark);
    if (pixmap.isNull()) return false;
    painter.drawPixmap(area.topLeft(), pixmap);
    return true;
}

QFont QtDrawContext::ResolveFont(const FontSpec& request) {
    static QHash<QString, QFont> resolved;
    const QString key = FontCacheKey(request);
    auto found = resolved.constFind(key);
    if (found != resolved.constEnd()) return *found;

    QFont font(QString::fromUtf8(request.face.c_str()));
    font.setStyleStrategy(QFont::NoAntialias);
    // Two weights are told apart: 600 and above is bold, anything less normal.
    font.setWeight(request.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(request.italic);
    const int cellHeight = request.height > 0 ? request.height : 1;
    // The height asked for is the whole cell (ascent plus descent); Qt sizes the em square.
    font.setPixelSize(cellHeight);
    const int measured = QFontMetrics(font).height();
    if (measured > cellHeight) {
        // Scales the size by cell over measured height, rounded to the nearest: a cell of 16 that
        // measures 19 gives (256 + 9) / 19 = 13. Font heights do not scale evenly, so the loop
        // then steps down until the font fits or reaches 1. A font shorter than its cell is not
        // enlarged.
        font.setPixelSize(std::max(1, (cellHeight * cellHeight + measured / 2) / measured));
        while (font.pixelSize() > 1 && QFontMetrics(font).height() > cellHeight)
            font.setPixelSize(font.pixelSize() - 1);
    }
    resolved.insert(key, font);
    return font;
}

// The given y is the top of the text, while Qt draws from the baseline, hence the ascent added
// below. The result is the x just after the text, where a next piece can go on.
int QtDrawContext::DrawText(int x, int y, const std::string& text, const FontSpec& font,
                            Colour colour) {
    const QFont qfont = ResolveFont(font);
    const QFontMetrics metrics(qfont);
    const QString string = Cp1252ToQString(text);
    // Saving and restoring keeps the font and pen set here from leaking into later drawing.
    painter.save();
    device.Logical();
    painter.setFont(qfont);
    painter.setPen(ToQColor(colour));
    painter.drawText(QPoint(x, y + metrics.ascent()), string);
    device.Device();
    painter.restore();
    return x + metrics.horizontalAdvance(string);
}

// Measures with the same font and conversion as DrawText, so x plus this width is what DrawText
// returns.
int QtDrawContext::TextWidth(const std::string& text, const FontSpec& font) const {
    return QFontMetrics(ResolveFont(font)).horizontalAdvance(Cp1252ToQString(text));
}
