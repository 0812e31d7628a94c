#pragma once

#include <QFont>
#include <QRgb>

#include <cstdint>
#include <vector>

// The 256 glyphs of the display font, each pre-drawn in its own character cell (foreground on
// background, the cell's background included), so a row of cells is painted by copying pixels:
// no glyph drifts off the cell grid, whatever the font's own advances, and no text is shaped
// while painting. Glyph `code` is the Windows-1252 character of that byte; control codes and
// unassigned codes are blank cells.
class GlyphAtlas {
public:
    // Rebuilds the atlas only when something it was built from changed. `scale` is the
    // device-pixel ratio (1 or more) of the surface the cells are copied to.
    void Prepare(const QFont& font, int cellWidth, int cellHeight, int scale, QRgb fore, QRgb back);

    // Width and height of one cell in device pixels.
    int PixelWidth() const { return pixelWidth; }
    int PixelHeight() const { return pixelHeight; }
    // The PixelWidth() pixels of line `y` of the cell of `code`.
    const uint32_t* Line(uint8_t code, int y) const {
        return pixels.data() + (static_cast<size_t>(code) * pixelHeight + y) * pixelWidth;
    }

private:
    std::vector<uint32_t> pixels; // glyph-major: all lines of glyph 0, then glyph 1, ...
    QFont builtFont;
    int builtCellWidth = -1;
    int builtCellHeight = -1;
    int builtScale = 0;
    QRgb builtFore = 0;
    QRgb builtBack = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};
