/*
 * Checks how the font catalogue, the darkness tables and the table of picture characters are
 * built, using a fake source of fonts. CalculateFontNames fills fontData and numFonts.
 * CalculateFontGrays measures the cell and charPixels in one drawing and scales the counts into
 * charGrays. CalculateGrayChars then picks a character for each of the 256 levels from charPixels
 * and the set in the preferences, so its tests can write charPixels directly and skip the
 * measuring. All of these tables are globals shared between tests.
 */
#include "document/document.h"
#include "page/cell_size.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include "fake_fonts.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    for (const FontData& entry : fontData) names.emplace_back(entry.name.data());
    return names;
}

// Returns null when the name is absent, so tests assert on that before reading the entry. The
// pointer leads into fontData and holds only until the catalogue is rebuilt.
const FontData* Entry(const std::string& name) {
    for (const FontData& entry : fontData)
        if (name == entry.name.data()) return &entry;
    return nullptr;
}

// The field is zeroed first and at most its size less one is copied, so the set always ends in a
// null; a longer one is cut.
void SetPictureSet(const char* characters) {
    preferences.grayscaleCharacters.fill(0);
    std::strncpy(preferences.grayscaleCharacters.data(), characters,
                 preferences.grayscaleCharacters.size() - 1);
}

class FontsTest : public ::testing::Test {
protected:
    // fontData and numFonts are not reset here, since CalculateFontNames replaces whatever an
    // earlier test left in them.
    void SetUp() override {
        preferences = Preferences{};
        charPixels.fill(0);
        charGrays.fill(0);
        grayChars.fill(0);
    }
    void TearDown() override { preferences = Preferences{}; }

    RecordingMessages messages;
    FakeFonts fonts;
};

TEST_F(FontsTest, CatalogueIsSortedWithoutRegardToCase) {
    // By exchanges, "a" swaps with "courier" at position 0, "courier" then swaps with "Zapf" at
    // position 4, and "Zapf" with "DejaVu Sans Mono" at position 5.
    fonts.families = {
        {"courier", true}, {"Arial", false},          {"b", false}, {"B", false}, {"Zapf", false},
        {"a", false},      {"DejaVu Sans Mono", true}};
    ASSERT_EQ(CalculateFontNames(), 0u);
    EXPECT_EQ(numFonts, 7);
    // "b" and "B" compare equal and neither is exchanged with the other, so they keep the
    // order in which they were found.
    EXPECT_EQ(CatalogueNames(), (std::vector<std::string>{"a", "Arial", "b", "B", "courier",
                                                          "DejaVu Sans Mono", "Zapf"}));
    EXPECT_TRUE(messages.shown.empty());
}

// A stable sort would give "a", "b", "B" here, so this order pins down the exchanging itself.
TEST_F(FontsTest, SelectionSortLeavesEqualNamesAsItsExchangesPutThem) {
    fonts.families = {{"b", false}, {"B", false}, {"a", false}};
    ASSERT_EQ(CalculateFontNames(), 0u);
    // Position 0 takes "a" by exchange with "b"; then "B" (found first) stays before "b".
    EXPECT_EQ(CatalogueNames(), (std::vector<std::string>{"a", "B", "b"}));
}

// Three families separate the two conditions: one has fixed pitch but a 'w' of 12 against 10, one
// passes both, and one has even advances without being reported as fixed pitch.
TEST_F(FontsTest, FixedOnlyWhenPitchIsFixedAndTheAdvancesAgree) {
    AdvanceWidths wideW{};
    wideW.fill(10);
    wideW['w'] = 12;
    AdvanceWidths even{};
    even.fill(10);
    fonts.faceAdvances["Wide W"] = wideW;
    fonts.faceAdvances["Even"] = even;
    fonts.faceAdvances["Proportional"] = even;
    fonts.families = {{"Wide W", true}, {"Even", true}, {"Proportional", false}};
    ASSERT_EQ(CalculateFontNames(), 0u);

    ASSERT_NE(Entry("Even"), nullptr);
    EXPECT_EQ(Entry("Even")->fixed, 1);
    ASSERT_NE(Entry("Wide W"), nullptr);
    EXPECT_EQ(Entry("Wide W")->fixed, 0) << "a wider w than space is not fixed width";
    ASSERT_NE(Entry("Proportional"), nullptr);
    EXPECT_EQ(Entry("Proportional")->fixed, 0) << "a family not reported fixed is never fixed";

    // The test measures at a character height of 24 pixels, and only the fixed-pitch ones.
    int measured = 0;
    // The proportional family is turned down on its pitch alone, before a font is requested for
    // it, so three families lead to two requests.
    for (const FontRequest& request : fonts.requests) {
        EXPECT_EQ(request.pixelSize, 24);
        EXPECT_NE(request.face, "Proportional");
        ++measured;
    }
    EXPECT_EQ(measured, 2);
}

// The four are compared with the space, which stays at 9. A narrower character breaks the test
// just as a wider one does.
TEST_F(FontsTest, EachOfTheFourCharactersCanBreakTheFixedTest) {
    for (uint8_t code : {'w', '|', '.', 'a'}) {
        AdvanceWidths widths{};
        widths.fill(9);
        widths[code] = 8;
        fonts.faceAdvances["Mono"] = widths;
        EXPECT_FALSE(FontIsFixed(fonts, "Mono")) << code;
    }
    AdvanceWidths widths{};
    widths.fill(9);
    widths['W'] = 20; // not one of the four
    fonts.faceAdvances["Mono"] = widths;
    EXPECT_TRUE(FontIsFixed(fonts, "Mono"));
}

TEST_F(FontsTest, NamesThatDoNotFitTheFieldAreLeftOut) {
    // The name field holds 31 characters and a null, so 32 is one too many. An empty name is
    // dropped as well, leaving two of the four families.
    const std::string longest(31, 'x');
    const std::string tooLong(32, 'y');
    fonts.families = {{tooLong, false}, {longest, true}, {"", false}, {"Ok", false}};
    ASSERT_EQ(CalculateFontNames(), 0u);
    EXPECT_EQ(numFonts, 2);
    EXPECT_EQ(CatalogueNames(), (std::vector<std::string>{"Ok", longest}));
    EXPECT_EQ(static_cast<size_t>(numFonts), fontData.size());
}

TEST_F(FontsTest, NoFamiliesGiveAnEmptyCatalogue) {
    fonts.families.clear();
    ASSERT_EQ(CalculateFontNames(), 0u);
    EXPECT_EQ(numFonts, 0);
    EXPECT_TRUE(fontData.empty());
}

TEST(FontsMulDiv, RoundsToNearestLikeThePointConversion) {
    struct Case {
        int32_t a, b, c, expected;
    };
    // Halves round away from zero: 1 * 3 / 2 is 1.5 and gives 2, and -1.5 gives -2. 10 points at
    // 96 per inch are 13.33 pixels, so 13, while 11 points are 14.67, so 15. A divisor of zero
    // gives 0.
    const Case cases[] = {
        {9, 96, 72, 12},  {10, 96, 72, 13}, {11, 96, 72, 15},  {14, 96, 72, 19},
        {1, 3, 2, 2},     {-1, 3, 2, -2},   {-9, 96, 72, -12}, {9, 96, -72, -12},
        {9, 120, 72, 15}, {5, 0, 7, 0},     {5, 7, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST_F(FontsTest, DisplayFontIsTheSizeInPointsAtTheScreenResolution) {
    fonts.dpi = 120;
    // 9 points at 120 pixels per inch are 9 * 120 / 72 = 15 pixels.
    preferences.displaySize = 9;
    const FontRequest request = DisplayFontRequest(fonts);
    EXPECT_EQ(request.face, "Courier New");
    EXPECT_EQ(request.pixelSize, 15);
    EXPECT_FALSE(request.bold);
    EXPECT_FALSE(request.italic);
}

TEST_F(FontsTest, CellAndDarknessAreMeasuredInOnePass) {
    // The third metric differs from the second, so the expected width of 8 shows that the second
    // one sets the cell.
    fonts.metrics = FontMetrics{16, 8, 10, 12};
    fonts.glyphs['.'] = FakeFonts::PixelsGlyph(1, 8);
    fonts.glyphs[':'] = FakeFonts::PixelsGlyph(2, 8);
    fonts.glyphs['M'] = FakeFonts::PixelsGlyph(128, 8); // the whole 8 x 16 cell
    fonts.glyphs['o'] = FakeFonts::PixelsGlyph(64, 8);
    fonts.glyphs[0xE9] = FakeFonts::PixelsGlyph(3, 8);
    // Wider and taller than the cell: only the pixels inside it count.
    fonts.glyphs['W'] = {std::string(20, '#'), std::string(20, '#')};
    // 30 rows with one pixel each are cut to the cell's 16 rows. 'W' above keeps 8 of its 20
    // columns in both rows, which also makes 16.
    fonts.glyphs['T'] = std::vector<std::string>(30, "#.......");

    ASSERT_EQ(CalculateFontGrays(), 0u);
    EXPECT_EQ(fontWidth, 8);
    EXPECT_EQ(fontHeight, 16);
    EXPECT_EQ(fonts.drawCellsCalls, 1);
    ASSERT_FALSE(fonts.requests.empty());
    EXPECT_EQ(fonts.requests.back().face, "Courier New");
    EXPECT_EQ(fonts.requests.back().pixelSize, 12);

    EXPECT_EQ(charPixels[' '], 0);
    EXPECT_EQ(charPixels[0], 0);
    EXPECT_EQ(charPixels['.'], 1);
    EXPECT_EQ(charPixels[':'], 2);
    EXPECT_EQ(charPixels['o'], 64);
    EXPECT_EQ(charPixels['M'], 128);
    EXPECT_EQ(charPixels[0xE9], 3);
    EXPECT_EQ(charPixels['W'], 16);
    EXPECT_EQ(charPixels['T'], 16);
    // A neighbour's overflow is clipped away: the code after 'W' stays blank.
    EXPECT_EQ(charPixels['X'], 0);

    // With counts running from 0 to 128, darkness is count * 255 / 128, rounded down: 64 gives
    // 127.5 and so 127.
    EXPECT_EQ(charGrays[' '], 0);
    EXPECT_EQ(charGrays['.'], 1 * 255 / 128);
    EXPECT_EQ(charGrays['o'], 127);
    EXPECT_EQ(charGrays['M'], 255);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FontsTest, ScaleRunsFromTheLightestCodeNotFromZero) {
    fonts.metrics = FontMetrics{4, 4, 4, 3};
    // No code is blank here, not even the space. The lightest count, 2, is subtracted first, so
    // '+' gets (7 - 2) * 255 / (12 - 2) = 127 after rounding down.
    for (int code = 0; code < 256; ++code) fonts.glyphs[code] = FakeFonts::PixelsGlyph(2, 4);
    fonts.glyphs['#'] = FakeFonts::PixelsGlyph(12, 4);
    fonts.glyphs['+'] = FakeFonts::PixelsGlyph(7, 4);
    ASSERT_EQ(CalculateFontGrays(), 0u);
    EXPECT_EQ(charGrays[' '], 0);
    EXPECT_EQ(charGrays['#'], 255);
    EXPECT_EQ(charGrays['+'], (7 - 2) * 255 / 10);
}

// Without glyphs the lightest and darkest counts are equal, which leaves a range of zero to divide
// by; the darkness has to come out as 0 instead.
TEST_F(FontsTest, AllCodesAlikeGiveDarknessZeroEverywhere) {
    fonts.metrics = FontMetrics{6, 3, 3, 5};
    ASSERT_EQ(CalculateFontGrays(), 0u);
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(charPixels[code], 0);
        EXPECT_EQ(charGrays[code], 0);
    }
}

TEST_F(FontsTest, AFontReportingNoSizeStillGetsAOnePixelCell) {
    fonts.metrics = FontMetrics{0, 0, 0, 0};
    ASSERT_EQ(CalculateFontGrays(), 0u);
    EXPECT_EQ(fontWidth, 1);
    EXPECT_EQ(fontHeight, 1);
}

TEST_F(FontsTest, AFailedDrawingIsReturnedAndLeavesTheTables) {
    // A marker that shows whether the failed measurement wrote to the table. The error code itself
    // is passed on unchanged.
    charPixels.fill(5);
    fonts.failDrawing = 12;
    EXPECT_EQ(CalculateFontGrays(), 12u);
    EXPECT_EQ(charPixels['A'], 5);
}

TEST_F(FontsTest, WithoutAPortTheMeasurementFailsOnce) {
    // Each of the two calls shows its own message. The port is put back at the end, before the
    // fixture is torn down.
    SetFontsPort(nullptr);
    EXPECT_NE(CalculateFontGrays(), 0u);
    EXPECT_NE(CalculateFontNames(), 0u);
    EXPECT_EQ(messages.shown.size(), 2u);
    SetFontsPort(&fonts);
}

TEST_F(FontsTest, ACellOfEightBySixteenMapsTwentyPixelsToColumnTwo) {
    fonts.metrics = FontMetrics{16, 8, 8, 12};
    ASSERT_EQ(CalculateFontGrays(), 0u);
    Document document;
    ASSERT_EQ(PageNew(document.now.back, 40, 10), 0u);
    document.view.textRect = Rect{26, 81, 600, 400};
    // Started at -1 so that results left unset would fail. From the corner of the text area at 26,
    // 81, the point lies 20 across and 5 down: 20 / 8 is column 2 and 5 / 16 is row 0.
    int16_t col = -1, row = -1;
    EXPECT_TRUE(DocPosToCell(document, 26 + 20, 81 + 5, col, row, 0));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 0);
}

// The set's own range is stretched to 0..255, so the full stop counts as 255 although it has only
// 10 pixels. Level 127 is 127 from the space and 128 from the full stop; at 128 the distances are
// reversed.
TEST_F(FontsTest, SpaceAndFullStopSplitTheLevelsInHalf) {
    charPixels[' '] = 0;
    charPixels['.'] = 10;
    SetPictureSet(" .");
    CalculateGrayChars();
    for (int level = 0; level < 256; ++level)
        EXPECT_EQ(grayChars[level], level < 128 ? ' ' : '.') << level;
}

// Level 38 is equally far from 0 and 76, and the space wins as the earlier in the set. Between ':'
// at 76 and '#' at 255 there is no tie: 165 is 89 and 90 away, 166 is 90 and 89 away.
TEST_F(FontsTest, EachLevelTakesTheNearestCharacterAndTiesGoToTheEarlier) {
    charPixels[' '] = 0;
    charPixels[':'] = 30; // set darkness 30 * 255 / 100 = 76
    charPixels['#'] = 100;
    SetPictureSet(" :#");
    CalculateGrayChars();
    for (int level = 0; level < 256; ++level) {
        const char expected = level <= 38 ? ' ' : level <= 165 ? ':' : '#';
        EXPECT_EQ(grayChars[level], expected) << level;
    }
}

TEST_F(FontsTest, SetEndsMapToItsOwnLightestAndDarkest) {
    // Neither end is the lightest or darkest of all codes, which only charGrays looks at.
    charPixels['a'] = 40;
    // Scaled within the set, 'a', 'b' and 'c' become 0, 127 and 255, so level 128 is nearest to
    // 'b'. The set is given out of order to show that the ends are found by darkness, not by
    // position.
    charPixels['b'] = 50;
    charPixels['c'] = 60;
    charPixels['M'] = 200;
    SetPictureSet("bca");
    CalculateGrayChars();
    EXPECT_EQ(grayChars[0], 'a');
    EXPECT_EQ(grayChars[255], 'c');
    EXPECT_EQ(grayChars[128], 'b');
}

TEST_F(FontsTest, DefaultSetStartsWithTheSpace) {
    fonts.metrics = FontMetrics{16, 8, 8, 12};
    // The preferences are at their defaults, so this runs the whole path from glyphs to characters
    // with the default set. 'M', last at index 24, is darkest with 96 pixels.
    for (int i = 1; defaultAChars[i]; ++i)
        fonts.glyphs[static_cast<uint8_t>(defaultAChars[i])] = FakeFonts::PixelsGlyph(4 * i, 8);
    ASSERT_EQ(CalculateFontGrays(), 0u);
    CalculateGrayChars();
    EXPECT_EQ(charGrays[' '], 0);
    EXPECT_EQ(grayChars[0], ' ');
    EXPECT_EQ(grayChars[255], 'M');
}

// The set's darkness range is zero, so every level is a tie and the first character takes it, even
// though 'x' has the lower code.
TEST_F(FontsTest, SetOfEqualCharactersMapsEveryLevelToItsFirst) {
    charPixels['x'] = 7;
    charPixels['y'] = 7;
    SetPictureSet("yx");
    CalculateGrayChars();
    for (int level = 0; level < 256; ++level) EXPECT_EQ(grayChars[level], 'y');
}

TEST_F(FontsTest, EmptySetMapsEveryLevelToTheSpace) {
    SetPictureSet("");
    // Filled with a marker to show that an empty set still writes every level.
    grayChars.fill('z');
    CalculateGrayChars();
    for (int level = 0; level < 256; ++level) EXPECT_EQ(grayChars[level], ' ');
}

TEST_F(FontsTest, UnterminatedSetStopsAtTheEndOfItsField) {
    // All 256 bytes are used and none is a null, so the scan has to be bounded by the field's
    // size.
    preferences.grayscaleCharacters.fill('q');
    charPixels['q'] = 3;
    CalculateGrayChars();
    EXPECT_EQ(grayChars[0], 'q');
    EXPECT_EQ(grayChars[255], 'q');
}

} // namespace
