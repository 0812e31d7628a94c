#include "window/glyph_atlas.h"

#include "ports/qt_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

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
    pixels.assign(static_cast<size_t>(256) * pixelWidth * pixelHeight, back | 0xFF000000u);

    QImage cell(pixelWidth, pixelHeight, QImage::Format_RGB32);
    const int ascent = QFontMetrics(font).ascent();
    for (int code = 0; code < 256; ++code) {
        const QChar character = GlyphCharacter(static_cast<uint8_t>(code));
        if (character.isNull()) continue;
        cell.fill(back);
        QPainter painter(&cell);
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(fore));
        painter.drawText(QPoint(0, ascent), QString(character));
        painter.end();
        uint32_t* glyph = pixels.data() + static_cast<size_t>(code) * pixelHeight * pixelWidth;
        for (int y = 0; y < pixelHeight; ++y)
            std::memcpy(glyph + static_cast<size_t>(y) * pixelWidth, cell.constScanLine(y),
                        static_cast<size_t>(pixelWidth) * sizeof(uint32_t));
    }

    builtFont = font;
    builtCellWidth = cellWidth;
    builtCellHeight = cellHeight;
    builtScale = scale;
    builtFore = fore;
    builtBack = back;
}
