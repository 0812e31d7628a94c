#pragma once

#include <QFont>
#include <QRawFont>
#include <QRgb>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

// The 256 glyphs of the display font, each pre-drawn in its own character cell (foreground on
// background, the cell's background included), so a row of cells is painted by copying pixels:
// no glyph drifts off the cell grid, whatever the font's own advances, and no text is shaped
// while painting. Glyph `code` is the Windows-1252 character of that byte; control codes and
// unassigned codes are blank cells. A glyph is drawn the first time it is required, so a page
// of a few characters does not pay for all 256.
class GlyphAtlas {
public:
    // Every glyph ready, rebuilt only when something it was built from changed. `scale` is the
    // device-pixel ratio (1 or more, fractional too) of the surface the cells are copied to.
    void Prepare(const QFont& font, int cellWidth, int cellHeight, double scale, QRgb fore,
                 QRgb back);
    // As Prepare, but draws nothing yet: Require draws what is then needed.
    void Use(const QFont& font, int cellWidth, int cellHeight, double scale, QRgb fore, QRgb back);
    // Draws those of the `count` glyphs of `codes` not drawn since the last change.
    void Require(const uint8_t* codes, size_t count);

    // Width and height of one cell in device pixels: at a fractional scale, of the widest and
    // tallest cell (cells on the device grid differ by a pixel); a narrower cell takes the
    // left and top part of the glyph's cell.
    int PixelWidth() const { return pixelWidth; }
    int PixelHeight() const { return pixelHeight; }
    // The PixelWidth() pixels of line `y` of the cell of `code`, once that glyph was required.
    const uint32_t* Line(uint8_t code, int y) const {
        return pixels.data() + (static_cast<size_t>(code) * pixelHeight + y) * pixelWidth;
    }

private:
    void Draw(const std::vector<uint8_t>& codes);

    std::vector<uint32_t> pixels; // glyph-major: all lines of glyph 0, then glyph 1, ...
    std::bitset<256> drawn;
    QRawFont raw; // of builtFont, made with the first glyph drawn
    bool rawMade = false;
    QFont builtFont;
    int builtCellWidth = -1;
    int builtCellHeight = -1;
    double builtScale = 0;
    QRgb builtFore = 0;
    QRgb builtBack = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};
