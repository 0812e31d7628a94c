// The Select tool driven as the canvas drives it: lifting, moving, copying, keys, put-down,
// discard, Select All, the pointer and the buttons.
#include "select_fixture.h"

#include "tools/framework/tool_button.h"
#include "tools/select/selection.h"
#include "tools/select/tool_select.h"

#include <gtest/gtest.h>

namespace {

// All 40 letters differ, so a letter in a result tells exactly which cell it came from.
const PageLines drawing{
    "abcdefghij",
    "klmnopqrst",
    "uvwxyzABCD",
    "EFGHIJKLMN",
};

TEST_F(SelectTest, RubberBandLiftsTheRectangleInEitherDirectionWithoutAnUndoStep) {
    struct Case {
        int fromCol, fromRow, toCol, toRow;
    };
    // The three drags go down and right, up and left, and down and left, and all of them span
    // columns 1 to 3 and rows 1 to 2.
    for (const Case& c : {Case{1, 1, 3, 2}, Case{3, 2, 1, 1}, Case{3, 1, 1, 2}}) {
        Show(drawing);
        Lift(c.fromCol, c.fromRow, c.toCol, c.toRow);
        const DocState& now = document->now;
        ASSERT_EQ(now.floating, 1);
        EXPECT_EQ(now.floatCol, 1);
        EXPECT_EQ(now.floatRow, 1);
        EXPECT_EQ(FrontRows(), (PageLines{"lmn", "vwx"}));
        // The lift cuts the cells out of the page and leaves spaces. Shown() puts the floating
        // page back over the hole, so the picture on the screen must equal the untouched drawing.
        EXPECT_EQ(Rows(), (PageLines{"abcdefghij", "k   opqrst", "u   yzABCD", "EFGHIJKLMN"}));
        EXPECT_EQ(Shown(), drawing);
        EXPECT_EQ(now.transparency, opaque);
        EXPECT_EQ(now.format, formatNone);
        EXPECT_EQ(document->view.penStyle, penStyleDotted);
        // Nothing looks different until the selection is moved, so a lift alone does not mark the
        // document as changed.
        EXPECT_FALSE(document->windowDirty);
        // The Transparent button is the plain selection's only option.
        ASSERT_EQ(document->bar.optionButtons.size(), 1u);
        EXPECT_EQ(document->bar.optionButtons[0]->buttonClass, buttonTransparent);
        Key(13);
    }
}

TEST_F(SelectTest, EmptyCellsArriveAsSpacesAndTheTransparentSettingChoosesTheMode) {
    // A '.' is an empty cell, which is not the same as a space until it has been lifted.
    Show({"a.b", "..."});
    preferences.selectTransparent = 1;
    Lift(0, 0, 2, 0);
    EXPECT_EQ(FrontRows(), (PageLines{"a b"}));
    EXPECT_EQ(document->now.transparency, spaceTransparent);
}

TEST_F(SelectTest, ControlShrinksTheBandToTheDrawnCellsAndLettingGoRestoresIt) {
    PageLines rows(8, std::string(12, ' '));
    rows[3][5] = 'x';
    rows[4][6] = 'y';
    Show(rows);
    Press(Cell(10, 5));
    Move(Cell(3, 2));
    const DocState& now = document->now;
    EXPECT_EQ(now.floating, 1);
    // While the button is down the band is already a floating page, but in a mode of its own. Its
    // place and size can be checked before anything has been lifted.
    EXPECT_EQ(now.transparency, ignoreFront);
    EXPECT_EQ((Rect{now.floatCol, now.floatRow, now.floatCol + now.front.width,
                    now.floatRow + now.front.height}),
              (Rect{3, 2, 11, 6}));
    control = true;
    // The pointer stays in the same cell, and the step alone has to notice that the key changed.
    // The drawn cells are 'x' at (5, 3) and 'y' at (6, 4), so the band shrinks to {5, 3, 7, 5}.
    Move(Cell(3, 2));
    EXPECT_EQ((Rect{now.floatCol, now.floatRow, now.floatCol + now.front.width,
                    now.floatRow + now.front.height}),
              (Rect{5, 3, 7, 5}));
    control = false;
    Move(Cell(3, 2));
    // Columns 3 to 10 again: the full band comes back from the press and the pointer, not from the
    // shrunken one.
    EXPECT_EQ(now.front.width, 8);
    control = true;
    Move(Cell(3, 2));
    // Released with the key still down, so the lift takes the shrunken rectangle of 2 x 2 cells.
    Release();
    EXPECT_EQ(now.floatCol, 5);
    EXPECT_EQ(now.floatRow, 3);
    EXPECT_EQ(FrontRows(), (PageLines{"x ", " y"}));
}

TEST_F(SelectTest, TheBandStaysOnThePage) {
    Show(drawing);
    // The page has 10 columns and 4 rows, so a drag to (30, 40) ends at (9, 3).
    Lift(8, 2, 30, 40);
    EXPECT_EQ(document->now.floatCol, 8);
    EXPECT_EQ(FrontRows(), (PageLines{"CD", "MN"}));
}

TEST_F(SelectTest, DraggingMovesTheSelectionAndLeavesTheLiftedAreaBlank) {
    Show(drawing);
    Lift(0, 0, 1, 1);
    // The way through (2, 1) must leave no trace, as just the last place counts.
    Gesture({Cell(0, 0), Cell(2, 1), Cell(5, 2)});
    const DocState& now = document->now;
    EXPECT_EQ(now.floatCol, 5);
    EXPECT_EQ(now.floatRow, 2);
    EXPECT_TRUE(document->windowDirty);
    Key(13);
    EXPECT_EQ(now.floating, 0);
    // The old place stays blank, and the letters under the new one, 'z', 'A', 'J' and 'K', are
    // replaced.
    EXPECT_EQ(Rows(), (PageLines{"  cdefghij", "  mnopqrst", "uvwxyabBCD", "EFGHIklLMN"}));
    EXPECT_EQ(document->bar.optionButtons.size(), 0u);
    // The put-down took no snapshot: undo goes back to before the move.
    DocumentUndo(*document);
    EXPECT_EQ(now.floating, 1);
    EXPECT_EQ(now.floatCol, 0);
    EXPECT_EQ(now.floatRow, 0);
    EXPECT_EQ(FrontRows(), (PageLines{"ab", "kl"}));
}

TEST_F(SelectTest, TheGrabPointKeepsItsPlaceInTheSelection) {
    Show(drawing);
    Lift(2, 0, 5, 2);
    // Grabbed at its third column, the pointer moved one cell and a half.
    Gesture({Cell(4, 1), Cell(5, 1, 6)});
    // The pointer holds the selection two columns from its left edge, so at column 5 the left edge
    // is at 5 - 2 = 3. The extra half cell adds nothing.
    EXPECT_EQ(document->now.floatCol, 3);
    EXPECT_EQ(document->now.floatRow, 0);
}

TEST_F(SelectTest, ControlDragLeavesACopyBehind) {
    Show(drawing);
    Lift(0, 0, 1, 0);
    // Held from before the press, so that the drag begins as a copy.
    control = true;
    Gesture({Cell(0, 0), Cell(4, 3)});
    control = false;
    // The copy has filled the hole in row 0. The moved letters still float, so row 3 is untouched
    // until the put-down.
    EXPECT_EQ(Rows(), (PageLines{"abcdefghij", "klmnopqrst", "uvwxyzABCD", "EFGHIJKLMN"}));
    Key(13);
    EXPECT_EQ(Rows(), (PageLines{"abcdefghij", "klmnopqrst", "uvwxyzABCD", "EFGHabKLMN"}));
    // One undo takes both the copy and the move back.
    DocumentUndo(*document);
    // The selection floats again at its old place, which is why the first two cells are blank
    // here.
    EXPECT_EQ(Rows(), (PageLines{"  cdefghij", "klmnopqrst", "uvwxyzABCD", "EFGHIJKLMN"}));
}

TEST_F(SelectTest, ArrowKeysMoveOneCellEachAndOneUndoStepEach) {
    Show(drawing);
    Lift(0, 1, 1, 1);
    const DocState& now = document->now;
    DocumentKeyDown(*document, DocKey::left);
    // A selection may hang over the page's edge, so the column can become negative.
    EXPECT_EQ(now.floatCol, -1);
    DocumentKeyDown(*document, DocKey::down);
    DocumentKeyDown(*document, DocKey::right);
    DocumentKeyDown(*document, DocKey::up);
    DocumentKeyDown(*document, DocKey::left);
    EXPECT_EQ(now.floatCol, -1);
    EXPECT_EQ(now.floatRow, 1);
    DocumentUndo(*document);
    EXPECT_EQ(now.floatCol, 0);
    EXPECT_EQ(now.floatRow, 1);
    // This second undo takes back the first one, so the selection is at column -1 again. There 'k'
    // is off the page and 'l' lands in column 0, which the last check relies on.
    DocumentUndo(*document);
    // Off the left edge, the column outside is lost at the put-down.
    Key(13);
    EXPECT_EQ(Rows()[1], "l mnopqrst");
}

TEST_F(SelectTest, ArrowsScrollTheViewWhileNothingFloats) {
    // Wider than the window, so that the view has somewhere to scroll.
    SetPage(300, 24);
    document->view.scrollCol = 5;
    DocumentKeyDown(*document, DocKey::left);
    EXPECT_EQ(document->view.scrollCol, 4);
    EXPECT_EQ(document->now.floating, 0);
}

TEST_F(SelectTest, EscapeBackspaceAndClearDiscardAndUndoBringsTheSelectionBack) {
    // Escape is 27, Backspace is 8, and Clear arrives as key 0.
    for (uint8_t key : {uint8_t{27}, uint8_t{8}, uint8_t{0}}) {
        Show(drawing);
        Lift(0, 0, 2, 0);
        Key(key);
        const DocState& now = document->now;
        EXPECT_EQ(now.floating, 0) << int(key);
        // Discarding does not put the cells back: the hole left by the lift stays in the drawing
        // until undo.
        EXPECT_EQ(Rows()[0], "   defghij");
        EXPECT_EQ(document->bar.optionButtons.size(), 0u);
        DocumentUndo(*document);
        EXPECT_EQ(now.floating, 1);
        EXPECT_EQ(FrontRows(), (PageLines{"abc"}));
        EXPECT_EQ(Shown(), drawing);
    }
}

TEST_F(SelectTest, OtherKeysAreIgnoredWhileSomethingFloats) {
    Show(drawing);
    Lift(0, 0, 2, 0);
    // Neither a letter nor a tab may put the selection down, replace it or mark the document as
    // changed.
    Key('x');
    Key(9);
    EXPECT_EQ(document->now.floating, 1);
    EXPECT_FALSE(document->windowDirty);
}

TEST_F(SelectTest, APressOutsideWaitsForAMovementWhenUndoHoldsAFloatingPage) {
    Show(drawing);
    Lift(0, 0, 1, 0);
    Gesture({Cell(0, 0), Cell(0, 2)}); // a move: the snapshot holds the floating page
    // The rest of the test depends on this: a press outside waits for movement because the undo
    // state holds a floating page.
    ASSERT_EQ(document->last.floating, 1);
    // A click outside only puts it down.
    Gesture({Cell(8, 3)});
    EXPECT_EQ(document->now.floating, 0);
    EXPECT_EQ(Rows()[2], "abwxyzABCD");
    EXPECT_EQ(document->bar.optionButtons.size(), 0u);
    // With a movement, a new rectangle follows.
    Gesture({Cell(8, 0), Cell(9, 1)});
    EXPECT_EQ(document->now.floating, 1);
    EXPECT_EQ(document->now.floatCol, 8);
    EXPECT_EQ(FrontRows(), (PageLines{"ij", "st"}));
}

TEST_F(SelectTest, AClickWithNothingInTheUndoStateLiftsOneCell) {
    Show(drawing);
    // Without a floating page in the undo state the press does not wait, so even a click with no
    // movement lifts the single cell under it.
    Gesture({Cell(4, 2)});
    EXPECT_EQ(document->now.floating, 1);
    EXPECT_EQ(FrontRows(), (PageLines{"y"}));
}

TEST_F(SelectTest, PressesBesideOrAboveThePageDoNothing) {
    Show(drawing);
    Lift(0, 0, 1, 0);
    // Beside the page the press is ignored altogether, so the selection goes on floating. Below
    // the page it is put down.
    Gesture({Cell(20, 1)});
    EXPECT_EQ(document->now.floating, 1);
    Gesture({Cell(2, 6)}); // below the last row: put down, nothing more
    EXPECT_EQ(document->now.floating, 0);
}

TEST_F(SelectTest, SelectAllFloatsTheWholeDrawingAndThenAnotherSelectAllPutsItDown) {
    SetPage(74, 24);
    Show(PageLines(24, std::string(74, 'q')));
    SelectSelAll(*document);
    const DocState& now = document->now;
    EXPECT_EQ(now.floating, 1);
    EXPECT_EQ(now.floatCol, 0);
    EXPECT_EQ(now.floatRow, 0);
    EXPECT_EQ(now.front.width, 74);
    EXPECT_EQ(now.front.height, 24);
    EXPECT_EQ(Rows(), PageLines(24, std::string(74, ' ')));
    EXPECT_EQ(Shown(), PageLines(24, std::string(74, 'q')));
    // Moves the selection off its place, so that the second Select All has a visible put-down to
    // lift again.
    DocumentKeyDown(*document, DocKey::right);
    SelectSelAll(*document);
    EXPECT_EQ(now.floatCol, 0);
    // The put-down at column 1 left column 0 blank and lost the last 'q' over the right edge,
    // which leaves 73 of them.
    EXPECT_EQ(FrontRows()[0], " " + std::string(73, 'q'));
}

TEST_F(SelectTest, SelectAllTurnsEmptyCellsIntoSpacesLikeAnyLift) {
    // 37 x 3 cells: a whole number of no chunk, empty cells everywhere, the last one too.
    PageLines rows(3, std::string(37, '.'));
    rows[0][0] = 'a';
    rows[1][36] = 'b';
    Show(rows);
    SelectSelAll(*document);
    PageLines lifted(3, std::string(37, ' '));
    lifted[0][0] = 'a';
    lifted[1][36] = 'b';
    EXPECT_EQ(FrontRows(), lifted);
    EXPECT_EQ(Rows(), PageLines(3, std::string(37, ' ')));
    Key(13);
    // The cells that were empty come back as spaces: lifting and putting down does not restore
    // them.
    EXPECT_EQ(Rows(), lifted);
}

TEST_F(SelectTest, LeavingTheToolOrChoosingItAgainPutsTheSelectionDown) {
    // Choosing the Select tool while it is current must put the selection down just as a change to
    // the pencil does.
    for (int16_t tool : {toolPencil, toolSelect}) {
        Show(drawing);
        Lift(0, 0, 1, 0);
        DocumentKeyDown(*document, DocKey::down);
        ToolSelect(*document, tool);
        EXPECT_EQ(document->now.floating, 0);
        EXPECT_EQ(Rows()[1], "abmnopqrst");
        // Makes Select current again for the next pass, since the first one ends with the pencil.
        ToolSelect(*document, toolSelect);
    }
}

TEST_F(SelectTest, ThePointerAndHelpFollowTheArea) {
    Show(drawing);
    EXPECT_EQ(SelectPlacing(*document, Cell(1, 1)), Placing(cursorPlus, 1, 202));
    Lift(1, 1, 3, 2);
    EXPECT_EQ(SelectPlacing(*document, Cell(2, 1)), Placing(cursorSizeAll, 1, 201));
    EXPECT_EQ(SelectPlacing(*document, Cell(5, 1)), Placing(cursorPlus, 1, 202));
    // Below the page and beside it there is nothing to select, so the pointer is an arrow and no
    // help is given.
    EXPECT_EQ(SelectPlacing(*document, Cell(5, 6)), Placing(cursorArrow, 1, 0));
    EXPECT_EQ(SelectPlacing(*document, Cell(40, 1)), Placing(cursorArrow, 1, 0));
}

TEST_F(SelectTest, TheMarqueeIsStateThePainterReadsAndShowingItRepaintsOnlyItsFrame) {
    Show(drawing);
    Lift(1, 1, 3, 2);
    view.Clear();
    SelectTemp(*document, TempShow::hide, nullptr);
    EXPECT_EQ(document->view.penStyle, penStyleNull);
    const Rect& text = document->view.textRect;
    // Cells are 8 x 16 pixels and the selection covers columns 1 to 3 and rows 1 to 2. That gives
    // 8 to 32 across and 16 to 48 down, measured from the text's corner.
    const int left = text.left + 8, top = text.top + 16, right = text.left + 32,
              bottom = text.top + 48;
    // Four strips one pixel thick, in the order top, bottom, left, right. The inside is not
    // painted again, as the cells there have not changed.
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{{left, top, right, top + 1},
                                                   {left, bottom - 1, right, bottom},
                                                   {left, top, left + 1, bottom},
                                                   {right - 1, top, right, bottom}}));
    // Hiding leaves the painting for later, while showing asks for one update at once.
    EXPECT_EQ(view.updates, 0);
    SelectTemp(*document, TempShow::hide, nullptr); // already hidden: nothing
    EXPECT_EQ(view.invalidated.size(), 4u);
    SelectTemp(*document, TempShow::show, nullptr);
    EXPECT_EQ(document->view.penStyle, penStyleDotted);
    EXPECT_EQ(view.updates, 1);
    view.Clear();
    const Rect area{0, 0, 640, 480};
    // The marquee is drawn by the painter from the pen style, so a redraw has nothing to
    // invalidate.
    SelectTemp(*document, TempShow::redraw, &area);
    EXPECT_TRUE(view.invalidated.empty());
    EXPECT_EQ(document->view.penStyle, penStyleDotted);
}

TEST_F(SelectTest, AutoscrollCarriesAMovedSelectionPastTheWindowsEdge) {
    SetPage(300, 24);
    Show(PageLines(24, std::string(300, '.')));
    Lift(0, 0, 1, 0);
    const Rect& text = document->view.textRect;
    Press(Cell(0, 0));
    for (int i = 0; i < 5; ++i) {
        // Time has to pass between the steps for the view to scroll on while the pointer stays
        // still.
        ticks += 300;
        Move(Point{text.right + 30, Cell(0, 0).y});
    }
    Release();
    EXPECT_GT(document->view.scrollCol, 0);
    // The selection is held by its first column, so it must be at the pointer's column: the
    // distance from the text's left edge, less half a cell, in 8-pixel cells, plus the columns
    // scrolled away.
    EXPECT_EQ(document->now.floatCol,
              (text.right + 30 - 4 - text.left) / 8 + document->view.scrollCol);
}

} // namespace
