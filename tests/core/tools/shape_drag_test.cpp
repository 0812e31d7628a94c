// What the Line, Circle and Rectangle drags have in common, run for each of the three tools.
#include "shape_fixture.h"

#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/shapes/tool_circle.h"
#include "tools/shapes/tool_line.h"
#include "tools/shapes/tool_rectangle.h"
#include "window/doc_mouse.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One row of the table at the end: the tool's number, its expected help indexes and button count,
// and the four functions that ToolTableEntry compares with the tool table.
struct ShapeTool {
    const char* name;
    int16_t tool;
    uint8_t* autoFlag;
    uint32_t title, detail;
    size_t optionButtons;
    void (*key)(Document&, int8_t);
    DragPtr (*mouse)(Document&, const DragSample&);
    void (*buttonsProc)(Document&, bool);
    uint32_t (*placing)(Document&, Point);
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// in failure messages; without it the struct would appear as raw bytes.
void PrintTo(const ShapeTool& tool, std::ostream* os) {
    *os << tool.name;
}

class ShapeDragTest : public ShapeTest, public ::testing::WithParamInterface<ShapeTool> {
protected:
    // Within the class this hides the global type Tool, so code here must write ::Tool for the
    // type.
    int16_t Tool() const { return GetParam().tool; }
    uint8_t& AutoFlag() const { return *GetParam().autoFlag; }

    // The floating page's cells that are not 0, as drawing cells: what a merge writes.
    std::vector<std::string> MergedOver(PageLines drawing) const {
        // The drawing comes in by value, so the caller's copy stays as it was. A float at column
        // 1, row 0 puts its cell (2, 1) at column 3, row 1.
        const DocState& now = document.now;
        for (int row = 0; row < now.front.height; ++row)
            for (int col = 0; col < now.front.width; ++col) {
                const uint8_t cell = now.front.At(col, row);
                const int atCol = now.floatCol + col, atRow = now.floatRow + row;
                // Cells past the bottom or right of the drawing are dropped, as it is not grown
                // here. Only the far edges are compared, so callers need a float that starts at
                // column and row 0 or later.
                if (cell && atRow < static_cast<int>(drawing.size()) &&
                    atCol < static_cast<int>(drawing[atRow].size()))
                    drawing[atRow][atCol] = static_cast<char>(cell);
            }
        return drawing;
    }
};

// The page is full of letters so that a merge which wrote the float's 0 cells would wipe drawing
// and show up as a difference.
TEST_P(ShapeDragTest, ShapeFloatsNullTransparentAndIsMergedOnceAtTheRelease) {
    const PageLines before{"abcdefgh", "ijklmnop", "qrstuvwx", "yzABCDEF"};
    Show(before, Tool());
    const bool drag = Press(At(1, 0));
    ASSERT_TRUE(drag);
    EXPECT_TRUE(document.windowDirty);
    Move(At(6, 3));
    const DocState& now = document.now;
    EXPECT_EQ(now.floating, 1);
    EXPECT_EQ(now.transparency, nullTransparent);
    EXPECT_EQ(now.floatCol, 1);
    EXPECT_EQ(now.floatRow, 0);
    EXPECT_EQ(Rows(), before);
    // Worked out while the shape still floats, because the release ends the float. The inequality
    // below makes sure that the shape draws something to merge.
    const PageLines merged = MergedOver(before);
    EXPECT_NE(merged, before);
    Release();
    EXPECT_EQ(now.floating, 0);
    EXPECT_EQ(Rows(), merged);
    // One gesture, one undo step; a second undo redoes.
    EXPECT_EQ(PageRows(document.last.back), before);
    EXPECT_EQ(document.last.floating, 0);
    Undo();
    EXPECT_EQ(Rows(), before);
    Undo();
    EXPECT_EQ(Rows(), merged);
}

TEST_P(ShapeDragTest, CanvasRoutingRunsThePressAsTheFirstStep) {
    Show(Blank(8, 4), Tool());
    ASSERT_TRUE(Press(At(1, 1)));
    // Only the press so far: the shape of a single cell floats there.
    EXPECT_EQ(document.now.floating, 1);
    EXPECT_EQ(document.now.floatCol, 1);
    EXPECT_EQ(document.now.floatRow, 1);
    Move(At(6, 3));
    const PageLines merged = MergedOver(Blank(8, 4));
    Release();
    EXPECT_FALSE(session.Active());
    EXPECT_EQ(document.now.floating, 0);
    EXPECT_EQ(Rows(), merged);
    EXPECT_NE(Rows(), Blank(8, 4));
}

TEST_P(ShapeDragTest, EachNewEndCellRepaintsTheOldAreaAndShowsTheNewAtOnce) {
    Show(Blank(10, 6), Tool());
    const bool drag = Press(At(2, 1));
    ASSERT_TRUE(drag);
    Move(At(8, 5));
    // Copied before the next Move, which overwrites the float's position and page. The right and
    // bottom are one past the last cell.
    const Rect old = CellsRect(document.now.floatCol, document.now.floatRow,
                               document.now.floatCol + document.now.front.width,
                               document.now.floatRow + document.now.front.height);
    view.Clear();
    Move(At(4, 2));
    // Both areas must be invalidated: with the new one alone, the cells the shrinking shape leaves
    // would keep showing the old shape. One update then covers the two.
    ASSERT_EQ(view.invalidated.size(), 2u);
    EXPECT_EQ(view.invalidated[0], old);
    EXPECT_EQ(view.invalidated[1],
              CellsRect(2, 1, 2 + document.now.front.width, 1 + document.now.front.height));
    EXPECT_EQ(view.updates, 1);
    // Nothing of the larger shape is left in the smaller one's page.
    EXPECT_LE(document.now.front.width, 4);
    Release();
    // Columns 2 to 4 make a width of 3, and the bound above allows one column more, so after the
    // merge this loop checks that everything beyond column 4 or row 2 is still empty.
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 10; ++col)
            if (col > 4 || row > 2) {
                EXPECT_EQ(document.now.back.At(col, row), 0) << col << "," << row;
            }
}

TEST_P(ShapeDragTest, SamplesInTheSameEndCellRebuildNothing) {
    Show(Blank(8, 4), Tool());
    const bool drag = Press(At(0, 0));
    ASSERT_TRUE(drag);
    Move(At(5, 2));
    const PageLines shown = FrontRows();
    view.Clear();
    Move(At(5, 2, 3, -7));
    MoveWith(At(5, 2, -4, 7), {false, true}); // Control during the drag: no sample
    EXPECT_TRUE(view.invalidated.empty());
    EXPECT_EQ(view.updates, 0);
    EXPECT_EQ(FrontRows(), shown);
    Release();
}

TEST_P(ShapeDragTest, PressBesideOrAboveThePageDoesNothing) {
    // Right of the page inside the page area, and the corner square between the rulers (the
    // rulers themselves take their presses).
    const Point presses[] = {At(7, 1), Point{areaLeft - 10, areaTop - 10}};
    for (Point press : presses) {
        Show(Blank(6, 3), Tool());
        EXPECT_FALSE(Gesture({press, At(2, 2)})) << press.x << "," << press.y;
        EXPECT_FALSE(document.windowDirty);
        EXPECT_EQ(document.now.floating, 0);
        EXPECT_EQ(Rows(), Blank(6, 3));
    }
}

TEST_P(ShapeDragTest, PressBelowTheLastRowIsTakenAndThePageGrows) {
    Show(Blank(6, 2), Tool());
    // The page has rows 0 and 1, so both ends lie below it. The shape's last row is 6, which makes
    // the height 7; columns 1 to 3 already fit, so the width stays.
    ASSERT_TRUE(Gesture({At(1, 4), At(3, 6)}));
    EXPECT_EQ(document.now.back.height, 7);
    EXPECT_EQ(document.now.back.width, 6);
}

TEST_P(ShapeDragTest, ControlPressPicksUpTheCharacterAndSwitchesToManual) {
    Show({"ab.", "c d"}, Tool());
    // The option buttons have to exist first, because the pick redraws the character button, which
    // is the first of them.
    GetParam().buttonsProc(document, true);
    AutoFlag() = 1;
    view.Clear();
    EXPECT_FALSE(Gesture({At(1, 0), At(2, 1)}, {false, true}));
    EXPECT_EQ(preferences.toolCharacter, 'b');
    EXPECT_EQ(AutoFlag(), 0);
    const ToolButton& character = *document.bar.optionButtons[0];
    ASSERT_EQ(view.invalidated.size(), 1u);
    // One pixel more than the button on each side, so that its frame is repainted with its face.
    EXPECT_EQ(view.invalidated[0], (Rect{character.left - 1, 2, character.right + 1, 36}));
    EXPECT_FALSE(document.windowDirty);
    EXPECT_EQ(Rows(), (PageLines{"ab.", "c d"}));
    // An empty cell gives a blank.
    EXPECT_FALSE(Gesture({At(2, 0)}, {false, true}));
    EXPECT_EQ(preferences.toolCharacter, ' ');
}

TEST_P(ShapeDragTest, HeldBelowThePageAreaTheViewScrollsAndTheShapeFollows) {
    Show(Blank(9, 20), Tool());
    const bool drag = Press(At(1, 5));
    ASSERT_TRUE(drag);
    // 30 pixels below the area: deep enough to scroll one row at every tick.
    const Point below{At(7, 0).x, areaTop + areaRows * 16 + 30};
    // The same point is sent 25 times: each sample scrolls one row and rebuilds the shape, though
    // the pointer itself stays still.
    for (int i = 0; i < 25; ++i) Move(below);
    EXPECT_EQ(document.view.scrollRow, 25);
    Release();
    // The pointer's cell is row 13 of the view, so the shape ends at row 13 + 25.
    EXPECT_GE(document.now.back.height, 13 + 25 + 1);
    bool reached = false;
    // Which columns of the last row are drawn depends on the tool, so a cell in any of them
    // counts.
    for (int col = 0; col < 9; ++col) reached |= document.now.back.At(col, 13 + 25) != 0;
    EXPECT_TRUE(reached);
}

TEST_P(ShapeDragTest, KeysSetTheCharacterAndTheToolsOwnMode) {
    Show(Blank(3, 2), Tool());
    uint8_t& others = GetParam().tool == toolLine ? preferences.circleAuto : preferences.lineAuto;
    others = 1;
    GetParam().key(document, 'x');
    EXPECT_EQ(preferences.toolCharacter, 'x');
    EXPECT_EQ(AutoFlag(), 0);
    EXPECT_EQ(others, 1);
    GetParam().key(document, 8); // Backspace
    EXPECT_EQ(AutoFlag(), 1);
    // As an int8_t, 200 becomes -56, outside ASCII: the key is refused with one message and the
    // character stays 'x'.
    GetParam().key(document, static_cast<int8_t>(200));
    EXPECT_EQ(preferences.toolCharacter, 'x');
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_P(ShapeDragTest, OptionButtonsAndPlacing) {
    Show(Blank(3, 2), Tool());
    GetParam().buttonsProc(document, true);
    ASSERT_EQ(document.bar.optionButtons.size(), GetParam().optionButtons);
    EXPECT_EQ(document.bar.optionButtons[0]->buttonClass, buttonCharacter);
    EXPECT_EQ(document.bar.optionButtons[0]->pointer, GetParam().autoFlag);
    EXPECT_EQ(document.bar.optionButtons[1]->buttonClass, buttonShapeSize);
    EXPECT_EQ(document.bar.optionButtons[1]->pointer, &preferences.drawParam);
    if (GetParam().optionButtons == 3) {
        EXPECT_EQ(document.bar.optionButtons[2]->buttonClass, buttonCompounds);
        EXPECT_EQ(document.bar.optionButtons[2]->pointer, &preferences.drawParam);
    }
    GetParam().buttonsProc(document, false);
    EXPECT_TRUE(document.bar.optionButtons.empty());

    EXPECT_EQ(GetParam().placing(document, At(1, 1)),
              Placing(cursorCross, GetParam().title, GetParam().detail));
    // With Control held the answer no longer depends on the tool, as a press would then pick up a
    // character for any of the three.
    view.control = true;
    EXPECT_EQ(GetParam().placing(document, At(1, 1)), Placing(cursorSample, 21, 21));
}

TEST_P(ShapeDragTest, ToolTableEntry) {
    const ::Tool& entry = tools[Tool()];
    EXPECT_EQ(entry.keyProc, GetParam().key);
    EXPECT_EQ(entry.mouseProc, GetParam().mouse);
    EXPECT_EQ(entry.buttonsProc, GetParam().buttonsProc);
    EXPECT_EQ(entry.placingProc, GetParam().placing);
    EXPECT_EQ(entry.tempProc, nullptr);
    EXPECT_EQ(entry.idleProc, nullptr);
    EXPECT_EQ(entry.activeProc, nullptr);
    EXPECT_EQ(entry.recalcProc, nullptr);
}

// The rows hold the addresses of the preferences, not their values, so each test sees what SetUp
// stored. The last argument builds the test name suffix, which GoogleTest requires to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ShapeTools, ShapeDragTest,
    ::testing::Values(ShapeTool{"Line", toolLine, &preferences.lineAuto, 15, 212, 3, LineKey,
                                LineMouse, LineButtons, LinePlacing},
                      ShapeTool{"Circle", toolCircle, &preferences.circleAuto, 17, 213, 2,
                                CircleKey, CircleMouse, CircleButtons, CirclePlacing},
                      ShapeTool{"Rectangle", toolRectangle, &preferences.rectangleAuto, 19, 214, 2,
                                RectangleKey, RectangleMouse, RectangleButtons, RectanglePlacing}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
