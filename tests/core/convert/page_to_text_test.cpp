/*
 * Checks how a page of character cells becomes text or a clipboard record. Filing writes the page
 * whole, while mail trims it to the drawing and sets the message prefix above it, wrapped and
 * centred to the drawing's width. The prefix lives in the global preferences, so the fixture
 * resets them around each of its tests. The text tests mostly go through one helper that checks
 * size and terminator, and the mail tests then split the result into lines.
 */
#include "convert/text.h"

#include "page_text.h"
#include "prefs/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

class PageToTextTest : public testing::Test {
protected:
    // The preferences are global: without a reset on both sides, a prefix set by one test would
    // reach the next.
    void SetUp() override { preferences = Preferences{}; }
    void TearDown() override { preferences = Preferences{}; }

    // The prefix must fit the 256-byte array, as nothing here checks its length. The fill leaves a
    // terminating 0 after anything up to 255 bytes.
    static void SetPrefix(const std::string& prefix) {
        preferences.messagePrefix.fill(0);
        std::memcpy(preferences.messagePrefix.data(), prefix.data(), prefix.size());
    }

    // The text without its terminating 0, after checking the buffer holds exactly one more byte.
    static std::string Text(const Page& page, bool filing) {
        std::vector<uint8_t> text;
        // Starts at an unlikely size, so a call that leaves it unset fails the comparison below.
        uint32_t dataSize = 12345;
        EXPECT_EQ(PageToText(text, dataSize, page, filing, MessagePrefix()), 0u);
        EXPECT_EQ(text.size(), size_t{dataSize} + 1);
        if (text.empty()) return {};
        EXPECT_EQ(text.back(), 0);
        return std::string(text.begin(), text.end() - 1);
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t start = 0;
        // Each piece starts two bytes after the last break. For "a\r\nb\r\n" start goes 0, 3, 6
        // and ends at the size; a tail without a break would leave it short.
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
        return lines;
    }
};

TEST_F(PageToTextTest, FilingWritesEveryRowWholeWithEmptyCellsAsSpaces) {
    Page page = PageFromRows({"a..", "..."});
    EXPECT_EQ(Text(page, true), "a  \r\n   \r\n");
}

TEST_F(PageToTextTest, FilingKeepsTrailingBlanksAndTheCellsAsTheyAre) {
    Page page = PageFromRows({" x\t.", "....", "...."});
    page.At(3, 0) = 0xE9;
    EXPECT_EQ(Text(page, true), " x\t\xE9\r\n    \r\n    \r\n");
}

TEST_F(PageToTextTest, FilingRowsOfEveryWidthAroundTheCopyChunks) {
    // The widths sit just below, at and just above 32 and 64, where a copy in blocks would lose or
    // repeat a cell.
    for (int width : {1, 31, 32, 33, 64, 65, 100, 500}) {
        Page page;
        ASSERT_EQ(PageNew(page, static_cast<int16_t>(width), 2), 0u);
        std::string expected;
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < width; ++col) {
                // As 7 leaves 1 when divided by 3, the empty cells fall at columns 0, 3, 6 in row
                // 0 and at 2, 5, 8 in row 1, so a row read from the wrong place shows.
                const uint8_t cell =
                    (col * 7 + row) % 3 == 0 ? 0 : static_cast<uint8_t>('a' + col % 26);
                page.At(col, row) = cell;
                expected += cell == 0 ? ' ' : static_cast<char>(cell);
            }
            expected += "\r\n";
        }
        EXPECT_EQ(Text(page, true), expected) << width;
    }
}

TEST_F(PageToTextTest, FilingAnEmptyPageGivesAnEmptyText) {
    Page page;
    ASSERT_EQ(PageNew(page, 0, 0), 0u);
    EXPECT_EQ(Text(page, true), "");
    // A row without cells still gets its line break, so three rows of width 0 give three breaks.
    ASSERT_EQ(PageNew(page, 0, 3), 0u);
    EXPECT_EQ(Text(page, true), "\r\n\r\n\r\n");
}

TEST_F(PageToTextTest, MailTrimsTheDrawingAndCentresThePrefixOverIt) {
    Page page;
    ASSERT_EQ(PageNew(page, 40, 20), 0u);
    // The drawing is trimmed on the right and below only: X at column 4, row 1 leaves 5 columns by
    // 2 rows. "Hi you" does not fit in 5, so it wraps, and each part is centred with a shift of 1.
    // A separating line follows, then the blank row 0 and the row with X.
    page.At(4, 1) = 'X';
    SetPrefix("Hi you");
    EXPECT_EQ(Lines(Text(page, false)),
              (std::vector<std::string>{" Hi  ", " you ", "     ", "     ", "    X"}));
}

TEST_F(PageToTextTest, MailWrapsTheDefaultPrefixAtTheDrawingsWidth) {
    Page page;
    ASSERT_EQ(PageNew(page, 40, 20), 0u);
    page.At(4, 1) = 'X';
    const std::string prefix = preferences.messagePrefix.data();
    Page prefixPage;
    // The expected lines come from the same wrapping routine at width 5, so the test does not
    // depend on the wording of the default prefix.
    ASSERT_EQ(TextToPage(prefixPage, 5, 0, justCentre,
                         reinterpret_cast<const uint8_t*>(prefix.data()),
                         static_cast<uint32_t>(prefix.size())),
              0u);

    std::vector<std::string> lines = Lines(Text(page, false));
    // The three extra lines are the separator, the blank row 0 and the row with X.
    ASSERT_EQ(lines.size(), static_cast<size_t>(prefixPage.height) + 3);
    for (int row = 0; row < prefixPage.height; ++row) {
        std::string expected;
        for (int col = 0; col < 5; ++col) {
            const uint8_t cell = prefixPage.At(col, row);
            expected += cell == 0 ? ' ' : static_cast<char>(cell);
        }
        EXPECT_EQ(lines[row], expected);
    }
    EXPECT_EQ(lines[prefixPage.height], "     ");
    EXPECT_EQ(lines[prefixPage.height + 1], "     ");
    EXPECT_EQ(lines[prefixPage.height + 2], "    X");
}

TEST_F(PageToTextTest, MailWithAnEmptyPrefixStartsWithTwoLinesOfSpaces) {
    SetPrefix("");
    Page page = PageFromRows({"ab.", "...", "c.."});
    // The empty prefix still takes one line, and the separator is the second. The third column
    // holds nothing and is cut off.
    EXPECT_EQ(Text(page, false), "  \r\n  \r\nab\r\n  \r\nc \r\n");
}

TEST_F(PageToTextTest, MailOfAWhollyBlankPageKeepsItsFullSize) {
    SetPrefix("");
    // A space counts as blank just like an empty cell. With nothing to trim to, all 3 x 2 cells
    // stay.
    Page page = PageFromRows({". .", "..."});
    EXPECT_EQ(Lines(Text(page, false)), (std::vector<std::string>{"   ", "   ", "   ", "   "}));
}

TEST_F(PageToTextTest, MailNeverReadsPastAnUnterminatedPrefix) {
    // Fills the array to its last byte, leaving no 0 to stop at, so the reader has to stop at the
    // array's size.
    preferences.messagePrefix.fill('p');
    Page page = PageFromRows({"abcdefghij"});
    std::vector<std::string> lines = Lines(Text(page, false));
    // 256 bytes at 10 columns: 25 full lines and one of 6.
    ASSERT_EQ(lines.size(), 26u + 2u);
    size_t letters = 0;
    for (size_t i = 0; i < 26; ++i) letters += std::count(lines[i].begin(), lines[i].end(), 'p');
    EXPECT_EQ(letters, 256u);
    EXPECT_EQ(lines.back(), "abcdefghij");
}

TEST_F(PageToTextTest, ReplacesWhatTheBufferHeld) {
    std::vector<uint8_t> text(100, 'z');
    uint32_t dataSize = 0;
    Page page = PageFromRows({"a"});
    ASSERT_EQ(PageToText(text, dataSize, page, true), 0u);
    // The size leaves out the terminating 0: three bytes of text in a buffer of four.
    EXPECT_EQ(dataSize, 3u);
    EXPECT_EQ(text, (std::vector<uint8_t>{'a', '\r', '\n', 0}));
}

TEST(PageToClip, RecordIsLittleEndianSizesThenTheCells) {
    Page page = PageFromRows({"xy"});
    std::vector<uint8_t> record;
    uint32_t dataSize = 0;
    ASSERT_EQ(PageToClip(record, dataSize, page), 0u);
    EXPECT_EQ(dataSize, 6u);
    // Width and height take two bytes each, and unlike the text the record has no terminating 0.
    EXPECT_EQ(record, (std::vector<uint8_t>{0x02, 0x00, 0x01, 0x00, 0x78, 0x79}));
}

TEST(PageToClip, EmptyCellsAreKeptAndWideSizesUseBothBytes) {
    Page page;
    ASSERT_EQ(PageNew(page, 300, 2), 0u);
    page.At(299, 1) = 'q';
    std::vector<uint8_t> record;
    uint32_t dataSize = 0;
    ASSERT_EQ(PageToClip(record, dataSize, page), 0u);
    ASSERT_EQ(dataSize, 604u);
    ASSERT_EQ(record.size(), 604u);
    // 300 is 0x012C, stored as 2C 01. The 600 cells and 4 bytes of sizes make 604, and all cells
    // but the last are 0.
    EXPECT_EQ(record[0], 0x2C);
    EXPECT_EQ(record[1], 0x01);
    EXPECT_EQ(record[2], 0x02);
    EXPECT_EQ(record[3], 0x00);
    EXPECT_EQ(std::count(record.begin() + 4, record.end(), 0), 599);
    EXPECT_EQ(record.back(), 'q');
}

TEST(PageToClip, EmptyPageIsJustItsSizes) {
    Page page;
    ASSERT_EQ(PageNew(page, 7, 0), 0u);
    std::vector<uint8_t> record;
    uint32_t dataSize = 0;
    ASSERT_EQ(PageToClip(record, dataSize, page), 0u);
    // The width of 7 is kept even though there are no rows.
    EXPECT_EQ(record, (std::vector<uint8_t>{7, 0, 0, 0}));
}

} // namespace
