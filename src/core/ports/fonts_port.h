#pragma once

#include "base/error.h"
#include "page/offscreen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fonts port: the platform's font engine as the catalogue, the darkness measurement and the
// Big Text tool use it. The application implements it on Qt; tests use a double whose glyphs
// are known bitmaps. Face names are UTF-8; the text drawn is bytes, 128-255 meaning their
// Windows-1252 characters, and control and unassigned codes draw nothing.

// An installed font family and whether the platform reports it as fixed pitch.
struct FontFamily {
    std::string name;
    bool fixedPitch = false;
};

// A font asked for by face name. `pixelSize` is the character (em) height in pixels, not the
// cell height, which is larger by the font's internal leading.
struct FontRequest {
    std::string face;
    int32_t pixelSize = 12;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

// A font's metrics in pixels. `height` is the cell height (ascent plus descent, internal leading
// included); `averageWidth` the average character width, the width of a display cell.
struct FontMetrics {
    int32_t height = 0;
    int32_t averageWidth = 0;
    int32_t maxWidth = 0;
    int32_t ascent = 0;
};

using AdvanceWidths = std::array<int32_t, 256>;

class FontsPort {
public:
    virtual ~FontsPort() = default;

    // Every installed family, once each, in the platform's order.
    virtual std::vector<FontFamily> Families() = 0;
    // The screen's vertical resolution in dots per inch, for turning points into pixels.
    virtual int32_t LogicalDpiY() = 0;
    // The metrics of the font the engine picks for `font` (another face stands in for a
    // missing one).
    virtual FontMetrics Metrics(const FontRequest& font) = 0;
    // The advance width of every byte code, as the text is drawn.
    virtual AdvanceWidths Advances(const FontRequest& font) = 0;

    // Draws `length` bytes of text in black with its cell's top-left at (x, y) of a 1-bit
    // raster, antialiasing off, on an opaque white background covering the text's advance
    // widths and cell height; glyph pixels outside that box are drawn too, everything else is
    // left as it was. Drawing clips to the raster.
    virtual Error DrawLine(Offscreen& raster, int32_t x, int32_t y, const FontRequest& font,
                           const uint8_t* text, size_t length) = 0;

    // The whole 1-bit raster white, then code i of `codes` drawn alone in its own cell of a grid
    // `columns` cells wide: at ((i % columns) * cellWidth, (i / columns) * cellHeight) and
    // clipped to that cell, so no glyph reaches a neighbour. One pass for many characters.
    virtual Error DrawCells(Offscreen& raster, const FontRequest& font, int32_t cellWidth,
                            int32_t cellHeight, int32_t columns, const uint8_t* codes,
                            size_t count) = 0;
};

// The port in use; the application installs its Qt implementation at start, tests a double.
// Null until installed: the font functions then fail with EINVAL (reported).
FontsPort* Fonts();
void SetFontsPort(FontsPort* port);
