/*
 * Measures text and draws it into a raster of one bit per pixel. Measuring and drawing take their
 * QFont from MakeFont, so widths and pixels come from the same font. DrawLine sets single bits
 * from the glyph cache's pixel lists, while DrawCells paints a grid of characters into a temporary
 * white image and thresholds that into the raster. Both check the raster's depth before they touch
 * it.
 */
#include "app/ports/qt_fonts.h"

#include "app/ports/qt_text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int32_t fallbackDpi = 96;

// What a byte draws as: its character, or a space for a blank code.
QChar DrawnCharacter(uint8_t code) {
    const QChar character = GlyphCharacter(code);
    return character.isNull() ? QChar(u' ') : character;
}

// A QImage with a zero side is null and cannot be painted on, hence at least 1 by 1.
QImage WhiteImage(const Offscreen& raster) {
    QImage image(std::max(raster.width, 1), std::max(raster.height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool IsBlack(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Copies the image's black pixels into the raster: inside `box` every pixel (white too),
// outside it only the black ones.
void Threshold(const QImage& image, Offscreen& raster, const QRect& box) {
    // The raster's size drives both loops, so the image must be at least as large.
    for (int32_t y = 0; y < raster.height; ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* row = OffscreenRow(raster, y);
        // QRect's bottom() and right() are the last row and column inside, so they are compared
        // inclusively.
        const bool rowInBox = y >= box.top() && y <= box.bottom();
        for (int32_t x = 0; x < raster.width; ++x) {
            // The leftmost pixel of a byte is its high bit: x = 10 is byte 1 with mask 0x80 >> 2 =
            // 0x20.
            const uint8_t mask = static_cast<uint8_t>(0x80u >> (x & 7));
            if (IsBlack(pixels[x]))
                row[x >> 3] |= mask;
            else if (rowInBox && x >= box.left() && x <= box.right())
                row[x >> 3] &= static_cast<uint8_t>(~mask);
        }
    }
}

Error CheckRaster(const Offscreen& raster) {
    if (raster.depth != 1) return ReportError(EINVAL);
    return 0;
}

void PreparePainter(QPainter& painter, const QFont& font) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
}

} // namespace

QFont QtFonts::MakeFont(const FontRequest& font) {
    QFont made(FromUtf8(font.face));
    // Qt does not accept a pixel size of zero or less.
    made.setPixelSize(std::max(font.pixelSize, 1));
    made.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    made.setItalic(font.italic);
    // Kerning would pull pairs closer than the sum of their single advances, which is how DrawLine
    // places them.
    made.setKerning(false);
    made.setStyleStrategy(QFont::NoAntialias);
    return made;
}

std::vector<FontFamily> QtFonts::Families() {
    std::vector<FontFamily> families;
    for (const QString& family : QFontDatabase::families()) {
        families.push_back(FontFamily{ToUtf8(family), QFontDatabase::isFixedPitch(family)});
    }
    return families;
}

int32_t QtFonts::LogicalDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return fallbackDpi;
    const int dpi = qRound(screen->logicalDotsPerInchY());
    return dpi > 0 ? dpi : fallbackDpi;
}

FontMetrics QtFonts::Metrics(const FontRequest& font) {
    const QFontMetrics metrics(MakeFont(font));
    return FontMetrics{metrics.height(), metrics.averageCharWidth(), metrics.maxWidth(),
                       metrics.ascent()};
}

AdvanceWidths QtFonts::Advances(const FontRequest& font) {
    const QFontMetrics metrics(MakeFont(font));
    AdvanceWidths widths{};
    for (int code = 0; code < 256; ++code)
        widths[code] = metrics.horizontalAdvance(DrawnCharacter(static_cast<uint8_t>(code)));
    return widths;
}

Error QtFonts::DrawLine(Offscreen& raster, int32_t x, int32_t y, const FontRequest& font,
                        const uint8_t* text, size_t length) {
    if (Error error = CheckRaster(raster)) return error;
    if (raster.width <= 0 || raster.height <= 0) return 0;
    GlyphCache::Face& face = glyphs_.For(font);
    // Each character at the sum of the advances before it, so the pixels sit exactly where the
    // advances the port reports put them.
    int64_t penX = x;
    // Finds where the text ends, stopping once past the right edge. With x = 10, advances 7 and 8
    // and a width of 20, penX reaches 25 and the fill below is cut to 20.
    for (size_t i = 0; i < length && penX < raster.width; ++i) penX += face.advances[text[i]];
    OffscreenFillRect(
        raster,
        Rect{x, y, static_cast<int32_t>(std::min<int64_t>(penX, raster.width)), y + face.height},
        offWhite);
    // The background is cleared for the whole line before any glyph is set, so a glyph that
    // overhangs its neighbour's cell is not wiped.
    penX = x;
    for (size_t i = 0; i < length; ++i) {
        for (const QPoint& pixel : glyphs_.Black(face, text[i])) {
            // Glyph pixels count from the pen and the cell's top and can be negative, so each one
            // is clipped by itself.
            const int64_t px = penX + pixel.x(), py = int64_t{y} + pixel.y();
            if (px < 0 || px >= raster.width || py < 0 || py >= raster.height) continue;
            OffscreenRow(raster, static_cast<int32_t>(py))[px >> 3] |=
                static_cast<uint8_t>(0x80u >> (px & 7));
        }
        penX += face.advances[text[i]];
    }
    return 0;
}

Error QtFonts::DrawCells(Offscreen& raster, const FontRequest& font, int32_t cellWidth,
                         int32_t cellHeight, int32_t columns, const uint8_t* codes, size_t count) {
    if (Error error = CheckRaster(raster)) return error;
    if (raster.width <= 0 || raster.height <= 0) return 0;
    // The index is divided by columns below, so zero must not get past here.
    if (cellWidth <= 0 || cellHeight <= 0 || columns <= 0) return ReportError(EINVAL);
    const QFont qfont = MakeFont(font);
    const int ascent = QFontMetrics(qfont).ascent();
    QImage image = WhiteImage(raster);
    QPainter painter(&image);
    PreparePainter(painter, qfont);
    for (size_t i = 0; i < count; ++i) {
        const QChar character = GlyphCharacter(codes[i]);
        if (character.isNull()) continue;
        // Cells fill row by row: with 16 columns of 10 by 12 pixels, index 35 is column 3 of row
        // 2, at left 30 and top 24.
        const int left = static_cast<int>(i % static_cast<size_t>(columns)) * cellWidth;
        const int top = static_cast<int>(i / static_cast<size_t>(columns)) * cellHeight;
        // Keeps overhangs and oversized glyphs out of the neighbouring cells.
        painter.setClipRect(QRect(left, top, cellWidth, cellHeight));
        painter.drawText(QPoint(left, top + ascent), character);
    }
    painter.end();
    // The box covers the raster, so white pixels clear old ones and nothing drawn earlier remains,
    // even outside the cells.
    Threshold(image, raster, QRect(0, 0, raster.width, raster.height));
    return 0;
}
