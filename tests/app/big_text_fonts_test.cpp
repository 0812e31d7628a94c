// Big Text with the system's font engine and the fonts CI installs (Liberation Sans answers
// for "Arial"): shapes are checked loosely, the composition of lines exactly against Qt's own
// drawing.
#include "app/ports/qt_fonts.h"
#include "app/ports/qt_text.h"
#include "page/offscreen.h"
#include "prefs/preferences.h"
#include "recording_messages.h"
#include "tools/text/big_text_page.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Renders text through BigTextToPage with the real Qt font port and examines the cells of the
// resulting page, then compares the port's line drawing with a QPainter pixel by pixel. Small
// helpers reduce a page to its set of characters, its inked width or its number of inked cells,
// because exact shapes depend on the installed fonts. Preferences and the fonts port are global,
// so the fixture sets both before a test and puts them back afterwards.
class BigTextFontsTest : public ::testing::Test {
protected:
    // Starts from default preferences, so a test does not depend on what an earlier one changed.
    void SetUp() override {
        saved = preferences;
        preferences = Preferences{};
        SetFontsPort(&fonts);
    }
    void TearDown() override {
        SetFontsPort(nullptr);
        preferences = saved;
    }

    // Renders at size 24. With `character` at 0 each letter is built from itself, as H from H; any
    // other value is used for all the letters.
    Page Render(const std::string& text, const std::string& face = "Arial", bool bold = false,
                bool italic = false, int16_t width = 74, uint8_t character = 0) {
        Page page;
        // The text goes in as bytes with a length, so codes above 127 arrive unchanged.
        EXPECT_EQ(BigTextToPage(page, width, 0, face, 24, bold, italic,
                                reinterpret_cast<const uint8_t*>(text.data()),
                                static_cast<uint32_t>(text.size()), character),
                  0u);
        return page;
    }
    static std::set<uint8_t> Cells(const Page& page) {
        return std::set<uint8_t>(page.data.begin(), page.data.end());
    }
    // One past the rightmost column holding a character.
    static int InkedWidth(const Page& page) {
        int right = 0;
        for (int row = 0; row < page.height; ++row)
            for (int col = 0; col < page.width; ++col)
                if (page.At(col, row)) right = std::max(right, col + 1);
        return right;
    }
    static size_t Inked(const Page& page) {
        return static_cast<size_t>(
            std::count_if(page.data.begin(), page.data.end(), [](uint8_t c) { return c != 0; }));
    }

    Preferences saved;
    RecordingMessages messages;
    QtFonts fonts;
};

TEST_F(BigTextFontsTest, AnHIsMadeOfHsAndAsTallAsTheFontsLine) {
    const Page page = Render("H");
    // A single line of text makes a page exactly as tall as the font's line.
    EXPECT_EQ(page.height, fonts.Metrics(FontRequest{"Arial", 24, false, false}).height);
    EXPECT_EQ(Cells(page), (std::set<uint8_t>{0, 'H'}));
    // Two stems and a bar: more than a stem's worth, less than a filled box.
    EXPECT_GT(Inked(page), 40u);
    EXPECT_LT(Inked(page), 17u * 18u);
}

TEST_F(BigTextFontsTest, ManualModeUsesTheDrawCharacterOnly) {
    EXPECT_EQ(Cells(Render("Hi", "Arial", false, false, 74, '#')), (std::set<uint8_t>{0, '#'}));
    EXPECT_EQ(Cells(Render("Hi")), (std::set<uint8_t>{0, 'H', 'i'}));
}

TEST_F(BigTextFontsTest, BoldIsWiderThanRegular) {
    // The first comparison shows wider letters, the second heavier ones.
    EXPECT_GT(InkedWidth(Render("mmmm", "Arial", true)), InkedWidth(Render("mmmm")));
    EXPECT_GT(Inked(Render("HHHH", "Arial", true)), Inked(Render("HHHH")));
}

TEST_F(BigTextFontsTest, ItalicChangesTheShapes) {
    EXPECT_NE(Render("H").data, Render("H", "Arial", false, true).data);
}

TEST_F(BigTextFontsTest, AFaceThatIsNotInstalledIsDrawnInTheEnginesSubstitute) {
    const Page page = Render("H", "No Such Face Anywhere");
    EXPECT_GT(Inked(page), 20u);
    // The substitution is silent: the user gets no message about the missing face.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BigTextFontsTest, EveryByteCodeRendersWithAndWithoutNonAscii) {
    std::string text;
    // Code 0 is left out; the remaining 255 codes, control characters included, go into one text.
    for (int code = 1; code < 256; ++code) text += static_cast<char>(code);
    for (uint8_t allow : {uint8_t{0}, uint8_t{1}}) {
        preferences.allowNonASCII = allow;
        const Page page = Render(text);
        EXPECT_GT(page.height, 0);
        if (!allow) {
            // With non-ASCII characters not allowed, no cell may hold a code of 128 or more, even
            // for letters whose own code is above that.
            for (uint8_t cell : page.data) EXPECT_LT(cell, 128);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The port composes lines from glyphs it drew once; the pixels must be those of Qt drawing the
// characters one after another at their advances.
TEST_F(BigTextFontsTest, ComposedLinesMatchQtsDrawingCharacterByCharacter) {
    const std::string text = "Typloom, \xE9t\xE9 {fjord} W@y!";
    for (bool italic : {false, true}) {
        const FontRequest request{"Arial", 30, false, italic};
        const QFont font = QtFonts::MakeFont(request);
        const QFontMetrics metrics(font);
        // The ten extra rows leave five above the line, which starts at row 5, and five below it,
        // so strokes just outside the line's height are compared too.
        const int width = 400, height = metrics.height() + 10;

        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Without smoothing a pixel is either ink or paper, which is what a one-bit comparison
        // needs.
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Must equal the x given to DrawLine below, or the two drawings would be shifted against
        // each other.
        int penX = 3;
        for (char c : text) {
            const QChar character = GlyphCharacter(static_cast<uint8_t>(c));
            // drawText places the baseline and DrawLine the top of the line, hence the ascent
            // added to the same 5.
            if (!character.isNull() && character != u' ')
                painter.drawText(QPoint(penX, 5 + metrics.ascent()), character);
            // A code without a character draws nothing but still moves the pen by the width of a
            // space.
            penX += metrics.horizontalAdvance(character.isNull() ? QChar(u' ') : character);
        }
        painter.end();

        Offscreen raster;
        ASSERT_EQ(MyCreateOffscreen(raster, width, height, 1), 0u);
        ASSERT_EQ(fonts.DrawLine(raster, 3, 5, request,
                                 reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                  0u);
        int differ = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differ +=
                    (qGray(image.pixel(x, y)) < 128) != (OffscreenGetPixel(raster, x, y) != 0);
        EXPECT_EQ(differ, 0) << "italic " << italic;
    }
}

} // namespace
