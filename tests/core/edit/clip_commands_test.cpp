// Cut, Copy, Paste, Clear and Select All through the menu commands and accelerators the
// application wires, on an in-memory clipboard.
#include "commands/commands.h"
#include "edit/clip_commands.h"
#include "exchange/clip.h"
#include "memory_clipboard.h"
#include "select_fixture.h"
#include "tools/select/tool_select.h"

#include <gtest/gtest.h>

namespace {

// Runs commands and accelerators against the document that SelectTest sets up, with the clipboard
// held in memory so tests can preset its contents and make its calls fail.
class ClipCommandsTest : public SelectTest {
protected:
    // The base set-up comes first. If the formats cannot be registered, the fatal assertion keeps
    // the test body from running.
    void SetUp() override {
        SelectTest::SetUp();
        ASSERT_EQ(InitClipFormats(), 0u);
    }

    void Command(uint16_t command) { RunCommand(document, command); }
    // Works the menus out anew at each call, so a change to the clipboard or the selection shows
    // up at once.
    bool Enabled(uint16_t command) { return DocumentEnableMenus(document).Enabled(command); }
    // Writes straight into the stored data, so it neither counts as an open nor meets the errors
    // set on the clipboard. Other kinds already offered stay.
    void Offer(ClipKind kind, const std::string& bytes) {
        clipboard.data[kind] = std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    // The private page layout: width and height as 16-bit numbers, low byte first, then the cells
    // row by row. 501 becomes F5 01. The number of cells is not checked against the size, which
    // lets tests build records that disagree with themselves.
    static std::string Record(int width, int height, const std::string& cells) {
        std::string record{static_cast<char>(width), static_cast<char>(width >> 8),
                           static_cast<char>(height), static_cast<char>(height >> 8)};
        return record + cells;
    }

    MemoryClipboard clipboard;
};

TEST_F(ClipCommandsTest, CopyPutsTheMailTextAndThePrivatePageOnTheClipboard) {
    Show({"x.", ".."});
    Lift(0, 0, 1, 0);
    // Lifting turned the empty cell into a space; make it empty again as a pasted page has it.
    document->now.front.At(1, 0) = 0;
    Command(commandCopy);
    // The explicit length of 6 is needed because the bytes contain zeros: 2 wide, 1 high, "x" and
    // an empty cell that must survive as zero.
    EXPECT_EQ(clipboard.Bytes(ClipKind::page), std::string("\x02\x00\x01\x00x\x00", 6));
    const std::string text = clipboard.Bytes(ClipKind::text);
    ASSERT_GE(text.size(), 4u);
    // Only the end is compared, as other text may come before it. The empty cell after "x" is
    // dropped, and a zero byte closes the text.
    EXPECT_EQ(text.substr(text.size() - 4), std::string("x\r\n\0", 4));
    EXPECT_EQ(document->now.floating, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClipCommandsTest, CopyStopsAtAClipboardThatCannotBeEmptied) {
    Show({"ab"});
    Lift(0, 0, 1, 0);
    // A clipboard that refuses to be emptied must keep its old contents, with no private page
    // added beside them.
    clipboard.emptyError = EBUSY;
    Offer(ClipKind::text, "old");
    Command(commandCopy);
    EXPECT_EQ(clipboard.Bytes(ClipKind::text), "old");
    EXPECT_EQ(clipboard.data.count(ClipKind::page), 0u);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ClipCommandsTest, CutClearsOnlyAfterAGoodCopyAndIsOneUndoStep) {
    Show({"abcd"});
    Lift(1, 0, 2, 0);
    // With the put failing, the selection must go on floating, or the user would lose cells that
    // never reached the clipboard.
    clipboard.putError = ENOMEM;
    Command(commandCut);
    EXPECT_EQ(document->now.floating, 1);
    EXPECT_FALSE(messages.shown.empty());
    clipboard.putError = 0;
    Command(commandCut);
    EXPECT_EQ(document->now.floating, 0);
    EXPECT_EQ(Rows(), (PageLines{"a  d"}));
    EXPECT_EQ(clipboard.Bytes(ClipKind::page), Record(2, 1, "bc"));
    Command(commandUndo);
    EXPECT_EQ(document->now.floating, 1);
    EXPECT_EQ(FrontRows(), (PageLines{"bc"}));
}

TEST_F(ClipCommandsTest, OurOwnCopyPastesBackExactlyAtTheFirstVisibleCell) {
    Show(PageLines(30, std::string(74, '-')));
    // Text is offered as well, with different content, to show that the private page is preferred.
    Offer(ClipKind::text, "Please view\r\n\r\n a\r\n");
    Offer(ClipKind::page, Record(3, 2, std::string("a\0b\0\0c", 6)));
    // The pasted page must land at the first visible row, 4, and not at the top of the drawing.
    document->view.scrollRow = 4;
    Command(commandPaste);
    const DocState& now = document->now;
    ASSERT_EQ(now.floating, 1);
    EXPECT_EQ(now.floatCol, 0);
    EXPECT_EQ(now.floatRow, 4);
    EXPECT_EQ(now.format, formatNone);
    EXPECT_EQ(FrontRows(), (PageLines{"a.b", "..c"}));
    EXPECT_EQ(now.tool, toolSelect);
    EXPECT_EQ(document->view.penStyle, penStyleDotted);
    EXPECT_EQ(clipboard.opens, clipboard.closes);
    EXPECT_EQ(clipboard.misuses, 0);
}

TEST_F(ClipCommandsTest, CopyThenPasteRoundTripsAPageWithEmptyCells) {
    Show({"ab.", "c.d"});
    document->now.tool = toolSelect;
    SelectSelAll(*document);
    document->now.front.At(2, 0) = 0; // as a pasted page can hold
    Command(commandCopy);
    // Kept before the paste replaces the front. An empty cell has to come back as zero and a space
    // as a space, which is why the raw data is compared too.
    const Page copied = document->now.front;
    Key(13);
    Command(commandPaste);
    EXPECT_EQ(document->now.front.data, copied.data);
    EXPECT_EQ(FrontRows(), (PageLines{"ab.", "c d"}));
}

TEST_F(ClipCommandsTest, PastingPutsDownWhatFloatedAndOneUndoBringsItBack) {
    Show({"abcd", "efgh"});
    Lift(0, 0, 0, 0);
    // Moves the lifted "a" from row 0 to row 1, so the paste puts it down over "e" and leaves a
    // blank where it came from. The single undo must restore the float at row 1, not where it was
    // lifted.
    DocumentKeyDown(*document, DocKey::down);
    Offer(ClipKind::page, Record(1, 1, "Z"));
    Command(commandPaste);
    EXPECT_EQ(Rows(), (PageLines{" bcd", "afgh"}));
    EXPECT_EQ(FrontRows(), (PageLines{"Z"}));
    Command(commandUndo);
    EXPECT_EQ(document->now.floatRow, 1);
    EXPECT_EQ(FrontRows(), (PageLines{"a"}));
}

TEST_F(ClipCommandsTest, APrivateRecordThatLiesAboutItsSizeChangesNothing) {
    Show({"abcd"});
    Lift(0, 0, 1, 0);
    // In turn: 100 cells claimed but 20 given, a record too short for its own header, a negative
    // width, and a width of 501 whose cell count does match, so that it is the size itself that is
    // refused.
    for (const std::string& bad :
         {Record(10, 10, "only twenty cells..."), std::string("\x01\x00", 2), Record(-3, 1, "abc"),
          Record(501, 1, std::string(501, 'x'))}) {
        messages.shown.clear();
        clipboard.data.clear();
        Offer(ClipKind::page, bad);
        Command(commandPaste);
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(document->now.floating, 1);
        EXPECT_EQ(FrontRows(), (PageLines{"ab"}));
        EXPECT_FALSE(document->windowDirty);
    }
}

TEST_F(ClipCommandsTest, AClipboardThatCannotBeReadIsReportedOnceAndClosed) {
    Show({"abcd"});
    Offer(ClipKind::page, Record(1, 1, "Z"));
    clipboard.fetchError = EIO;
    Command(commandPaste);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(document->now.floating, 0);
    EXPECT_FALSE(clipboard.open);
}

TEST_F(ClipCommandsTest, TheEditItemsFollowTheirRule) {
    Show({"abcd"});
    document->now.tool = toolPencil;
    Offer(ClipKind::text, "hello");
    EXPECT_FALSE(Enabled(commandCut));
    EXPECT_FALSE(Enabled(commandCopy));
    EXPECT_FALSE(Enabled(commandClear));
    EXPECT_TRUE(Enabled(commandPaste));
    EXPECT_TRUE(Enabled(commandSelectAll));
    EXPECT_FALSE(Enabled(commandUndo));
    clipboard.data.clear();
    EXPECT_FALSE(Enabled(commandPaste));
    // One byte is no valid page record, yet Paste is enabled: the menu looks only at which kinds
    // are present, and the contents are checked when pasting.
    for (ClipKind kind : {ClipKind::bitmap, ClipKind::metafile, ClipKind::page}) {
        clipboard.data.clear();
        Offer(kind, "x");
        EXPECT_TRUE(Enabled(commandPaste)) << int(kind);
    }
    ToolSelect(*document, toolSelect);
    Lift(0, 0, 1, 0);
    EXPECT_TRUE(Enabled(commandCut));
    EXPECT_TRUE(Enabled(commandCopy));
    EXPECT_TRUE(Enabled(commandClear));
}

TEST_F(ClipCommandsTest, ShortcutsDoNothingWhileNothingFloats) {
    Show({"abcd"});
    DocumentAccelerator(*document, DocKey::other, 3);  // Ctrl+C
    DocumentAccelerator(*document, DocKey::other, 24); // Ctrl+X
    DocumentAccelerator(*document, DocKey::del, 0);
    // With nothing floating, the shortcuts must stop before they even open the clipboard, or
    // Ctrl+C would wipe what is there.
    EXPECT_EQ(clipboard.opens, 0);
    EXPECT_FALSE(document->windowDirty);
}

TEST_F(ClipCommandsTest, DeleteClearsTheSelectionAndControlAFromAnyToolSelectsAll) {
    Show({"abcd", "efgh"});
    ToolSelect(*document, toolLine);
    // Control characters carry the letter's place in the alphabet, so Ctrl+A is 1. It must switch
    // from the line tool to Select before lifting the page.
    DocumentAccelerator(*document, DocKey::other, 1);
    EXPECT_EQ(document->now.tool, toolSelect);
    EXPECT_EQ(FrontRows(), (PageLines{"abcd", "efgh"}));
    DocumentAccelerator(*document, DocKey::del, 0);
    EXPECT_EQ(document->now.floating, 0);
    EXPECT_EQ(Rows(), (PageLines{"    ", "    "}));
    DocumentAccelerator(*document, DocKey::other, 26); // Ctrl+Z
    EXPECT_EQ(document->now.floating, 1);
}

} // namespace
