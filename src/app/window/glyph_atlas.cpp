#include "window/glyph_atlas.h"

#include "ports/qt_text.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cstring>

void GlyphAtlas::Prepare(const QFont& font, int cellWidth, int cellHeight, int scale, QRgb fore,
                         QRgb back) {
    cellWidth = std::max(cellWidth, 1);
    cellHeight = std::max(cellHeight, 1);
    scale = std::max(scale, 1);
    if (!pixels.empty() && cellWidth == builtCellWidth && cellHeight == builtCellHeight &&
        scale == builtScale && fore == builtFore && back == builtBack && font == builtFont)
        return;

    pixelWidth = cellWidth * scale;
    pixelHeight = cellHeight * scale;
    pixels.resize(static_cast<size_t>(256) * pixelWidth * pixelHeight);

    // All glyphs in one strip, each in the middle of a slot three cells wide, so that what
    // overhangs a cell on either side is cut off rather than reaching the next glyph: the
    // font's own glyphs in one run with fixed positions, the few it lacks one by one (Qt then
    // finds another font for them).
    constexpr int slotCells = 3;
    QImage strip(pixelWidth * slotCells * 256, pixelHeight, QImage::Format_RGB32);
    strip.fill(back);
    {
        QPainter painter(&strip);
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(fore));
        const int ascent = QFontMetrics(font).ascent();
        const QRawFont raw = QRawFont::fromFont(font);
        QList<quint32> glyphs;
        QList<QPointF> positions;
        for (int code = 0; code < 256; ++code) {
            const QChar character = GlyphCharacter(static_cast<uint8_t>(code));
            if (character.isNull()) continue;
            const QPoint origin((code * slotCells + 1) * cellWidth, ascent);
            if (raw.isValid() && raw.supportsCharacter(character)) {
                const QList<quint32> indexes = raw.glyphIndexesForString(QString(character));
                if (indexes.size() == 1) {
                    glyphs.append(indexes.front());
                    positions.append(origin);
                    continue;
                }
            }
            painter.save();
            painter.setClipRect(QRect(origin.x(), 0, cellWidth, cellHeight));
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
    for (int code = 0; code < 256; ++code) {
        uint32_t* glyph = pixels.data() + static_cast<size_t>(code) * pixelHeight * pixelWidth;
        for (int y = 0; y < pixelHeight; ++y)
            std::memcpy(glyph + static_cast<size_t>(y) * pixelWidth,
                        reinterpret_cast<const uint32_t*>(strip.constScanLine(y)) +
                            static_cast<size_t>(code * slotCells + 1) * pixelWidth,
                        static_cast<size_t>(pixelWidth) * sizeof(uint32_t));
    }

    builtFont = font;
    builtCellWidth = cellWidth;
    builtCellHeight = cellHeight;
    builtScale = scale;
    builtFore = fore;
    builtBack = back;
}
