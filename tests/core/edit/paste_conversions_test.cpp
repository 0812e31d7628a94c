// Tables and pictures pasted through the Paste command become Table and Picture Selections
// that are redrawn from their source: the conversions as the editor runs them.
#include "dib_builder.h"
#include "edit/clip_commands.h"
#include "paste_fixture.h"
#include "tools/select/select_sources.h"
#include "tools/select/tool_select.h"

#include <gtest/gtest.h>

namespace {

class PasteConversionsTest : public PasteTest {
protected:
    PasteConversionsTest() : PasteTest('@') {}

    // Copies the characters without a terminating zero, so the clip holds exactly the text given.
    static std::vector<uint8_t> Bytes(const std::string& text) {
        return std::vector<uint8_t>(text.begin(), text.end());
    }
};

TEST_F(PasteConversionsTest, TabbedTextFloatsAsARuledTableAndUndoKeepsItsRecord) {
    Show(PageLines(6, std::string(40, ' ')));
    Paste(ClipKind::text, Bytes("Name\tAge\r\nAl\t7\r\n"));
    // A reference to the live state, not a copy, so the later checks through it see the rebuilt
    // and the undone selection.
    const DocState& now = document->now;
    ASSERT_EQ(now.floating, 1);
    EXPECT_EQ(now.format, formatTable);
    // A column is drawn as its width plus one empty cell on either side. The widths are 5 and 4,
    // one more than "Name" and "Age" need, which gives rules of 7 and 6 dashes.
    const PageLines table{"+-------+------+", "|.Name..|.Age..|", "+-------+------+",
                          "|..Al...|..7...|", "+-------+------+"};
    EXPECT_EQ(FrontRows(), table);
    ASSERT_TRUE(now.object);
    EXPECT_EQ(SelectTableColumnCount(*now.object), 2);
    EXPECT_EQ(*SelectTableWidth(*document->now.object, 1), 4);
    EXPECT_EQ(SelectTableWidth(*document->now.object, 2), nullptr);

    // A narrower column is redrawn from the record; undo brings back the record as it was.
    ASSERT_EQ(DocBeginAction(*document), 0u);
    *SelectTableWidth(*document->now.object, 0) = 2;
    ASSERT_EQ(SelectRebuild(*document, now.front.width, now.front.height), 0u);
    EXPECT_EQ(FrontRows()[1], "|.Na.|.Age..|");
    RunCommand(document, commandUndo);
    EXPECT_EQ(FrontRows(), table);
    EXPECT_EQ(*SelectTableWidth(*document->now.object, 0), 5);
    EXPECT_TRUE(messages.shown.empty());
}

// Unfitted, this table is 16 cells wide. On a 12 column page the widths shrink to 2 and 3, so 1 +
// 4 + 1 + 5 + 1 = 12, and "Name" wraps onto a second line.
TEST_F(PasteConversionsTest, TableIsFittedIntoTheColumnsLeftOfThePage) {
    Show(PageLines(6, std::string(12, ' ')));
    Paste(ClipKind::text, Bytes("Name\tAge\r\nAl\t7\r\n"));
    EXPECT_EQ(FrontRows(), (PageLines{"+----+-----+", "|.Na.|.Age.|", "|.me.|.....|",
                                      "+----+-----+", "|.Al.|..7..|", "+----+-----+"}));
}

TEST_F(PasteConversionsTest, BitmapFloatsAsAPictureAndIsRedrawnAtANewSize) {
    preferences.pictureSquish = 0; // Direct
    Show(PageLines(6, std::string(20, ' ')));
    // The top left pixel is white and the other three are black; white comes out as a space and
    // black as '@'.
    Paste(ClipKind::bitmap,
          MakeDib24(2, 2, [](int x, int y) { return x == 0 && y == 0 ? 0xFFFFFFu : 0u; }));
    const DocState& now = document->now;
    ASSERT_EQ(now.floating, 1);
    EXPECT_EQ(now.format, formatBitmap);
    EXPECT_EQ(FrontRows(), (PageLines{" @", "@@"}));
    // Free scaling stretches the kept source over the new size.
    preferences.pictureSquish = 2;
    // Twice the columns and the same rows, so each source pixel covers two cells side by side.
    ASSERT_EQ(SelectRebuild(*document, 4, 2), 0u);
    EXPECT_EQ(FrontRows(), (PageLines{"  @@", "@@@@"}));
}

TEST_F(PasteConversionsTest, DamagedBitmapChangesNothing) {
    Show({"abcd"});
    std::vector<uint8_t> dib = MakeDib24(4, 4, [](int, int) { return 0u; });
    // At four bytes an entry this count makes 2^32 bytes, which wraps to 0 in 32-bit arithmetic.
    DibPut32(dib, 32, 0x40000000); // a colour table far past the block
    Paste(ClipKind::bitmap, dib);
    EXPECT_EQ(document->now.floating, 0);
    EXPECT_EQ(Rows(), (PageLines{"abcd"}));
    EXPECT_FALSE(document->windowDirty);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("cannot be converted"), std::string::npos);
}

TEST_F(PasteConversionsTest, TableWithTooManyColumnsChangesNothing) {
    Show({"abcd"});
    // A single line of 100000 tabs asks for 100001 empty columns.
    Paste(ClipKind::text, std::vector<uint8_t>(100000, '\t'));
    EXPECT_EQ(document->now.floating, 0);
    EXPECT_EQ(Rows(), (PageLines{"abcd"}));
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
