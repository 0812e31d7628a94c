// The catalogue and the darkness tables left owed at start-up and made when first needed.
#include "page/cell_size.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include "fake_fonts.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Being owed is a state that outlives a test, as do the tables, so SetUp resets the tables and
// TearDown settles the debts. TearDown runs before the members are destroyed, so its Ensure calls
// still have the fake fonts to work with.
class FontsOwedTest : public ::testing::Test {
protected:
    void SetUp() override {
        preferences = Preferences{};
        fontData.clear();
        numFonts = 0;
        charPixels.fill(0);
        charGrays.fill(0);
        grayChars.fill(0);
        fonts.metrics = FontMetrics{16, 8, 8, 12};
        fonts.families = {{"Mono", true}, {"Arial", false}};
        // The loop starts at 1 so the space, first in the set, keeps no glyph and counts 0. Each
        // later character is 5 pixels darker than the one before; 'M', at index 24, has 120 of the
        // 128 pixels in an 8 x 16 cell.
        for (int i = 1; defaultAChars[i]; ++i)
            fonts.glyphs[static_cast<uint8_t>(defaultAChars[i])] = FakeFonts::PixelsGlyph(5 * i, 8);
    }
    // Nothing is left owed for the next test.
    void TearDown() override {
        EnsureFontNames();
        EnsureFontGrays();
        preferences = Preferences{};
    }

    RecordingMessages messages;
    FakeFonts fonts;
};

TEST_F(FontsOwedTest, CellAloneDrawsNothing) {
    // A marker value: a measurement of darkness would overwrite it.
    charPixels.fill(3);
    ASSERT_EQ(CalculateCellSize(), 0u);
    EXPECT_EQ(fontWidth, 8);
    EXPECT_EQ(fontHeight, 16);
    EXPECT_EQ(fonts.drawCellsCalls, 0);
    EXPECT_EQ(charPixels['M'], 3);
    // A font reporting nothing still gets a one-pixel cell, as with the whole measurement.
    fonts.metrics = FontMetrics{0, 0, 0, 0};
    ASSERT_EQ(CalculateCellSize(), 0u);
    EXPECT_EQ(fontWidth, 1);
    EXPECT_EQ(fontHeight, 1);
}

TEST_F(FontsOwedTest, OwedDarknessIsWhatTheWholeMeasurementGives) {
    // The reference result takes two calls here. EnsureFontGrays must give all three tables by
    // itself, the characters included.
    ASSERT_EQ(CalculateFontGrays(), 0u);
    CalculateGrayChars();
    const auto pixels = charPixels;
    const auto grays = charGrays;
    const auto chars = grayChars;
    // Cleared so that the later comparison can't succeed on leftovers, with the call count
    // restarted to cover the owed drawing alone.
    charPixels.fill(0);
    charGrays.fill(0);
    grayChars.fill(0);
    fonts.drawCellsCalls = 0;

    ASSERT_EQ(CalculateCellSize(), 0u);
    DeferFontGrays();
    EXPECT_EQ(fonts.drawCellsCalls, 0);
    ASSERT_EQ(EnsureFontGrays(), 0u);
    EXPECT_EQ(charPixels, pixels);
    EXPECT_EQ(charGrays, grays);
    EXPECT_EQ(grayChars, chars);
    // Made once.
    ASSERT_EQ(EnsureFontGrays(), 0u);
    EXPECT_EQ(fonts.drawCellsCalls, 1);
}

TEST_F(FontsOwedTest, OwedDarknessUsesTheCellMeasuredBefore) {
    // 128 pixels fill the whole 8 x 16 cell. Had the cell been measured again with the later
    // metrics, 2 wide and 4 high, at most 8 could be counted.
    fonts.glyphs['#'] = FakeFonts::PixelsGlyph(128, 8);
    ASSERT_EQ(CalculateCellSize(), 0u);
    DeferFontGrays();
    fonts.metrics = FontMetrics{4, 2, 2, 3};
    ASSERT_EQ(EnsureFontGrays(), 0u);
    EXPECT_EQ(fontWidth, 8);
    EXPECT_EQ(fontHeight, 16);
    EXPECT_EQ(charPixels['#'], 128);
}

// Matching characters needs the pixel counts, so CalculateGrayChars settles the debt itself before
// it chooses. The later EnsureFontGrays then finds nothing to do and the count of drawings stays
// at 1.
TEST_F(FontsOwedTest, PictureCharactersAskedForFirstMeasureTheOwedDarkness) {
    ASSERT_EQ(CalculateCellSize(), 0u);
    DeferFontGrays();
    CalculateGrayChars();
    EXPECT_EQ(fonts.drawCellsCalls, 1);
    EXPECT_EQ(grayChars[0], ' ');
    EXPECT_EQ(grayChars[255], 'M');
    ASSERT_EQ(EnsureFontGrays(), 0u);
    EXPECT_EQ(fonts.drawCellsCalls, 1);
}

TEST_F(FontsOwedTest, AWholeMeasurementPaysTheDebt) {
    ASSERT_EQ(CalculateCellSize(), 0u);
    DeferFontGrays();
    // The direct measurement draws once and cancels the debt, so the call after it must not draw
    // again.
    ASSERT_EQ(CalculateFontGrays(), 0u);
    ASSERT_EQ(EnsureFontGrays(), 0u);
    EXPECT_EQ(fonts.drawCellsCalls, 1);
}

TEST_F(FontsOwedTest, NothingOwedLeavesTheTablesAlone) {
    charPixels.fill(7);
    grayChars.fill('z');
    // Filled by hand, so numFonts has to be set to match. The rest of the name array is zero,
    // which ends the string after 'X'.
    fontData.push_back(FontData{{'X'}, 1});
    numFonts = 1;
    EXPECT_EQ(EnsureFontGrays(), 0u);
    EXPECT_EQ(EnsureFontNames(), 0u);
    EXPECT_EQ(fonts.drawCellsCalls, 0);
    EXPECT_EQ(charPixels['A'], 7);
    EXPECT_EQ(grayChars[9], 'z');
    EXPECT_EQ(numFonts, 1);
    EXPECT_STREQ(fontData[0].name.data(), "X");
}

TEST_F(FontsOwedTest, FailedOwedDarknessIsReturnedOnceAndStillChoosesCharacters) {
    ASSERT_EQ(CalculateCellSize(), 0u);
    DeferFontGrays();
    // The failed drawing leaves the pixel counts as SetUp put them, all 0.
    fonts.failDrawing = 12;
    EXPECT_EQ(EnsureFontGrays(), 12u);
    // As at start-up, the set is matched all the same: every count is 0, so the first wins.
    EXPECT_EQ(grayChars[200], ' ');
    // The debt is dropped even on failure: the error is not reported again and the drawing is not
    // retried, so the count stays at 1.
    EXPECT_EQ(EnsureFontGrays(), 0u);
    EXPECT_EQ(fonts.drawCellsCalls, 1);
}

TEST_F(FontsOwedTest, OwedCatalogueIsBuiltOnceWhenFirstNeeded) {
    DeferFontNames();
    EXPECT_EQ(numFonts, 0);
    ASSERT_EQ(EnsureFontNames(), 0u);
    ASSERT_EQ(numFonts, 2);
    EXPECT_STREQ(fontData[0].name.data(), "Arial");
    EXPECT_EQ(fontData[0].fixed, 0);
    EXPECT_STREQ(fontData[1].name.data(), "Mono");
    EXPECT_EQ(fontData[1].fixed, 1);
    // A family added after the build is not picked up, because the catalogue is no longer owed.
    fonts.families.push_back({"Zapf", false});
    ASSERT_EQ(EnsureFontNames(), 0u);
    EXPECT_EQ(numFonts, 2);
}

TEST_F(FontsOwedTest, WithoutAPortEachOwedTableFailsOnce) {
    DeferFontNames();
    DeferFontGrays();
    // Each first call fails and shows one message, while the repeats return 0 and show none, hence
    // two messages for four calls. The port is put back before TearDown makes its own Ensure
    // calls.
    SetFontsPort(nullptr);
    EXPECT_NE(EnsureFontNames(), 0u);
    EXPECT_NE(EnsureFontGrays(), 0u);
    EXPECT_EQ(EnsureFontNames(), 0u);
    EXPECT_EQ(EnsureFontGrays(), 0u);
    EXPECT_EQ(messages.shown.size(), 2u);
    SetFontsPort(&fonts);
}

} // namespace
