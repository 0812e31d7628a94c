// Big Text rendering through a fonts double whose glyphs are known bitmaps: every cell of the
// expected pages follows from the glyphs, the advances and the rules for breaking lines.
#include "convert/text.h"
#include "fake_fonts.h"
#include "page_text.h"
#include "prefs/preferences.h"
#include "recording_messages.h"
#include "tools/text/big_text_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Renders short texts with BigTextToPage and compares whole pages, row by row, with glyphs small
// enough to work out by hand. SetUp gives the fonts double its metrics, advances and bitmaps; a
// test may change them before it calls Render, which returns the page as rows where '.' is an
// empty cell. Most widths follow from an advance of 4 pixels, with one pixel for one column.
// Preferences are global, so they are saved before a test and put back after it.
class BigTextPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = preferences;
        // Tests start with folding on; those about non-ASCII letters switch it off themselves.
        preferences.allowNonASCII = 0;
        fonts.metrics = FontMetrics{3, 4, 4, 2};
        // Applies to all codes, so a space or a control code moves the text on by 4 pixels
        // although it has no glyph.
        fonts.advances.fill(4);
        // Letters are 3 x 3 boxes in a 4-pixel advance; "i" is a thin bar.
        for (int code = 'a'; code <= 'z'; ++code) fonts.glyphs[code] = {"###", "#.#", "###"};
        fonts.glyphs['H'] = {"#.#", "###", "#.#"};
        // Has to follow the loop, which has already given "i" and "e" the box.
        fonts.glyphs['i'] = {"#", ".", "#"};
        fonts.advances['i'] = 2;
        fonts.glyphs['e'] = {"###", "##.", "###"};
        fonts.glyphs[233] = {"#.#", "##.", "###"}; // é, a shape of its own
    }
    void TearDown() override { preferences = saved; }

    // A character of 0 lets letters be drawn with themselves; any other value fills their pixels
    // instead. The size check catches a page whose cells do not match its width and height.
    Rows Render(const std::string& text, int16_t width, int justify = justLeft,
                uint8_t character = 0) {
        Page page;
        EXPECT_EQ(BigTextToPage(page, width, justify, "Face", 12, false, false,
                                reinterpret_cast<const uint8_t*>(text.data()),
                                static_cast<uint32_t>(text.size()), character),
                  0u);
        EXPECT_EQ(page.data.size(), static_cast<size_t>(page.width) * page.height);
        return PageRows(page);
    }

    Preferences saved;
    FakeFonts fonts;
    RecordingMessages messages;
};

// No text still makes a line, so the page is never without rows: 3 rows of 10 empty cells, and no
// message.
TEST_F(BigTextPageTest, EmptyTextIsOneEmptyLineOfTheFontsHeight) {
    EXPECT_EQ(Render("", 10), Rows(3, ".........."));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BigTextPageTest, LettersAreMadeOfThemselvesOrOfTheDrawCharacter) {
    // H takes columns 0 to 3 and i starts at 4; together they advance 6 pixels, which leaves the
    // last two of 8 columns empty.
    EXPECT_EQ(Render("Hi", 8), (Rows{"H.H.i...", "HHH.....", "H.H.i..."}));
    EXPECT_EQ(Render("Hi", 8, justLeft, '#'), (Rows{"#.#.#...", "###.....", "#.#.#..."}));
}

TEST_F(BigTextPageTest, SpacesLeaveTheirCellsEmpty) {
    // Three advances of 4 make exactly 12, and a line as wide as the rectangle still fits.
    EXPECT_EQ(Render("a b", 12), (Rows{"aaa.....bbb.", "a.a.....b.b.", "aaa.....bbb."}));
}

// The space at the break is not drawn on the next line, so "cd" starts in column 0.
TEST_F(BigTextPageTest, LinesBreakBeforeTheWordThatPassesTheWidth) {
    // "ab" and "cd" are 8 pixels each, the space 4: "ab c" would need 16 of 14.
    EXPECT_EQ(Render("ab cd", 14), (Rows{"aaa.bbb.......", "a.a.b.b.......", "aaa.bbb.......",
                                         "ccc.ddd.......", "c.c.d.d.......", "ccc.ddd......."}));
}

TEST_F(BigTextPageTest, AWordWiderThanTheRectangleIsCutAtTheFirstByteThatDoesNotFit) {
    // "ab" takes 8 of 9 pixels and "c" would make it 12, so the cut falls before "c".
    EXPECT_EQ(Render("abc", 9),
              (Rows{"aaa.bbb..", "a.a.b.b..", "aaa.bbb..", "ccc......", "c.c......", "ccc......"}));
}

// A line takes at least one letter even when that letter does not fit: 4 pixels in 2 columns.
// Otherwise breaking would never get past it.
TEST_F(BigTextPageTest, ALetterWiderThanTheRectangleStaysOnItsLineCutAtTheRightEdge) {
    EXPECT_EQ(Render("ab", 2), (Rows{"aa", "a.", "aa", "bb", "b.", "bb"}));
}

TEST_F(BigTextPageTest, CarriageReturnsBreakLinesAndAFinalOneLeavesAnEmptyLine) {
    // CR LF counts as one break, not two, so "b" follows directly under "a".
    EXPECT_EQ(Render("a\r\nb", 4), (Rows{"aaa.", "a.a.", "aaa.", "bbb.", "b.b.", "bbb."}));
    EXPECT_EQ(Render("a\r\n", 4), (Rows{"aaa.", "a.a.", "aaa.", "....", "....", "...."}));
    // A lone carriage return breaks too; a lone line feed is a letter without pixels.
    EXPECT_EQ(Render("a\rb", 4).size(), 6u);
    // One line of 3 rows: the line feed takes its advance of 4, which fills the 12 columns
    // exactly.
    EXPECT_EQ(Render("a\nb", 12).size(), 3u);
}

TEST_F(BigTextPageTest, JustificationIndentsByTheLinesAdvanceWidth) {
    // Centring halves the spare width and rounds down, so 5 gives an indent of 2. justJustify and
    // the unknown value 7 both come out as left.
    struct Case {
        int justify;
        std::string firstRow;
    };
    // "aaa" is 12 pixels wide in a 17-column rectangle: 5 spare.
    for (const Case& c :
         {Case{justLeft, "aaa.aaa.aaa......"}, Case{justCentre, "..aaa.aaa.aaa...."},
          Case{justRight, ".....aaa.aaa.aaa."}, Case{justJustify, "aaa.aaa.aaa......"},
          Case{7, "aaa.aaa.aaa......"}}) {
        const Rows rows = Render("aaa", 17, c.justify);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], c.firstRow) << "justify " << c.justify;
    }
}

TEST_F(BigTextPageTest, CentredTextThirtyPixelsWideInFortyColumnsStartsAtColumnFive) {
    // Three advances of 10 leave 10 of 40 columns: half of that is 5 when centred, all of it when
    // right-justified. The glyph has a single row, so row 0 is enough to look at.
    fonts.advances['a'] = 10;
    fonts.glyphs['a'] = {"##########"};
    EXPECT_EQ(Render("aaa", 40, justCentre)[0].find('a'), 5u);
    EXPECT_EQ(Render("aaa", 40, justRight)[0].find('a'), 10u);
}

TEST_F(BigTextPageTest, TrailingSpacesDoNotCountInTheIndent) {
    EXPECT_EQ(Render("a   ", 8, justRight)[0], "....aaa.");
}

TEST_F(BigTextPageTest, ALetterWiderThanACentredLineLosesItsColumnsLeftOfThePage) {
    fonts.advances['w'] = 8;
    // The middle row has pixels only in columns 0 and 5. The first is lost to the indent and the
    // second lies outside the raster, so that row comes out empty.
    fonts.glyphs['w'] = {"#######.", "#.....#.", "#######."};
    // The raster is the rectangle's 4 pixels wide. Centred, the indent is -2: pixels 2 and 3
    // land in columns 0 and 1. Right-justified, the indent is -4 and every column is lost.
    EXPECT_EQ(Render("w", 4, justCentre), (Rows{"ww..", "....", "ww.."}));
    EXPECT_EQ(Render("w", 4, justRight), (Rows{"....", "....", "...."}));
}

TEST_F(BigTextPageTest, PixelsPastALettersAdvanceTakeTheNextLettersCharacter) {
    // An italic-like "a" reaching two pixels into its neighbour's advance.
    fonts.glyphs['a'] = {"..####", ".####.", "####.."};
    // A cell takes the letter whose advance covers its column. Columns 4 and 5 of the top row are
    // reached by both glyphs and belong to "b", which starts at 4.
    EXPECT_EQ(Render("ab", 10), (Rows{"..aabbb...", ".aaab.b...", "aaaabbb..."}));
    // Past the last letter's advance nothing is examined.
    EXPECT_EQ(Render("a", 10), (Rows{"..aa......", ".aaa......", "aaaa......"}));
}

TEST_F(BigTextPageTest, NonAsciiLettersKeepTheirShapeButTheirCellsAreFoldedUnlessAllowed) {
    const std::string text = "\xE9";
    // The top row "e.e." shows that the glyph of code 233 was drawn, since the one for "e" would
    // give "eee.". Folding changes the character in the cells, not the shape.
    EXPECT_EQ(Render(text, 4), (Rows{"e.e.", "ee..", "eee."}));
    preferences.allowNonASCII = 1;
    EXPECT_EQ(Render(text, 4), (Rows{"\xE9.\xE9.", "\xE9\xE9..", "\xE9\xE9\xE9."}));
}

// The drawing character goes through the same folding as the letters of the text: 0xE9 becomes "e"
// unless the preference allows it.
TEST_F(BigTextPageTest, AManualCharacterIsFoldedUnlessNonAsciiIsAllowed) {
    EXPECT_EQ(Render("a", 4, justLeft, 0xE9)[0], "eee.");
    preferences.allowNonASCII = 1;
    EXPECT_EQ(Render("a", 4, justLeft, 0xE9)[0], "\xE9\xE9\xE9.");
}

TEST_F(BigTextPageTest, TheFontIsAskedForByFaceSizeAndStyle) {
    Page page;
    const uint8_t text[] = {'a'};
    ASSERT_EQ(BigTextToPage(page, 10, justLeft, "Some Face", 24, true, true, text, 1, 0), 0u);
    // Without this the loop would pass when no font was asked for at all.
    ASSERT_FALSE(fonts.requests.empty());
    for (const FontRequest& request : fonts.requests)
        EXPECT_EQ(request, (FontRequest{"Some Face", 24, true, true}));
}

TEST_F(BigTextPageTest, SizesOutsideTheOptionsRangeAreDrawnAtTheNearerEnd) {
    Page page;
    const uint8_t text[] = {'a'};
    // The expectation knows only the two ends of the range, so a size added here has to lie
    // outside it.
    for (int32_t size : {-5, 0, 3, 128, 100000}) {
        // Makes sure that the request looked at below comes from this size.
        fonts.requests.clear();
        ASSERT_EQ(BigTextToPage(page, 10, justLeft, "F", size, false, false, text, 1, 0), 0u);
        ASSERT_FALSE(fonts.requests.empty());
        EXPECT_EQ(fonts.requests.back().pixelSize,
                  size < bigTextMinSize ? bigTextMinSize : bigTextMaxSize);
    }
}

TEST_F(BigTextPageTest, WiderAdvancesWrapSooner) {
    // What bold does to a real font: the same text in wider letters takes more lines.
    const size_t regular = Render("ab ab ab", 20).size();
    fonts.advances.fill(6);
    EXPECT_GT(Render("ab ab ab", 20).size(), regular);
}

TEST_F(BigTextPageTest, AMegabyteOfTextStopsAtTheLargestPageHeight) {
    // 18 letters fit in 74 columns, so the text would need 58255 lines, far more rows than an
    // int16_t height can count.
    const std::string text(1 << 20, 'a');
    Page page;
    ASSERT_EQ(BigTextToPage(page, 74, justLeft, "F", 12, false, false,
                            reinterpret_cast<const uint8_t*>(text.data()),
                            static_cast<uint32_t>(text.size()), 0),
              0u);
    // Only whole lines are kept: 32767 / 3 is 10922 lines, or 32766 rows. The next check finds a
    // letter at the top of the last line, so the page is filled to its end.
    EXPECT_EQ(page.height, INT16_MAX / 3 * 3);
    EXPECT_EQ(page.At(0, page.height - 3), 'a');
}

TEST_F(BigTextPageTest, EveryByteCodeRendersWithoutTrouble) {
    std::string text;
    // Starts at 1, so a 0 byte is not covered here.
    for (int code = 1; code < 256; ++code) text += static_cast<char>(code);
    for (uint8_t allow : {uint8_t{0}, uint8_t{1}}) {
        preferences.allowNonASCII = allow;
        const Rows rows = Render(text, 40);
        EXPECT_EQ(rows.size() % 3, 0u);
        EXPECT_GT(rows.size(), 3u);
    }
}

TEST_F(BigTextPageTest, TextDrawnFromAnyLineEndBreaksTheRestTheSameWay) {
    fonts.advances['i'] = 2;
    // Mixes the kinds of break: at spaces, inside words wider than 14 pixels, at CR LF, and at a
    // lone carriage return followed by CR LF, which leaves an empty line.
    const std::string text = "ab iii abcdefgh a\r\nbb  cc dd\r\r\niiiiiiiiiii x";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    std::vector<uint32_t> ends;
    int32_t lineHeight = 0;
    ASSERT_EQ(BigTextLineEnds(ends, lineHeight, 14, "F", 12, false, false, bytes,
                              static_cast<uint32_t>(text.size())),
              0u);
    EXPECT_EQ(lineHeight, 3);
    ASSERT_GT(ends.size(), 5u);
    // The ends are byte offsets into the text, and the last one is its size. An end is also where
    // the next line starts, which the loop below uses.
    EXPECT_EQ(ends.back(), text.size());
    const Rows whole = Render(text, 14);
    ASSERT_EQ(whole.size(), ends.size() * 3);
    for (size_t line = 0; line + 1 < ends.size(); ++line) {
        const Rows rest = Render(text.substr(ends[line]), 14);
        EXPECT_EQ(rest, Rows(whole.begin() + static_cast<long>(3 * (line + 1)), whole.end()))
            << "from line " << line + 1;
    }
}

TEST_F(BigTextPageTest, FailuresAreReportedOnceAndLeaveNoPage) {
    Page page;
    const uint8_t text[] = {'a'};
    // With no fonts to ask, the call has to return an error, leave the page without cells and show
    // one message, not one for each step that fails.
    SetFontsPort(nullptr);
    EXPECT_NE(BigTextToPage(page, 10, justLeft, "F", 12, false, false, text, 1, 0), 0u);
    EXPECT_TRUE(page.data.empty());
    EXPECT_EQ(messages.shown.size(), 1u);
    SetFontsPort(&fonts);
}

} // namespace
