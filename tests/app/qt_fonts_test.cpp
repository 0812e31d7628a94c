/*
 * Checks the Qt fonts port with real fonts, both directly, through metrics, advances and drawing
 * into 1-bit rasters, and through the font catalogue and character darkness code. That code leaves
 * its results in globals such as fontData, charPixels and grayChars, so a test first calls the
 * function that fills the ones it reads. Sizes are checked against ranges rather than exact
 * values, since the shapes depend on the installed font.
 */
#include "app/ports/qt_fonts.h"
#include "page/cell_size.h"
#include "page/offscreen.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include "recording_messages.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Only the faces of fonts-liberation may be assumed, with fontconfig's metric aliases.
namespace {

class QtFontsTest : public ::testing::Test {
protected:
    // The preferences and the fonts port are globals shared by the whole test program. TearDown
    // puts both back, and it runs before the `fonts` member is destroyed, so the port does not
    // keep a pointer to a dead object.
    void SetUp() override {
        preferences = Preferences{};
        SetFontsPort(&fonts);
    }
    void TearDown() override {
        SetFontsPort(nullptr);
        preferences = Preferences{};
    }

    // Counts over the full height the pixels that are set in columns left to right - 1. The right
    // edge is excluded, so neighbouring cells can be counted without overlap.
    int BlackPixels(const Offscreen& raster, int left, int right) {
        int count = 0;
        for (int y = 0; y < raster.height; ++y)
            for (int x = left; x < right; ++x) count += OffscreenGetPixel(raster, x, y) != 0;
        return count;
    }

    RecordingMessages messages;
    QtFonts fonts;
};

// Points into fontData, so the result holds only until the catalogue is built again; null when the
// name is not listed.
const FontData* Entry(const char* name) {
    for (const FontData& entry : fontData)
        if (FontNameCompare(entry.name.data(), name) == 0) return &entry;
    return nullptr;
}

TEST_F(QtFontsTest, CatalogueMarksLiberationMonoFixedAndLiberationSansNot) {
    ASSERT_EQ(CalculateFontNames(), 0u);
    ASSERT_NE(Entry("Liberation Mono"), nullptr);
    EXPECT_EQ(Entry("Liberation Mono")->fixed, 1);
    ASSERT_NE(Entry("Liberation Sans"), nullptr);
    EXPECT_EQ(Entry("Liberation Sans")->fixed, 0);
    EXPECT_EQ(static_cast<size_t>(numFonts), fontData.size());
    // Each name is compared with the one before it, which is enough to prove the whole catalogue
    // sorted.
    for (size_t i = 1; i < fontData.size(); ++i)
        EXPECT_LE(FontNameCompare(fontData[i - 1].name.data(), fontData[i].name.data()), 0);
}

TEST_F(QtFontsTest, CourierNameGivesAFixedPitchFont) {
    const QFont font = QtFonts::MakeFont(FontRequest{"Courier New", 12, false, false});
    // QFontInfo describes the font that was really matched, which may be a substitute, while QFont
    // would repeat the request.
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    EXPECT_TRUE(FontIsFixed(fonts, "Liberation Mono"));
    EXPECT_FALSE(FontIsFixed(fonts, "Liberation Sans"));
}

TEST_F(QtFontsTest, MetricsAreThoseOfAPlausibleCell) {
    const FontMetrics metrics = fonts.Metrics(FontRequest{"Liberation Mono", 12, false, false});
    EXPECT_GE(metrics.height, 12);
    EXPECT_LE(metrics.height, 18);
    EXPECT_GE(metrics.averageWidth, 6);
    EXPECT_LE(metrics.averageWidth, 8);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_LT(metrics.ascent, metrics.height);
    const AdvanceWidths widths = fonts.Advances(FontRequest{"Liberation Mono", 12, false, false});
    EXPECT_EQ(widths['M'], widths['i']);
    EXPECT_EQ(widths[0xE9], widths['e']) << "byte 0xE9 is the Windows-1252 e acute";
    EXPECT_EQ(widths[9], widths[' ']) << "a control code is a blank";
}

TEST_F(QtFontsTest, DisplayFontDarknessOrdersCharactersPlausibly) {
    ASSERT_EQ(CalculateFontGrays(), 0u);
    EXPECT_GE(fontWidth, 6);
    EXPECT_LE(fontWidth, 8);
    EXPECT_GE(fontHeight, 12);
    EXPECT_LE(fontHeight, 18);
    EXPECT_EQ(charPixels[' '], 0);
    EXPECT_EQ(charPixels[0], 0);
    EXPECT_GT(charPixels['.'], 0);
    EXPECT_GT(charPixels['M'], charPixels['.']);
    EXPECT_GT(charPixels['#'], charPixels['-']);
    // A glyph cannot have more black pixels than its cell has pixels.
    EXPECT_LE(charPixels['M'], fontWidth * fontHeight);
    EXPECT_EQ(charGrays[' '], 0);
    // With the blank at 0 just above, this shows the grays spread over the full range from 0 to
    // 255.
    EXPECT_EQ(*std::max_element(charGrays.begin(), charGrays.end()), 255);

    CalculateGrayChars();
    EXPECT_EQ(grayChars[0], ' ');
    const uint8_t darkest = grayChars[255];
    // The character chosen for the darkest gray must come from the default set and not from the
    // whole code page.
    EXPECT_NE(std::string(defaultAChars).find(static_cast<char>(darkest)), std::string::npos);
    EXPECT_GT(charPixels[darkest], charPixels['.']);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QtFontsTest, DrawLinePaintsBlackInsideTheAdvancesOnAnOpaqueBackground) {
    const FontRequest font{"Liberation Sans", 20, false, false};
    const FontMetrics metrics = fonts.Metrics(font);
    const AdvanceWidths widths = fonts.Advances(font);
    Offscreen raster;
    ASSERT_EQ(MyCreateOffscreen(raster, 80, metrics.height, 1), 0u);
    // Starting from black makes both effects visible: the line must whiten its own background, and
    // the columns past the text must stay entirely black.
    OffscreenFillRect(raster, Rect{0, 0, 80, metrics.height}, offBlack);

    const uint8_t text[] = {'H', 'i'};
    ASSERT_EQ(fonts.DrawLine(raster, 0, 0, font, text, 2), 0u);
    const int lineWidth = widths['H'] + widths['i'];
    const int inH = BlackPixels(raster, 0, widths['H']);
    const int inI = BlackPixels(raster, widths['H'], lineWidth);
    EXPECT_GT(inH, 0);
    EXPECT_GT(inI, 0);
    EXPECT_LT(inH + inI, lineWidth * metrics.height) << "the background is white";
    EXPECT_EQ(BlackPixels(raster, lineWidth, 80), (80 - lineWidth) * metrics.height)
        << "pixels past the text are left alone";
}

TEST_F(QtFontsTest, DrawCellsKeepsEveryGlyphInItsOwnCell) {
    const FontRequest font{"Liberation Mono", 12, false, false};
    const FontMetrics metrics = fonts.Metrics(font);
    Offscreen raster;
    ASSERT_EQ(MyCreateOffscreen(raster, metrics.averageWidth * 3, metrics.height, 1), 0u);
    const uint8_t codes[] = {'W', ' ', 'W'};
    ASSERT_EQ(fonts.DrawCells(raster, font, metrics.averageWidth, metrics.height, 3, codes, 3), 0u);
    const int w = metrics.averageWidth;
    EXPECT_GT(BlackPixels(raster, 0, w), 0);
    // The blank between the two letters must stay empty, so nothing of the first W spills to the
    // right or of the second to the left.
    EXPECT_EQ(BlackPixels(raster, w, 2 * w), 0);
    EXPECT_EQ(BlackPixels(raster, 0, w), BlackPixels(raster, 2 * w, 3 * w));
}

TEST_F(QtFontsTest, EightBitRasterIsRefused) {
    Offscreen raster;
    ASSERT_EQ(MyCreateOffscreen(raster, 8, 8, 8), 0u);
    const uint8_t code = 'a';
    // The raster was made with a depth of 8 where the other drawing tests use 1. The call must
    // return an error and show one message.
    EXPECT_NE(fonts.DrawCells(raster, FontRequest{}, 8, 8, 1, &code, 1), 0u);
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
