/*
 * Checks that tab-separated text becomes a table fitted to a given width, and that the table is
 * then drawn as a page of cells with or without rules. The usual path is Made, which converts the
 * text and checks the error, followed by Widths for the fitted columns or Drawn for the rows of
 * the page. A rule mode comes in twice, once to set aside room while fitting and again while
 * drawing, and the two need not agree. Drawing also stores where each column starts, so positions
 * are read only after it. In the expected rows a dot stands for a cell without a character.
 */
#include "convert/table.h"

#include "page_text.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The error is checked with EXPECT, so a failed conversion is recorded but the test runs on with
// whatever pointer came back; that is why callers can still assert on the table. maxWidth is
// narrowed to 16 bits on the way in.
std::unique_ptr<Table> Made(const std::string& text, int maxWidth, int ruleMode) {
    Error error = 0;
    auto table =
        TextToTable(error, reinterpret_cast<const uint8_t*>(text.data()),
                    static_cast<uint32_t>(text.size()), static_cast<int16_t>(maxWidth), ruleMode);
    EXPECT_EQ(error, 0u);
    return table;
}

std::vector<int> Widths(const Table& table) {
    std::vector<int> widths;
    for (const TableColumn& column : table.column) widths.push_back(column.width);
    return widths;
}

// The table is taken by non-const reference because TableToPage writes the column positions into
// it.
std::vector<std::string> Drawn(Table& table, int horiMode, int vertMode) {
    Page page;
    EXPECT_EQ(TableToPage(page, table, horiMode, vertMode), 0u);
    return PageRows(page);
}

const std::string nameAge = "Name\tAge\r\nAl\t7\r\n";

TEST(TextToTable, NameAgeWithRoomEnough) {
    auto table = Made(nameAge, 74, allRules);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns, 2);
    EXPECT_EQ(table->rows, 2);
    EXPECT_EQ(table->textSize, nameAge.size());
    EXPECT_EQ(std::string(table->text.begin(), table->text.end()), nameAge);
    // A column's natural width is its longest cell plus one: "Name" gives 4 + 1 = 5 and "Age"
    // gives 3 + 1 = 4. Together with 7 cells of overhead that is 16, well inside 74, so nothing is
    // scaled.
    EXPECT_EQ(Widths(*table), (std::vector<int>{5, 4}));
    for (const TableColumn& column : table->column) EXPECT_EQ(column.justification, justCentre);
    EXPECT_EQ(Drawn(*table, allRules, endTitleRules),
              (std::vector<std::string>{"+-------+------+", "|.Name..|.Age..|", "+-------+------+",
                                        "|..Al...|..7...|", "+-------+------+"}));
    // The left rule takes cell 0 and a blank cell 1, so the first column starts at 2. Its 5 cells
    // end at 6, then blank, rule and blank take 7 to 9, and the second column starts at 10.
    EXPECT_EQ(table->column[0].position, 2);
    EXPECT_EQ(table->column[1].position, 10);
}

TEST(TextToTable, NameAgeInTwelveColumnsNarrowsAndWraps) {
    auto table = Made(nameAge, 12, allRules);
    ASSERT_TRUE(table);
    // Room left is 12 - 7 = 5 against 9 wanted, so the cumulative widths 5, 9 scale to 2, 5.
    EXPECT_EQ(Widths(*table), (std::vector<int>{2, 3}));
    EXPECT_EQ(Drawn(*table, allRules, endTitleRules),
              (std::vector<std::string>{"+----+-----+", "|.Na.|.Age.|", "|.me.|.....|",
                                        "+----+-----+", "|.Al.|..7..|", "+----+-----+"}));
}

// The overhead of three columns with all rules is 10, so 5 - 10 leaves no room at all. One cell is
// the least a column gets, and each four-letter word then wraps into four rows.
TEST(TextToTable, TooNarrowGivesEveryColumnOneCell) {
    auto table = Made("aaaa\tbbbb\tcccc\r\n", 5, allRules);
    ASSERT_TRUE(table);
    EXPECT_EQ(Widths(*table), (std::vector<int>{1, 1, 1}));
    // Drawn all the same, wider than the room it was fitted to.
    EXPECT_EQ(Drawn(*table, noRules, noRules).size(), 4u);
}

// For n columns these come to n - 1, n + 3, n + 5 and 3n + 1. Without rules there is just one
// blank between neighbours; with all rules each column brings two blanks and a rule, and one more
// rule closes the row.
TEST(TextToTable, OverheadOfEachMode) {
    EXPECT_EQ(TableOverhead(4, noRules), 3);
    EXPECT_EQ(TableOverhead(4, endRules), 7);
    EXPECT_EQ(TableOverhead(4, endTitleRules), 9);
    EXPECT_EQ(TableOverhead(4, allRules), 13);
}

TEST(TextToTable, FitUsesTheModeItIsGiven) {
    // 3 columns of natural width 3 (total 9): with no rules the overhead is 2, so 11 is room
    // enough, and with all rules (10) it is not.
    EXPECT_EQ(Widths(*Made("ab\tcd\tef\r\n", 11, noRules)), (std::vector<int>{3, 3, 3}));
    // Here 11 - 10 leaves a single cell for three columns, and the minimum of one each wins over
    // the width asked for.
    EXPECT_EQ(Widths(*Made("ab\tcd\tef\r\n", 11, allRules)), (std::vector<int>{1, 1, 1}));
}

struct RowsCase {
    // Becomes the last part of the test's name through the lambda below, so it must be unique in
    // its list and hold only characters GoogleTest accepts in a name.
    const char* name;
    std::string text;
    int columns, rows;
};

class TableRowsCases : public testing::TestWithParam<RowsCase> {};

TEST_P(TableRowsCases, Counts) {
    auto table = Made(GetParam().text, 74, allRules);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns, GetParam().columns);
    EXPECT_EQ(table->rows, GetParam().rows);
}

// The column count is that of the widest row, one more than its tabs. A row ends at a carriage
// return, with or without a line feed after it; text left over after the last break counts only if
// it holds a tab.
const RowsCase rowsCases[] = {
    {"LastLineWithoutBreakOrTabIsDropped", "a\tb\r\nc", 2, 1},
    {"LastLineWithATabIsARow", "a\tb\r\nc\t", 2, 2},
    {"ShortRowsKeepTheWidest", "a\tb\tc\r\nd\r\n", 3, 2},
    {"LineFeedAfterCarriageReturnBelongsToIt", "a\tb\r\n\r\n", 2, 2},
    {"LoneLineFeedIsNoBreak", "a\nb\tc\r\n", 2, 1},
    {"CarriageReturnAlone", "a\tb\rc\td\r", 2, 2},
    {"Empty", "", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, TableRowsCases, testing::ValuesIn(rowsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableToPage, NoRulesRowOfTwoCells) {
    auto table = Made("a\tb\r\n", 74, noRules);
    EXPECT_EQ(Drawn(*table, noRules, noRules), (std::vector<std::string>{"a..b."}));
}

// Same rule as in the row counts, seen on the page: the trailing "c" appears only once a tab
// follows it, and its missing second cell is then drawn empty.
TEST(TableToPage, DroppedLastLineIsNotDrawn) {
    auto table = Made("a\tb\r\nc", 74, noRules);
    EXPECT_EQ(Drawn(*table, noRules, noRules), (std::vector<std::string>{"a..b."}));
    auto two = Made("a\tb\r\nc\t", 74, noRules);
    EXPECT_EQ(Drawn(*two, noRules, noRules), (std::vector<std::string>{"a..b.", "c...."}));
}

// Three columns of width 2 with two blanks between them make 8 cells, and a row with fewer cells,
// or none, is still drawn at that full width.
TEST(TableToPage, ShortRowAndEmptyRow) {
    auto table = Made("a\tb\tc\r\n\r\nd\r\n", 74, noRules);
    EXPECT_EQ(Drawn(*table, noRules, noRules),
              (std::vector<std::string>{"a..b..c.", "........", "d......."}));
}

TEST(TableToPage, LoneLineFeedIsCopiedIntoTheCell) {
    auto table = Made("a\nb\tc\r\n", 74, noRules);
    Page page;
    ASSERT_EQ(TableToPage(page, *table, noRules, noRules), 0u);
    // "a", line feed, "b" centred in 4 columns: shift 0.
    EXPECT_EQ(page.At(1, 0), '\n');
    EXPECT_EQ(page.At(2, 0), 'b');
}

TEST(TableToPage, CellsWrapAndJustifyInTheirColumn) {
    auto table = Made("one two three\tx\r\n", 74, noRules);
    // Width and justification are changed after fitting, and drawing has to use them as they now
    // stand. "one two" needs 7 cells and the column has 5, so each word gets its own row, and the
    // space at the break does not count when the word is pushed right.
    table->column[0].width = 5;
    table->column[0].justification = justRight;
    table->column[1].justification = justLeft;
    EXPECT_EQ(Drawn(*table, noRules, noRules),
              (std::vector<std::string>{"..one.x.", "..two...", "three..."}));
}

const std::string nine = "a\tb\tc\r\nd\te\tf\r\ng\th\ti\r\n";

struct RulesCase {
    const char* name;
    // horiMode governs the rules met going across a row, drawn as bars between columns; vertMode
    // governs those met going down, drawn as lines between rows.
    int horiMode, vertMode;
    std::vector<std::string> rows;
};

class TableRulesCases : public testing::TestWithParam<RulesCase> {};

TEST_P(TableRulesCases, Drawn) {
    auto table = Made(nine, 74, allRules);
    EXPECT_EQ(Drawn(*table, GetParam().horiMode, GetParam().vertMode), GetParam().rows);
}

// All cells are one letter, so the three columns are 2 wide and only the rules differ. Title rules
// set off the first column or the first row besides the ends, and mode values outside the known
// ones draw like allRules.
const RulesCase rulesCases[] = {
    {"NoneNone", noRules, noRules, {"a..b..c.", "d..e..f.", "g..h..i."}},
    {"EndsAcross", endRules, noRules, {"|.a..b..c..|", "|.d..e..f..|", "|.g..h..i..|"}},
    {"TitleAcross", endTitleRules, noRules, {"|.a..|.b..c..|", "|.d..|.e..f..|", "|.g..|.h..i..|"}},
    {"AllAcross", allRules, noRules, {"|.a..|.b..|.c..|", "|.d..|.e..|.f..|", "|.g..|.h..|.i..|"}},
    {"EndsDown", noRules, endRules, {"--------", "a..b..c.", "d..e..f.", "g..h..i.", "--------"}},
    {"TitleDown",
     noRules,
     endTitleRules,
     {"--------", "a..b..c.", "--------", "d..e..f.", "g..h..i.", "--------"}},
    {"AllDown",
     noRules,
     allRules,
     {"--------", "a..b..c.", "--------", "d..e..f.", "--------", "g..h..i.", "--------"}},
    {"AllBoth",
     allRules,
     allRules,
     {"+----+----+----+", "|.a..|.b..|.c..|", "+----+----+----+", "|.d..|.e..|.f..|",
      "+----+----+----+", "|.g..|.h..|.i..|", "+----+----+----+"}},
    {"TitleBoth",
     endTitleRules,
     endTitleRules,
     {"+----+-------+", "|.a..|.b..c..|", "+----+-------+", "|.d..|.e..f..|", "|.g..|.h..i..|",
      "+----+-------+"}},
    {"UnknownModesAreAll",
     9,
     200,
     {"+----+----+----+", "|.a..|.b..|.c..|", "+----+----+----+", "|.d..|.e..|.f..|",
      "+----+----+----+", "|.g..|.h..|.i..|", "+----+----+----+"}},
};

INSTANTIATE_TEST_SUITE_P(Table, TableRulesCases, testing::ValuesIn(rulesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableToPage, SingleColumnWithTitleRules) {
    auto table = Made("ab\r\n", 74, endTitleRules);
    // Two cells narrower than the overhead: the rule after the first column is the right end.
    EXPECT_EQ(Drawn(*table, endTitleRules, noRules), (std::vector<std::string>{"|.ab..|"}));
}

// The table was fitted with allRules but is drawn with endTitleRules, so the positions must come
// from the drawing. No rule stands between the second and third columns: the second takes cells 7
// and 8, one blank follows, and the third starts at 10 where allRules would put it at 12.
TEST(TableToPage, ColumnPositionsFollowTheRules) {
    auto table = Made(nine, 74, allRules);
    Page page;
    ASSERT_EQ(TableToPage(page, *table, endTitleRules, noRules), 0u);
    EXPECT_EQ(table->column[0].position, 2);
    EXPECT_EQ(table->column[1].position, 7);
    EXPECT_EQ(table->column[2].position, 10);
}

// The text has neither a tab nor a break, so its one line is dropped and no column remains.
// Drawing that succeeds with a page of size zero.
TEST(TableToPage, TableWithoutColumnsIsAnEmptyPage) {
    auto table = Made("no tabs here", 74, allRules);
    Page page;
    ASSERT_EQ(TableToPage(page, *table, allRules, allRules), 0u);
    EXPECT_EQ(page.width, 0);
    EXPECT_EQ(page.height, 0);
}

TEST(TextToTable, TooManyColumnsIsRefused) {
    // Has to exist before the conversion, so that the message it shows is caught and can be
    // counted.
    RecordingMessages messages;
    const std::string text(100000, '\t');
    Error error = 0;
    auto table = TextToTable(error, reinterpret_cast<const uint8_t*>(text.data()),
                             static_cast<uint32_t>(text.size()), 74, allRules);
    EXPECT_FALSE(table);
    EXPECT_NE(error, 0u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("too large"), std::string::npos);
}

TEST(TextToTable, TooManyRowsIsRefused) {
    RecordingMessages messages;
    std::string text;
    // Each pass adds a whole row, and 32768 is one more than a signed 16-bit count can hold.
    for (int i = 0; i < 32768; ++i) text += "\t\r";
    Error error = 0;
    EXPECT_FALSE(TextToTable(error, reinterpret_cast<const uint8_t*>(text.data()),
                             static_cast<uint32_t>(text.size()), 74, allRules));
    EXPECT_NE(error, 0u);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(TextToTable, CellLongerThanSixteenBitsIsFitted) {
    std::string text(40000, 'x');
    text += "\ty\r\n";
    auto table = Made(text, 74, allRules);
    // The cumulative widths 40001 and 40003 scale to 40001 * 67 / 40003 = 66, rounded down, and
    // 67, which leaves 1 for the second column.
    ASSERT_TRUE(table);
    // Natural widths 40001 and 2 (their sum passes 16 bits): 67 cells of room.
    EXPECT_EQ(Widths(*table), (std::vector<int>{66, 1}));
}

TEST(TableToPage, DrawingWiderThanSixteenBitsIsRefused) {
    RecordingMessages messages;
    // 20001 columns still make a table, but at one cell each plus 60004 of overhead the drawing
    // would be 80005 wide.
    std::string text(20000, '\t');
    text += "\r\n";
    auto table = Made(text, 74, allRules);
    ASSERT_TRUE(table);
    // Starts with content to show that a refused drawing empties the page and does not leave the
    // old one behind.
    Page page = PageFromRows({"keep"});
    EXPECT_NE(TableToPage(page, *table, allRules, noRules), 0u);
    EXPECT_TRUE(page.data.empty());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(TableToPage, DrawingTallerThanSixteenBitsIsRefused) {
    RecordingMessages messages;
    std::string text;
    // 20000 rows with a rule around each need 20000 + 20001 = 40001 page rows, past 32767. With
    // rules only at the ends it is 20002.
    for (int i = 0; i < 20000; ++i) text += "a\tb\r\n";
    auto table = Made(text, 74, allRules);
    ASSERT_TRUE(table);
    Page page;
    EXPECT_NE(TableToPage(page, *table, noRules, allRules), 0u);
    EXPECT_TRUE(page.data.empty());
    EXPECT_EQ(messages.shown.size(), 1u);
    // Without the rows' rules it fits.
    messages.shown.clear();
    EXPECT_EQ(TableToPage(page, *table, noRules, endRules), 0u);
    EXPECT_EQ(page.height, 20002);
    EXPECT_TRUE(messages.shown.empty());
}

// Changes to the original's columns and text must not reach the copy, so a Table can be kept as a
// snapshot.
TEST(Table, CopyIsWhole) {
    auto table = Made(nameAge, 74, allRules);
    Table copy = *table;
    table->column[0].width = 9;
    table->text[0] = 'X';
    EXPECT_EQ(copy.column[0].width, 5);
    EXPECT_EQ(copy.text[0], 'N');
}

} // namespace
