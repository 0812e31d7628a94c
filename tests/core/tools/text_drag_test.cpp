// Text rectangles dragged through the canvas's entry points: baselines, moves, edges that
// re-wrap the text, and presses outside; and the Edit menu's copy and paste with a text tool.
#include "text_fixture.h"

#include "edit/clip_commands.h"
#include "exchange/clip.h"
#include "memory_clipboard.h"

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

TEST_F(TextToolTest, ADraggedBaselineSpansThePressAndReleaseColumnsOnTheReleaseRow) {
    Press(Cell(20, 3));
    Move(Cell(15, 4));
    Move(Cell(8, 5));
    Release();
    const DocState& now = document->now;
    ASSERT_EQ(now.floating, 1);
    EXPECT_EQ(now.floatCol, 8);
    EXPECT_EQ(now.floatRow, 5);
    EXPECT_EQ(now.front.width, 13);
    EXPECT_EQ(now.front.height, 1);
    Type("twelve chars and more");
    EXPECT_EQ(Front(), (Rows{"twelve chars.", "and more....."}));
}

TEST_F(TextToolTest, ABaselineBelowThePageMakesARectangleThere) {
    SetPage(74, 10);
    Press(Cell(2, 12));
    Move(Cell(6, 12));
    Release();
    ASSERT_EQ(document->now.floating, 1);
    EXPECT_EQ(document->now.floatRow, 12);
    Type("low");
    ToolSelect(*document, toolPencil);
    EXPECT_EQ(document->now.back.height, 13);
    EXPECT_EQ(BackRow(12, 2, 3), "low");
}

TEST_F(TextToolTest, DraggingInsideMovesTheRectangleAsOneUndoStep) {
    Click(5, 2);
    Type("move me");
    Press(Cell(7, 2));
    Move(Cell(9, 3));
    Move(Cell(10, 6));
    Release();
    EXPECT_EQ(document->now.floatCol, 8);
    EXPECT_EQ(document->now.floatRow, 6);
    EXPECT_EQ(Buffer(), "move me");
    DocumentUndo(*document);
    EXPECT_EQ(document->now.floatCol, 5);
    EXPECT_EQ(document->now.floatRow, 2);
}

TEST_F(TextToolTest, DraggingTheRightEdgeRewrapsTheText) {
    Click(60, 1); // columns 60 to 73
    Type("aa bb cc dd");
    EXPECT_EQ(document->now.front.height, 1);
    // The right edge is the page's: caught from inside, and dragged 8 columns left.
    Press(Cell(73, 1, 6));
    Move(Cell(65, 1, 6));
    Release();
    EXPECT_EQ(document->now.floatCol, 60);
    EXPECT_EQ(document->now.front.width, 6);
    EXPECT_EQ(Front(), (Rows{"aa bb.", "cc dd."}));
    EXPECT_EQ(Buffer(), "aa bb cc dd");
}

TEST_F(TextToolTest, DraggingTheLeftEdgeKeepsTheRightEdgeWhereItIs) {
    Click(60, 1);
    Type("aa bb cc dd");
    Press(Cell(60, 1, 0));
    Move(Cell(65, 1, 0));
    Release();
    EXPECT_EQ(document->now.floatCol, 65);
    EXPECT_EQ(document->now.front.width, 9);
    EXPECT_EQ(Front(), (Rows{"aa bb cc.", "dd......."}));
}

TEST_F(TextToolTest, ADragOutsidePutsTheTextDownAndStartsANewBaseline) {
    Click(5, 2);
    Type("first");
    Press(Cell(30, 10));
    Move(Cell(40, 10));
    Release();
    EXPECT_EQ(BackRow(2, 5, 5), "first");
    ASSERT_EQ(document->now.floating, 1);
    EXPECT_EQ(document->now.floatCol, 30);
    EXPECT_EQ(document->now.front.width, 11);
    EXPECT_EQ(Buffer(), "");
}

TEST_F(TextToolTest, CutCopyAndPasteThroughTheEditCommands) {
    MemoryClipboard board;
    ASSERT_EQ(InitClipFormats(), 0u);
    Click(70, 0);
    Type("ab cd");
    ASSERT_EQ(DocumentCopyCommand(*document), 0u);
    EXPECT_EQ(board.Bytes(ClipKind::text), std::string("ab cd", 5) + std::string(1, '\0'));
    DocumentClear(*document);
    EXPECT_EQ(document->now.floating, 0);

    // Pasted with the Text tool current: the plain text, into a rectangle as wide as the page.
    DocumentPasteCommand(*document);
    ASSERT_EQ(document->now.floating, 1);
    EXPECT_EQ(document->now.tool, toolText);
    EXPECT_EQ(document->now.front.width, 74);
    EXPECT_EQ(Buffer(), "ab cd");
    // Pasted again, the text is appended to the rectangle.
    DocumentPasteCommand(*document);
    EXPECT_EQ(Buffer(), "ab cdab cd");
}

TEST_F(TextToolTest, PlainTextPastedWithAnotherToolChoosesTheTextTool) {
    MemoryClipboard board;
    ASSERT_EQ(InitClipFormats(), 0u);
    board.data[ClipKind::text] = {'h', 'i', 0};
    ToolSelect(*document, toolPencil);
    DocumentPasteCommand(*document);
    EXPECT_EQ(document->now.tool, toolText);
    EXPECT_EQ(Buffer(), "hi");
    // With the Big Text tool current it stays current.
    ToolSelect(*document, toolBigText);
    FakeFonts fonts;
    DocumentPasteCommand(*document);
    EXPECT_EQ(document->now.tool, toolBigText);
    EXPECT_EQ(Buffer(), "hi");
}

} // namespace
