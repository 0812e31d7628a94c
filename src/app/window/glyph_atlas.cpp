/*
 * Draws characters of one font into fixed-size pixel cells, from which painting code copies. Use
 * sizes and empties the store when the font, cell, scale or colours change; Require finds the
 * codes not yet drawn and hands them to Draw, which renders them into a temporary strip and copies
 * each cell out. Use or Prepare has to come first, since Require does nothing while there is no
 * store.
 */
#include "app/window/glyph_atlas.h"

#include "app/ports/qt_text.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// A cell's widest extent in device pixels at `scale`, as the device grid rounds its edges.
int DeviceExtent(int logical, double scale) {
    // Rounds up, but takes off 1/64 first so that a product a hair above a whole number gains no
    // extra pixel: 9 at 1.25 is 11.25 and gives 12, and 8 at 1.5 gives exactly 12.
    return std::max(1, static_cast<int>(std::ceil(logical * scale - 1.0 / 64)));
}
} // namespace

void GlyphAtlas::Prepare(const QFont& font, int cellWidth, int cellHeight, double scale, QRgb fore,
                         QRgb back) {
    Use(font, cellWidth, cellHeight, scale, fore, back);
    uint8_t codes[256];
    for (int code = 0; code < 256; ++code) codes[code] = static_cast<uint8_t>(code);
    Require(codes, 256);
}

void GlyphAtlas::Use(const QFont& font, int cellWidth, int cellHeight, double scale, QRgb fore,
                     QRgb back) {
    cellWidth = std::max(cellWidth, 1);
    cellHeight = std::max(cellHeight, 1);
    scale = std::max(scale, 1.0);
    // The values are compared after clamping, as they are stored below; otherwise a width of 0
    // would cause a rebuild on each call.
    if (!pixels.empty() && cellWidth == builtCellWidth && cellHeight == builtCellHeight &&
        scale == builtScale && fore == builtFore && back == builtBack && font == builtFont)
        return;

    pixelWidth = DeviceExtent(cellWidth, scale);
    pixelHeight = DeviceExtent(cellHeight, scale);
    pixels.assign(static_cast<size_t>(256) * pixelWidth * pixelHeight, 0);
    drawn.reset();
    raw = QRawFont();
    rawMade = false;
    builtFont = font;
    builtCellWidth = cellWidth;
    builtCellHeight = cellHeight;
    builtScale = scale;
    builtFore = fore;
    builtBack = back;
}

void GlyphAtlas::Require(const uint8_t* codes, size_t count) {
    std::vector<uint8_t> missing;
    std::bitset<256> wanted;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t code = codes[i];
        // A code gets one slot, however often it occurs: the codes A, A, B give two slots, A and
        // B.
        if (drawn[code] || wanted[code]) continue;
        wanted[code] = true;
        missing.push_back(code);
    }
    if (missing.empty() || pixels.empty()) return;
    Draw(missing);
    drawn |= wanted;
}

void GlyphAtlas::Draw(const std::vector<uint8_t>& codes) {
    const int slotCount = static_cast<int>(codes.size());
    // The glyphs in one strip, each in the middle of a slot three cells wide, so that what
    // overhangs a cell on either side is cut off rather than reaching the next glyph: the
    // font's own glyphs in one run with fixed positions, the few it lacks one by one (Qt then
    // finds another font for them).
    constexpr int slotCells = 3;
    // With cells 12 device pixels wide, three codes need a strip of 108. The glyph of slot 1
    // starts at device pixel 48, which at scale 1.5 is given to the scaled painter as 32.
    QImage strip(pixelWidth * slotCells * slotCount, pixelHeight, QImage::Format_RGB32);
    strip.fill(builtBack);
    {
        QPainter painter(&strip);
        painter.scale(builtScale, builtScale);
        painter.setFont(builtFont);
        painter.setPen(QColor::fromRgb(builtFore));
        const int ascent = QFontMetrics(builtFont).ascent();
        if (!rawMade) {
            raw = QRawFont::fromFont(builtFont);
            // Set even if the raw font turns out invalid, so that it is not made again for each
            // batch.
            rawMade = true;
        }
        QList<quint32> glyphs;
        QList<QPointF> positions;
        for (int slot = 0; slot < slotCount; ++slot) {
            const QChar character = GlyphCharacter(codes[slot]);
            if (character.isNull()) continue;
            // On a whole device pixel, whatever the scale.
            const QPointF origin((slot * slotCells + 1) * pixelWidth / builtScale, ascent);
            if (raw.isValid() && raw.supportsCharacter(character)) {
                const QList<quint32> indexes = raw.glyphIndexesForString(QString(character));
                if (indexes.size() == 1) {
                    glyphs.append(indexes.front());
                    positions.append(origin);
                    continue;
                }
            }
            painter.save();
            // A substitute font's glyph may be wider than the slot's margin, so it is clipped to
            // its own cell.
            painter.setClipRect(
                QRectF(origin.x(), 0, pixelWidth / builtScale, pixelHeight / builtScale));
            painter.drawText(origin, QString(character));
            painter.restore();
        }
        if (!glyphs.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }
    // The strip is read only after the painter's block has ended. Slots follow the order of the
    // codes asked for, while the target place follows the code itself, as Line expects.
    for (int slot = 0; slot < slotCount; ++slot) {
        uint32_t* glyph =
            pixels.data() + static_cast<size_t>(codes[slot]) * pixelHeight * pixelWidth;
        for (int y = 0; y < pixelHeight; ++y)
            std::memcpy(glyph + static_cast<size_t>(y) * pixelWidth,
                        reinterpret_cast<const uint32_t*>(strip.constScanLine(y)) +
                            static_cast<size_t>(slot * slotCells + 1) * pixelWidth,
                        static_cast<size_t>(pixelWidth) * sizeof(uint32_t));
    }
}
