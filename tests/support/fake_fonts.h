#pragma once

#include "ports/fonts_port.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// A fonts double with known glyphs. Every face has the same metrics, advances and glyphs
// unless a face is given its own advances; a glyph is rows of '#' (black) and '.' drawn with
// its top-left at the cell's top-left. Installs itself as the fonts port while it lives.
class FakeFonts final : public FontsPort {
public:
    using Glyph = std::vector<std::string>;

    FakeFonts() {
        advances.fill(8);
        SetFontsPort(this);
    }
    ~FakeFonts() override { SetFontsPort(nullptr); }

    std::vector<FontFamily> Families() override { return families; }
    int32_t LogicalDpiY() override { return dpi; }
    FontMetrics Metrics(const FontRequest& font) override {
        requests.push_back(font);
        return metrics;
    }
    AdvanceWidths Advances(const FontRequest& font) override {
        requests.push_back(font);
        auto it = faceAdvances.find(font.face);
        return it != faceAdvances.end() ? it->second : advances;
    }

    Error DrawLine(Offscreen& raster, int32_t x, int32_t y, const FontRequest& font,
                   const uint8_t* text, size_t length) override {
        requests.push_back(font);
        const AdvanceWidths widths = Advances(font);
        int32_t penX = x;
        for (size_t i = 0; i < length; ++i) {
            const int32_t advance = widths[text[i]];
            OffscreenFillRect(raster, Rect{penX, y, penX + advance, y + metrics.height}, offWhite);
            penX += advance;
        }
        penX = x;
        for (size_t i = 0; i < length; ++i) {
            Stamp(raster, text[i], penX, y, Rect{0, 0, raster.width, raster.height});
            penX += widths[text[i]];
        }
        return 0;
    }

    Error DrawCells(Offscreen& raster, const FontRequest& font, int32_t cellWidth,
                    int32_t cellHeight, int32_t columns, const uint8_t* codes,
                    size_t count) override {
        requests.push_back(font);
        ++drawCellsCalls;
        if (failDrawing) return failDrawing;
        OffscreenFillRect(raster, Rect{0, 0, raster.width, raster.height}, offWhite);
        for (size_t i = 0; i < count; ++i) {
            const int32_t left = static_cast<int32_t>(i) % columns * cellWidth;
            const int32_t top = static_cast<int32_t>(i) / columns * cellHeight;
            Stamp(raster, codes[i], left, top, Rect{left, top, left + cellWidth, top + cellHeight});
        }
        return 0;
    }

    // Black pixels of `code`'s glyph drawn at (x, y), inside `clip` only.
    void Stamp(Offscreen& raster, uint8_t code, int32_t x, int32_t y, const Rect& clip) {
        auto it = glyphs.find(code);
        if (it == glyphs.end()) return;
        const Glyph& glyph = it->second;
        for (size_t row = 0; row < glyph.size(); ++row)
            for (size_t col = 0; col < glyph[row].size(); ++col) {
                const int32_t px = x + static_cast<int32_t>(col);
                const int32_t py = y + static_cast<int32_t>(row);
                if (glyph[row][col] == '#' && clip.Contains(px, py))
                    OffscreenSetPixel(raster, px, py, offBlack);
            }
    }

    // A glyph of `pixels` black pixels filling a cell `width` wide row by row.
    static Glyph PixelsGlyph(int pixels, int width) {
        Glyph glyph;
        while (pixels > 0) {
            const int run = std::min(pixels, width);
            glyph.push_back(std::string(run, '#') + std::string(width - run, '.'));
            pixels -= run;
        }
        return glyph;
    }

    std::vector<FontFamily> families;
    int32_t dpi = 96;
    FontMetrics metrics{16, 8, 8, 12};
    AdvanceWidths advances{};
    std::map<std::string, AdvanceWidths> faceAdvances;
    std::map<uint8_t, Glyph> glyphs;
    std::vector<FontRequest> requests;
    int drawCellsCalls = 0;
    Error failDrawing = 0;
};
