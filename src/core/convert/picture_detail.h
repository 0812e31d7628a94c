#pragma once

// Picture Detail: how the cells of a converted picture are chosen, and the levels it is drawn
// with. Tone (each cell the character of its darkness, as PictureOnPage draws it) is the default;
// Dither carries each cell's error in darkness on to the cells not yet drawn; Shapes compares
// each cell's picture, part by part, with the drawn shape of every picture character. Brightness,
// contrast, gamma and invert change the darkness after the picture is stretched to its range.

#include "base/error.h"
#include "page/page.h"

#include <array>
#include <cstdint>
#include <vector>

enum PictureDetailKind : uint8_t {
    detailTone = 0,
    detailDither = 1,
    detailShapes = 2,
};
constexpr int pictureDetailKinds = 3;

// The ranges of the levels: brightness and contrast in percent of the range of grays, gamma in
// hundredths.
constexpr int minPictureLevel = -100;
constexpr int maxPictureLevel = 100;
constexpr int minPictureGamma = 10;
constexpr int maxPictureGamma = 1000;
constexpr int plainPictureGamma = 100;

struct PictureDetail {
    uint8_t kind = detailTone;
    uint8_t invert = 0;     // 1: light parts of the picture get the dark characters
    int16_t brightness = 0; // added to the lightness, in percent of the range
    int16_t contrast = 0;   // -100 flattens everything to the middle gray, 100 doubles the spread
    int16_t gamma = plainPictureGamma; // above 100 lightens the middle grays, below darkens them

    friend bool operator==(const PictureDetail&, const PictureDetail&) = default;
};

// The parts a cell is divided into for Shapes: columns across, rows down, in that order.
constexpr int shapeColumns = 2;
constexpr int shapeRows = 4;
constexpr int shapeParts = shapeColumns * shapeRows;

// Part p of a cell `size` pixels along one side covers pixels [start, end) of it, for
// p = 0 .. parts - 1; the character shapes are measured and the picture sampled by it.
constexpr int32_t ShapePartStart(int32_t size, int p, int parts) {
    return size * p / parts;
}

// One picture character as Dither and Shapes use it. Darkness is on the scale grayChars was
// matched on: 0 the set's lightest character, 255 its darkest. A part's darkness is what the
// whole cell would have if it were all like that part, so parts may pass 255 or fall below 0.
struct PictureGlyph {
    uint8_t code = 0;
    int16_t darkness = 0;
    std::array<int16_t, shapeParts> parts{};
};

// What a conversion draws with: grayChars for each darkness level (prefs/fonts.h) and the
// characters of the picture set. An empty set draws everything with grayChars.
struct PictureCharacters {
    std::array<uint8_t, 256> grayChars{};
    std::vector<PictureGlyph> glyphs;
};

// The darkness each level of the stretched picture is drawn at under the detail's levels. The
// plain levels give every level itself.
std::array<uint8_t, 256> PictureLevels(const PictureDetail& detail);

// The parts across and down a cell that the detail reads the picture at: 1 x 1 for Tone,
// shapeColumns x shapeRows for Dither and Shapes.
int PictureDetailPartColumns(const PictureDetail& detail);
int PictureDetailPartRows(const PictureDetail& detail);

// PictureOnPage with a Picture Detail: the same fitting, centring, stretch and failures. Tone
// is PictureOnPage itself, its characters chosen through the levels (the plain levels leave
// them as they are). Dither and Shapes read the picture at a finer grid: a few samples for every
// part of a cell, fewer the more cells there are, down to one a part on a large page.
Error PictureOnPageDetailed(Page& page, const uint8_t* picture, uint32_t size, bool vector,
                            int squishMode, const PictureCharacters& characters,
                            const PictureDetail& detail);
