// Picture Detail: Tone as the picture conversion has always drawn it, the levels, Dither's
// carried error and Shapes' parts, on small pictures whose result is certain.
#include "convert/picture.h"
#include "convert/picture_detail.h"

#include "dib_builder.h"
#include "page_text.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t black = 0x000000;

uint32_t Gray(int darkness) {
    const auto v = static_cast<uint32_t>(255 - darkness);
    return v << 16 | v << 8 | v;
}

// A picture character with its darkness and parts (all parts alike unless given).
PictureGlyph Glyph(char code, int darkness, std::vector<int> parts = {}) {
    PictureGlyph glyph;
    glyph.code = static_cast<uint8_t>(code);
    glyph.darkness = static_cast<int16_t>(darkness);
    for (int p = 0; p < shapeParts; ++p)
        glyph.parts[static_cast<size_t>(p)] =
            static_cast<int16_t>(parts.empty() ? darkness : parts[static_cast<size_t>(p)]);
    return glyph;
}

// grayChars as the darkness measurement builds it: the nearest glyph, the earlier on a tie.
PictureCharacters Characters(std::vector<PictureGlyph> glyphs) {
    PictureCharacters characters;
    characters.glyphs = std::move(glyphs);
    for (int level = 0; level < 256; ++level) {
        int best = 1 << 20;
        for (const PictureGlyph& glyph : characters.glyphs)
            if (std::abs(glyph.darkness - level) < best) {
                best = std::abs(glyph.darkness - level);
                characters.grayChars[static_cast<size_t>(level)] = glyph.code;
            }
    }
    return characters;
}

// Ten steps from ' ' to '@', evenly spread.
PictureCharacters Ramp() {
    const std::string set = " .:-=+*#%@";
    std::vector<PictureGlyph> glyphs;
    for (size_t i = 0; i < set.size(); ++i)
        glyphs.push_back(Glyph(set[i], static_cast<int>(i * 255 / (set.size() - 1))));
    return Characters(glyphs);
}

PictureCharacters TwoLevels() {
    return Characters({Glyph(' ', 0), Glyph('#', 255)});
}

Page Detailed(const std::vector<uint8_t>& dib, int width, int height, int squish,
              const PictureCharacters& characters, const PictureDetail& detail) {
    Page page;
    EXPECT_EQ(PageNew(page, static_cast<int16_t>(width), static_cast<int16_t>(height)), 0u);
    EXPECT_EQ(PictureOnPageDetailed(page, dib.data(), static_cast<uint32_t>(dib.size()), false,
                                    squish, characters, detail),
              0u);
    return page;
}

PictureDetail Kind(uint8_t kind) {
    PictureDetail detail;
    detail.kind = kind;
    return detail;
}

// Darkness of a cell's character in a two-level page.
int Dark(const Page& page, int c, int r) {
    return page.At(c, r) == '#' ? 255 : 0;
}

TEST(PictureDetail, PlainToneIsThePictureConversionItself) {
    // A picture with every kind of gray, under each scaling mode and at odd sizes.
    const auto dib = MakeDib24(37, 23, [](int x, int y) { return Gray((x * 7 + y * 11) % 256); });
    const PictureCharacters characters = Ramp();
    for (int squish : {squishDirect, squishProportional, squishFree})
        for (auto [w, h] : {std::pair{37, 23}, std::pair{20, 9}, std::pair{50, 40}}) {
            Page tone;
            ASSERT_EQ(PageNew(tone, static_cast<int16_t>(w), static_cast<int16_t>(h)), 0u);
            ASSERT_EQ(PictureOnPage(tone, dib.data(), static_cast<uint32_t>(dib.size()), false,
                                    squish, characters.grayChars),
                      0u);
            EXPECT_EQ(PageRows(Detailed(dib, w, h, squish, characters, PictureDetail{})),
                      PageRows(tone))
                << squish << " " << w << "x" << h;
        }
}

struct LevelsCase {
    const char* name;
    PictureDetail detail;
    int darkness;
    int expected;
};

class PictureLevelsCases : public testing::TestWithParam<LevelsCase> {};

TEST_P(PictureLevelsCases, DarknessAfterTheLevels) {
    const LevelsCase& c = GetParam();
    EXPECT_EQ(PictureLevels(c.detail)[static_cast<size_t>(c.darkness)], c.expected);
}

PictureDetail Levels(int brightness, int contrast, int gamma, bool invert = false) {
    PictureDetail detail;
    detail.brightness = static_cast<int16_t>(brightness);
    detail.contrast = static_cast<int16_t>(contrast);
    detail.gamma = static_cast<int16_t>(gamma);
    detail.invert = invert ? 1 : 0;
    return detail;
}

const LevelsCase levelsCases[] = {
    {"PlainKeepsWhite", Levels(0, 0, 100), 0, 0},
    {"PlainKeepsTheMiddle", Levels(0, 0, 100), 128, 128},
    {"PlainKeepsBlack", Levels(0, 0, 100), 255, 255},
    {"InvertMakesWhiteBlack", Levels(0, 0, 100, true), 0, 255},
    {"InvertMirrorsALevel", Levels(0, 0, 100, true), 40, 215},
    {"FullBrightnessIsWhite", Levels(100, 0, 100), 255, 0},
    {"NoBrightnessIsBlack", Levels(-100, 0, 100), 0, 255},
    {"BrightnessLightensByItsShare", Levels(20, 0, 100), 128, 77},
    {"NoContrastIsTheMiddleGray", Levels(0, -100, 100), 0, 127},
    {"NoContrastEvenForBlack", Levels(0, -100, 100), 255, 127},
    {"DoubleContrastSpreadsFromTheMiddle", Levels(0, 100, 100), 96, 64},
    {"DoubleContrastClipsTheEnds", Levels(0, 100, 100), 200, 255},
    // Lightness 127 of 255 under gamma 2 is 255 * (127 / 255) ^ 0.5 = 180.
    {"GammaAboveOneLightensTheMiddle", Levels(0, 0, 200), 128, 75},
    {"GammaBelowOneDarkensTheMiddle", Levels(0, 0, 50), 128, 192},
    {"GammaLeavesTheEnds", Levels(0, 0, 300), 255, 255},
    {"OutOfRangeValuesAreHeld", Levels(500, 0, 100), 255, 0},
};

INSTANTIATE_TEST_SUITE_P(Levels, PictureLevelsCases, testing::ValuesIn(levelsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureDetail, ToneThroughTheLevelsOfAGradient) {
    // Ten columns from white to black, stretched to the full range: inverted, the characters
    // come in the opposite order; fully bright, all blank.
    const auto dib = MakeDib24(10, 3, [](int x, int) { return Gray(x * 255 / 9); });
    const PictureCharacters characters = Ramp();
    const std::vector<std::string> plain =
        PageRows(Detailed(dib, 10, 3, squishDirect, characters, PictureDetail{}));
    ASSERT_EQ(plain[0], " .:-=+*#%@");
    const Page inverted = Detailed(dib, 10, 3, squishDirect, characters, Levels(0, 0, 100, true));
    EXPECT_EQ(PageRows(inverted), std::vector<std::string>(3, "@%#*+=-:. "));
    const Page bright = Detailed(dib, 10, 3, squishDirect, characters, Levels(100, 0, 100));
    EXPECT_EQ(PageRows(bright), std::vector<std::string>(3, "          "));
}

TEST(PictureDetail, EveryChoiceKeepsACheckerOfWholeCells) {
    // Black and white cells carry no error and have no edge inside them.
    const auto dib = MakeDib24(8, 6, [](int x, int y) { return (x + y) % 2 ? black : white; });
    std::vector<std::string> checker;
    for (int r = 0; r < 6; ++r) checker.push_back(r % 2 ? "# # # # " : " # # # #");
    for (uint8_t kind : {detailTone, detailDither, detailShapes})
        EXPECT_EQ(PageRows(Detailed(dib, 8, 6, squishFree, TwoLevels(), Kind(kind))), checker)
            << int(kind);
}

TEST(PictureDetail, DitherOfFlatMiddleGrayAlternatesLightAndDarkCells) {
    // 60 columns: two white and two black ones hold the picture's range at both ends, so the
    // gray between stays at the middle of the scale.
    const auto dib = MakeDib24(60, 20, [](int x, int) {
        return x < 2 ? white : x >= 58 ? black : 0x808080u;
    });
    const Page page = Detailed(dib, 60, 20, squishDirect, TwoLevels(), Kind(detailDither));
    for (int r = 0; r < 20; ++r) {
        for (int c = 2; c < 58; ++c) {
            EXPECT_NE(page.At(c, r), page.At(c + 1 < 58 ? c + 1 : c - 1, r)) << c << "," << r;
            if (r + 1 < 20) {
                EXPECT_NE(page.At(c, r), page.At(c, r + 1)) << c << "," << r;
            }
        }
        EXPECT_EQ(page.At(0, r), ' ');
        EXPECT_EQ(page.At(59, r), '#');
    }
    // Tone draws the same gray as one character throughout.
    const Page tone = Detailed(dib, 60, 20, squishDirect, TwoLevels(), Kind(detailTone));
    for (int c = 2; c < 58; ++c) EXPECT_EQ(tone.At(c, 0), tone.At(2, 0));
}

TEST(PictureDetail, DitherOfAGradientKeepsTheShadeOfEachBand) {
    // 16 columns from white to black over 64 rows. The error travels sideways as well as
    // down, so a single column may swing, but in each band of four columns the share of dark
    // cells is the band's gray to within a few cells of its 256; Tone has one character for
    // each column instead.
    const auto dib = MakeDib24(16, 64, [](int x, int) { return Gray(x * 255 / 15); });
    const Page page = Detailed(dib, 16, 64, squishDirect, TwoLevels(), Kind(detailDither));
    for (int band = 0; band < 4; ++band) {
        int dark = 0;
        double wanted = 0;
        for (int c = band * 4; c < band * 4 + 4; ++c) {
            wanted += c * 64.0 / 15;
            for (int r = 0; r < 64; ++r) dark += Dark(page, c, r) / 255;
        }
        EXPECT_NEAR(dark, wanted, 3.0) << "band " << band;
    }
    const Page tone = Detailed(dib, 16, 64, squishDirect, TwoLevels(), Kind(detailTone));
    EXPECT_EQ(PageRows(tone)[0], "        ########");
}

TEST(PictureDetail, ShapesFollowsAnEdgeAt45Degrees) {
    // A cell's parts are square on the screen (two across, four down), and the picture has a
    // pixel for each: dark where a part's column is left of its row, an edge at 45 degrees.
    // Cells on the edge hold five dark parts below a slant (columns 2r) or one in the corner
    // (columns 2r + 1). Each has a character of that very shape and one as dark with its ink
    // elsewhere; Shapes takes the first, Dither (by darkness alone) the one earlier in the set.
    const std::vector<int> slant = {0, 0, 255, 0, 255, 255, 255, 255};
    const std::vector<int> top = {255, 255, 255, 255, 255, 0, 0, 0};
    const std::vector<int> corner = {0, 0, 0, 0, 0, 0, 255, 0};
    const std::vector<int> high = {255, 0, 0, 0, 0, 0, 0, 0};
    const PictureCharacters characters =
        Characters({Glyph(' ', 0), Glyph('\'', 32, high), Glyph('.', 32, corner),
                    Glyph('T', 159, top), Glyph('L', 159, slant), Glyph('#', 255)});
    constexpr int columns = 8, rows = 4;
    const auto dib = MakeDib24(columns * shapeColumns, rows * shapeRows,
                               [](int x, int y) { return x < y ? black : white; });
    std::vector<std::string> edge;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c)
            row += c < 2 * r ? '#' : c == 2 * r ? 'L' : c == 2 * r + 1 ? '.' : ' ';
        edge.push_back(row);
    }
    EXPECT_EQ(PageRows(Detailed(dib, columns, rows, squishFree, characters, Kind(detailShapes))),
              edge);
    const Page dither = Detailed(dib, columns, rows, squishFree, characters, Kind(detailDither));
    EXPECT_EQ(dither.At(0, 0), 'T');
    EXPECT_EQ(dither.At(1, 0), '\'');
}

TEST(PictureDetail, FittingAndFailuresAreThoseOfTheConversion) {
    const auto dib = MakeDib24(100, 50, [](int x, int) { return Gray(x * 2); });
    for (uint8_t kind : {detailDither, detailShapes}) {
        // Reduced to 40 x 20 and centred, 10 empty rows above and below.
        const Page page = Detailed(dib, 40, 40, squishDirect, Ramp(), Kind(kind));
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 40; ++c)
                EXPECT_EQ(page.At(c, r) == 0, r < 10 || r >= 30) << c << "," << r;

        RecordingMessages messages;
        Page unread;
        ASSERT_EQ(PageNew(unread, 4, 4), 0u);
        const std::vector<uint8_t> damaged(dib.begin(), dib.begin() + 60);
        EXPECT_EQ(PictureOnPageDetailed(unread, damaged.data(),
                                        static_cast<uint32_t>(damaged.size()), false, squishFree,
                                        Ramp(), Kind(kind)),
                  Error{EINVAL});
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(PageRows(unread), std::vector<std::string>(4, "...."));
    }
}

TEST(PictureDetail, WithoutPictureCharactersEveryCellIsGrayCharsOwn) {
    // An empty picture set: grayChars alone says what to draw.
    PictureCharacters blank;
    blank.grayChars.fill(' ');
    const auto dib = MakeDib24(6, 4, [](int x, int) { return Gray(x * 50); });
    for (uint8_t kind : {detailDither, detailShapes})
        EXPECT_EQ(PageRows(Detailed(dib, 6, 4, squishFree, blank, Kind(kind))),
                  std::vector<std::string>(4, "      "));
}

} // namespace
