#pragma once

#include "ports/fonts_port.h"

#include <QFont>
#include <QPoint>

#include <array>
#include <list>
#include <vector>

// The black pixels of each glyph of a font, drawn once by Qt's engine with antialiasing off and
// kept, so that a line of text is composed from them instead of painted afresh: a line drawn
// one character at a time at integer pen positions gives the same pixels either way. Glyphs are
// made when first asked for; the last few fonts are kept.
class GlyphCache {
public:
    struct Face {
        FontRequest request;
        QFont font;
        int32_t ascent = 0;
        int32_t height = 0;
        AdvanceWidths advances{};
        std::array<bool, 256> made{};
        // Offsets from the pen at the cell's top-left.
        std::array<std::vector<QPoint>, 256> black;
    };

    // The entry for `request`, made when missing (QtFonts::MakeFont decides the QFont).
    Face& For(const FontRequest& request);
    // The glyph's black pixels.
    const std::vector<QPoint>& Black(Face& face, uint8_t code);

private:
    static constexpr size_t kept = 4;
    std::list<Face> faces_;
};
