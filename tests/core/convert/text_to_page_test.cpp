/*
 * Wraps short byte texts into pages of character cells and compares the rows, drawn as strings,
 * with rows written out by hand. A table of cases runs through one parameterised test and covers
 * breaking, cutting, height limits and justification. The separate tests take what a table row
 * can't hold: texts too long to write out, a range of widths, a failing call and a page that
 * already held something.
 */
#include "convert/text.h"

#include "page_text.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The check is an EXPECT because ASSERT macros work only in functions returning void; after a
// failure the caller still gets the page. Width and height are cut to 16 bits here, but justify
// passes unchanged, so bits above its low byte reach TextToPage.
Page Wrapped(const std::string& text, int width, int height, int justify) {
    Page page;
    Error error = TextToPage(page, static_cast<int16_t>(width), static_cast<int16_t>(height),
                             justify, reinterpret_cast<const uint8_t*>(text.data()),
                             static_cast<uint32_t>(text.size()));
    EXPECT_EQ(error, 0u);
    return page;
}

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    int height;
    int justify;
    std::vector<std::string> rows; // '.' is an empty cell
};

class TextToPageCases : public testing::TestWithParam<WrapCase> {};

TEST_P(TextToPageCases, Rows) {
    const WrapCase& c = GetParam();
    Page page = Wrapped(c.text, c.width, c.height, c.justify);
    EXPECT_EQ(page.width, c.width);
    EXPECT_EQ(PageRows(page), c.rows) << PagePicture(page);
}

// Justified rows share out the spare cells with a running sum. "aa bb cc" has 8 characters in a
// width of 11, so 3 spare cells for 2 gaps: the first gap brings the sum to 3, which pays for one
// extra space and leaves 1; the second brings it to 4, which pays for two. With leading spaces, "
// ab cd" has 1 spare cell for 3 gaps, and the sum reaches 3 only at the last one.
const WrapCase wrapCases[] = {
    {"BreaksBeforeTheWordThatWouldPassTheWidth",
     "hello world again",
     10,
     0,
     justLeft,
     {"hello.....", "world.....", "again....."}},
    {"WordLongerThanTheWidthIsCutIntoWidthPieces",
     "abcdefghijklmnopqrstuvwxy",
     10,
     0,
     justLeft,
     {"abcdefghij", "klmnopqrst", "uvwxy....."}},
    {"WordFillingTheLineExactlyStaysOnIt", "abcd efgh", 4, 0, justLeft, {"abcd", "efgh"}},
    {"EmptyParagraphIsAnEmptyRow", "ab\r\n\r\ncd", 4, 0, justLeft, {"ab..", "....", "cd.."}},
    {"TrailingBreakGivesAnEmptyLastRow", "ab\r\n", 4, 0, justLeft, {"ab..", "...."}},
    {"LoneCarriageReturnBreaks", "a\rb", 3, 0, justLeft, {"a..", "b.."}},
    {"LoneLineFeedIsAnOrdinaryByte", "a\nb", 4, 0, justLeft, {"a\nb."}},
    {"TabIsAnOrdinaryByte", "a\tb", 4, 0, justLeft, {"a\tb."}},
    {"EmptyTextIsOneEmptyRow", "", 5, 0, justLeft, {"....."}},
    {"SpacesPastTheWidthAreCut", "ab      cd", 4, 0, justLeft, {"ab..", "cd.."}},
    {"SpacesInsideALineAreKept", "a  b", 5, 0, justLeft, {"a  b."}},
    {"HeightLimitDropsTheRest", "a\rb\rc\rd", 3, 2, justLeft, {"a..", "b.."}},
    {"HeightLimitReachedByWrapping", "aa bb cc", 2, 2, justLeft, {"aa", "bb"}},
    {"NegativeHeightIsNoLimit", "a\rb\rc", 2, -4, justLeft, {"a.", "b.", "c."}},
    {"CentreShiftsByHalfTheSpare", "abc", 10, 0, justCentre, {"...abc...."}},
    {"CentreRoundsTheShiftDown", "abcd", 7, 0, justCentre, {".abcd.."}},
    {"RightShiftsByTheSpare", "hello world", 8, 0, justRight, {"...hello", "...world"}},
    {"JustifySpreadsSpareLaterGapsFirst",
     "aa bb cc ddd",
     11,
     0,
     justJustify,
     {"aa  bb   cc", "ddd........"}},
    {"JustifyCountsLeadingSpacesAsGaps",
     "  ab cd efgh",
     8,
     0,
     justJustify,
     {"  ab  cd", "efgh...."}},
    {"JustifyLeavesHardBrokenLinesLeft",
     "aa bb\r\ncc dd ee",
     7,
     0,
     justJustify,
     {"aa bb..", "cc   dd", "ee....."}},
    {"JustifyLeavesLinesWithoutSpacesLeft",
     "abc defghijk",
     8,
     0,
     justJustify,
     {"abc.....", "defghijk"}},
    {"OnlyTheLowByteOfTheJustificationCounts", "abc", 5, 0, 0x100 | justCentre, {".abc."}},
    {"UnknownJustificationIsLeft", "abc", 5, 0, 7, {"abc.."}},
};

INSTANTIATE_TEST_SUITE_P(Wrap, TextToPageCases, testing::ValuesIn(wrapCases),
                         [](const testing::TestParamInfo<WrapCase>& info) {
                             // googletest accepts only unique names made of letters, digits and
                             // underscores, so a new case needs a name that keeps to that.
                             return std::string(info.param.name);
                         });

TEST(TextToPage, JustifiedRowsFillTheWidthExactly) {
    const std::string text = "a b c d e f g h i j k l m n o p q r s t u v w x y z end";
    for (int width = 5; width <= 30; ++width) {
        Page page = Wrapped(text, width, 0, justJustify);
        std::vector<std::string> rows = PageRows(page);
        // The last row is left out because it stays left-aligned. The 55 characters give at least
        // two rows even at width 30, so the loop always checks something.
        for (size_t r = 0; r + 1 < rows.size(); ++r) {
            EXPECT_NE(rows[r].back(), '.') << "width " << width << "\n" << PagePicture(page);
            EXPECT_NE(rows[r].front(), ' ') << "width " << width;
        }
    }
}

TEST(TextToPage, WithoutHeightLongTextsStopAtTheLargestRowCount) {
    // Every line is one letter and a break: more lines than 16 bits count.
    std::string text;
    // Line n holds the letter n % 26, which lets the check below tell that the last row kept is
    // really line maxTextLines - 1.
    for (int i = 0; i < 40000; ++i) text += static_cast<char>('a' + i % 26), text += '\r';
    Page page = Wrapped(text, 3, 0, justLeft);
    ASSERT_EQ(page.height, maxTextLines);
    ASSERT_EQ(page.data.size(), size_t{3} * maxTextLines);
    EXPECT_EQ(page.At(0, maxTextLines - 1), 'a' + (maxTextLines - 1) % 26);
    EXPECT_EQ(page.At(1, maxTextLines - 1), 0);
}

// At 2 letters a row the text would need 50000 rows. The last row kept must still be filled to its
// second cell, with the rest of the text dropped.
TEST(TextToPage, WithoutHeightWrappedLongTextsStopAtTheLargestRowCount) {
    std::string text(100000, 'x');
    Page page = Wrapped(text, 2, 0, justLeft);
    EXPECT_EQ(page.height, maxTextLines);
    EXPECT_EQ(page.At(1, maxTextLines - 1), 'x');
}

TEST(TextToPage, TextOfOnlyBreaksUnderTheLimitKeepsItsEmptyLastRow) {
    std::string text(5, '\r');
    Page page = Wrapped(text, 1, 0, justLeft);
    EXPECT_EQ(page.height, 5); // the limit is the text's 5 bytes
    // A height of 100 replaces the limit taken from the text's size, so the empty row after the
    // fifth break, cut off above, now appears.
    page = Wrapped(text, 1, 100, justLeft);
    EXPECT_EQ(page.height, 6);
}

// A page holds width times height cells, so there is no data however many rows come out; the test
// leaves their exact number open.
TEST(TextToPage, ZeroWidthMakesRowsWithoutCells) {
    Page page = Wrapped("ab cd", 0, 0, justJustify);
    EXPECT_EQ(page.width, 0);
    EXPECT_GT(page.height, 0);
    EXPECT_TRUE(page.data.empty());
}

TEST(TextToPage, NegativeWidthFailsOnceAndLeavesNoData) {
    RecordingMessages messages;
    Page page;
    // The old cells show that a failing call also clears what the page held before.
    page.data.assign(4, 'x');
    const uint8_t text[] = {'a', 'b'};
    EXPECT_NE(TextToPage(page, -1, 0, justLeft, text, 2), 0u);
    EXPECT_TRUE(page.data.empty());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(TextToPage, ReplacesWhatThePageHeld) {
    // The old page is wider and taller than the result, so leftover cells or a stale size would
    // show up in the rows.
    Page page = PageFromRows({"zzzz", "zzzz", "zzzz"});
    const uint8_t text[] = {'h', 'i'};
    ASSERT_EQ(TextToPage(page, 3, 0, justLeft, text, 2), 0u);
    EXPECT_EQ(PageRows(page), (std::vector<std::string>{"hi."}));
}

} // namespace
