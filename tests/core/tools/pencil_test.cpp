/*
 * Drives the Pencil with simulated presses, moves and releases and compares the resulting page,
 * row by row, with pictures in text. A stroke is built on a floating front page and reaches the
 * back page at the release, after which one undo takes it all away. Most tests show a page, adjust
 * the shared preferences, run a gesture and read the rows. The parameterized suites cover the
 * marks of the automatic mode, pen shapes, modifier keys and option buttons. Other tests go to the
 * edges: outside the page, while scrolling and at the greatest page height.
 */
#include "freehand_fixture.h"

#include "page/plotting.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/freehand/tool_pencil.h"
#include "view/doc_scroll.h"
#include "window/doc_mouse.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// Gives the tests a known start: a pen of one cell, manual mode and '*' as the character. A test
// that sets no preference can therefore count on one '*' for each cell the stroke walks.
class PencilTest : public FreehandTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, so that the values below are the ones that last.
        FreehandTest::SetUp();
        preferences.pencilParam = 1;
        preferences.pencilAuto = 0;
        preferences.toolCharacter = '*';
    }
    // A '.' stands for an empty cell, which holds 0. That is not the same as a space, which is a
    // drawn blank and covers what lies under it.
    static std::vector<std::string> Blank(int width, int height) {
        return std::vector<std::string>(height, std::string(width, '.'));
    }
};

TEST_F(PencilTest, ClickWithoutMovingStampsOnePenOfTheDrawCharacter) {
    Show(Blank(7, 4), toolPencil);
    preferences.pencilParam = 3; // 3 columns, 2 rows
    ASSERT_TRUE(Gesture({At(3, 1)}));
    // An odd width is centred on the cell, so columns 2 to 4 are stamped around column 3. Of the
    // two rows the first is the pointer's own, row 1, and the second lies below it.
    EXPECT_EQ(Rows(), (std::vector<std::string>{".......", "..***..", "..***..", "......."}));
}

TEST_F(PencilTest, StrokeFloatsOverTheDrawingUntilTheRelease) {
    Show({"abcdef", "ghijkl"}, toolPencil);
    const bool drag = Press(At(1, 0));
    ASSERT_TRUE(drag);
    Move(At(3, 0));
    EXPECT_EQ(document.now.floating, 1);
    EXPECT_EQ(document.now.transparency, nullTransparent);
    EXPECT_EQ(document.now.floatCol, 0);
    EXPECT_EQ(document.now.floatRow, 0);
    // The front page holds the stroke alone. Its other cells are empty, and with nullTransparent
    // they let the drawing show through, which is why "a" and "ef" survive the merge at the
    // release.
    EXPECT_EQ(PageRows(document.now.front), (std::vector<std::string>{".***..", "......"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"abcdef", "ghijkl"}));
    EXPECT_GT(view.updates, 0);
    Release();
    EXPECT_EQ(document.now.floating, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a***ef", "ghijkl"}));
}

TEST_F(PencilTest, FastMovementIsWalkedDiagonallyFirstWithoutGaps) {
    Show(Blank(8, 5), toolPencil);
    const bool drag = Press(At(0, 0));
    ASSERT_TRUE(drag);
    // Drops what the press itself invalidated, so that the list below holds the stamps of the move
    // alone.
    view.Clear();
    // From (0,0) to (4,2) the walk takes the diagonal while both distances remain, (1,1) and
    // (2,2), then goes straight through (3,2) to (4,2). That makes four stamps for a single mouse
    // sample.
    Move(At(4, 2));
    // Each stamp marks its own cell, in the order of the walk, and the window is updated once.
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{CellsRect(1, 1, 2, 2), CellsRect(2, 2, 3, 3),
                                                   CellsRect(3, 2, 4, 3), CellsRect(4, 2, 5, 3)}));
    EXPECT_EQ(view.updates, 1);
    Release();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*.......", ".*......", "..***...", "........",
                                                "........"}));
}

TEST_F(PencilTest, WalkGoesBackUpAndLeftToo) {
    Show(Blank(6, 5), toolPencil);
    // From (5,4) the diagonal leads through (4,3) to (3,2), where the row is reached; the rest
    // runs left along row 2 to column 0.
    ASSERT_TRUE(Gesture({At(5, 4), At(0, 2)}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"......", "......", "****..", "....*.", ".....*"}));
}

TEST_F(PencilTest, SamplesWithinTheSameCellStampNothingMore) {
    Show(Blank(5, 3), toolPencil);
    const bool drag = Press(At(2, 1));
    ASSERT_TRUE(drag);
    view.Clear();
    // The last two arguments are pixel offsets from the middle of the cell. Both samples stay
    // inside cell (2,1), so there is no step to walk and nothing to redraw.
    Move(At(2, 1, 3, 5));
    Move(At(2, 1, -3, -7));
    EXPECT_TRUE(view.invalidated.empty());
    EXPECT_EQ(view.updates, 0);
    Release();
}

TEST_F(PencilTest, DrawCharacterIsTheOneAtTheClick) {
    Show(Blank(5, 1), toolPencil);
    const bool drag = Press(At(0, 0));
    ASSERT_TRUE(drag);
    // The stroke keeps the character it had at the press. A change of the preference halfway must
    // not show, neither in the cells already stamped nor in those of the next move.
    preferences.toolCharacter = '#';
    Move(At(4, 0));
    Release();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*****"}));
}

// A path as the cells the pointer visits, the first being the press, and the page expected after
// the release. Cells that are skipped between two entries are filled in by the walk.
struct AutoCase {
    const char* name;
    std::vector<std::pair<int, int>> cells;
    std::vector<std::string> expected;
};

class PencilAutoTest : public PencilTest, public ::testing::WithParamInterface<AutoCase> {};

// A mark is not final when its cell is first stamped, but is replaced as the stroke goes on. In
// the path (0,0), (1,1), (2,2), (3,2), (4,2) the cell (1,1) ends as "-" although the steps into
// and out of it are both diagonal, so the mark depends on more than the next cell.
TEST_P(PencilAutoTest, CellsShowTheDirectionOfThePathBeyondThem) {
    const AutoCase& c = GetParam();
    Show(Blank(6, 4), toolPencil);
    preferences.pencilAuto = 1;
    ASSERT_TRUE(Gesture(Path(c.cells)));
    EXPECT_EQ(Rows(), c.expected) << PagePicture(document.now.back);
}

// Two paths come twice, once with a sample for every cell and once as a single jump, with the same
// picture expected: the marks follow the walked cells, not the mouse samples. The space in "Click"
// and "TwoCells" is a drawn blank, left where the path was too short to give its first cell a
// direction. Each "\\" is one character, so those rows are still six wide.
INSTANTIATE_TEST_SUITE_P(
    Paths, PencilAutoTest,
    ::testing::Values(
        AutoCase{"Click", {{2, 1}}, {"......", ".. ...", "......", "......"}},
        AutoCase{"TwoCells", {{0, 0}, {1, 0}}, {" -....", "......", "......", "......"}},
        AutoCase{"Horizontal",
                 {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}},
                 {"......", "-----.", "......", "......"}},
        AutoCase{
            "HorizontalInOneSample", {{0, 1}, {4, 1}}, {"......", "-----.", "......", "......"}},
        AutoCase{"Vertical", {{3, 0}, {3, 3}}, {"...|..", "...|..", "...|..", "...|.."}},
        AutoCase{"UpRight", {{0, 3}, {3, 0}}, {".../..", "../...", "./....", "/....."}},
        AutoCase{"DiagonalThenStraight",
                 {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}},
                 {"\\.....", ".-....", "..-\\-.", "......"}},
        AutoCase{
            "SameWalkInOneSample", {{0, 0}, {4, 2}}, {"\\.....", ".-....", "..-\\-.", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

// At (2,1) the pen covers columns 1 to 3 and rows 1 and 2. Re-stamping just the middle cell would
// leave blanks in column 1, which the later stamps, starting at columns 2 and 3, do not reach.
TEST_F(PencilTest, AutomaticRestampUsesTheWholePen) {
    Show(Blank(9, 4), toolPencil);
    preferences.pencilAuto = 1;
    preferences.pencilParam = 3; // 3 x 2
    ASSERT_TRUE(Gesture(Path({{2, 1}, {3, 1}, {4, 1}})));
    // (2,1) was first a blank, then re-stamped "-" with the full pen; the others overlap it.
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{".........", ".-----...", ".-----...", "........."}));
}

// A click stamps the same cells as the pen itself, for pens of every kind.

class PencilPenTest : public PencilTest, public ::testing::WithParamInterface<uint16_t> {};

// The expected page is made by SetCharsPage with the same size and shape, so this checks how a
// click is turned into a pen position and which flags are passed on. The shapes themselves are
// spelled out in other tests.
TEST_P(PencilPenTest, ClickStampsThePensCellsCentredOnThePointer) {
    const uint16_t param = GetParam();
    // The parameter carries flags beside the size, which have to be masked off before it can be
    // used as a number of columns.
    const int size = param & penSizeMask;
    Show(Blank(28, 13), toolPencil);
    preferences.pencilParam = param;
    // An even pen takes the grid corner nearest the pointer: the bottom-right one here.
    ASSERT_TRUE(Gesture({At(13, 5, 2, 4)}));
    Page expected = PageFromRows(Blank(28, 13));
    SetCharsPage(expected, 13, 5, '*', static_cast<int16_t>(size), (param & penRound) != 0);
    EXPECT_EQ(Rows(), PageRows(expected)) << PagePicture(document.now.back);
}

// Odd and even sizes are both here, each square and round, since even ones are placed by a grid
// corner and odd ones by a cell. The last value adds penOffersShape, which must not change the
// cells stamped.
INSTANTIATE_TEST_SUITE_P(Pens, PencilPenTest,
                         ::testing::Values(1, 2, 3, 4, 5, 12, 1 | penRound, 2 | penRound,
                                           3 | penRound, 4 | penRound, 5 | penRound, 12 | penRound,
                                           7 | penRound | penOffersShape));

TEST_F(PencilTest, RoundPenOfFiveIsAnEllipseThreeRowsHigh) {
    Show(Blank(9, 5), toolPencil);
    preferences.pencilParam = 5 | penRound;
    ASSERT_TRUE(Gesture({At(4, 2)}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{".........", "...***...", "..*****..", "...***...",
                                                "........."}));
}

// dx and dy are pixels from the middle of the clicked cell, and their signs choose the quarter of
// the cell that is hit.
struct EvenCase {
    const char* name;
    int dx;
    int dy;
    std::vector<std::string> expected;
};

class PencilEvenPenTest : public PencilTest, public ::testing::WithParamInterface<EvenCase> {};

// An even pen has no middle cell, so it is centred on a corner of the grid. For cell (3,2) the top
// left corner gives columns 1 to 4 and rows 1 and 2; the bottom right one gives columns 2 to 5 and
// rows 2 and 3.
TEST_P(PencilEvenPenTest, EvenPenLiesAcrossTheNearestGridCorner) {
    const EvenCase& c = GetParam();
    Show(Blank(8, 6), toolPencil);
    preferences.pencilParam = 4; // 4 columns, 2 rows
    ASSERT_TRUE(Gesture({At(3, 2, c.dx, c.dy)}));
    EXPECT_EQ(Rows(), c.expected) << PagePicture(document.now.back);
}

INSTANTIATE_TEST_SUITE_P(
    Quarters, PencilEvenPenTest,
    ::testing::Values(
        EvenCase{"TopLeft",
                 -2,
                 -4,
                 {"........", ".****...", ".****...", "........", "........", "........"}},
        EvenCase{"BottomRight",
                 2,
                 4,
                 {"........", "........", "..****..", "..****..", "........", "........"}},
        EvenCase{"TopRight",
                 2,
                 -4,
                 {"........", "..****..", "..****..", "........", "........", "........"}},
        EvenCase{"BottomLeft",
                 -2,
                 4,
                 {"........", "........", ".****...", ".****...", "........", "........"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PencilTest, BelowTheLastRowThePageGrowsDownward) {
    Show({"abcde", "fghij"}, toolPencil);
    preferences.pencilParam = 3; // 3 x 2: reaches one row below the cell
    ASSERT_TRUE(Gesture({At(2, 0), At(2, 5)}));
    EXPECT_EQ(document.now.back.width, 5);
    // At row 5 the pen covers rows 5 and 6, so the page ends with seven rows. The new rows come in
    // empty, and the width is unchanged.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a***e", "f***j", ".***.", ".***.", ".***.",
                                                ".***.", ".***."}));
    // Undo takes the page back to its old size.
    Undo();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"abcde", "fghij"}));
}

TEST_F(PencilTest, PageGrowsByTheHalfPenBelowTheCellEvenWhereNothingIsDrawn) {
    Show({"....."}, toolPencil);
    preferences.pencilParam = 12; // 6 rows high, but the page is made size/2 + 1 rows below
    ASSERT_TRUE(Gesture({At(2, 3)}));
    // The click is in row 3, so the page gets 3 + 6 + 1 = 10 rows. The pen, six rows high, reaches
    // row 6 at the lowest, which leaves the rows after it empty. The growth is reckoned from the
    // pen's size in columns, not from its height.
    EXPECT_EQ(document.now.back.height, 3 + 12 / 2 + 1);
}

TEST_F(PencilTest, BesideThePageTheFirstOrLastColumnIsStampedAndWidthStays) {
    Show(Blank(6, 3), toolPencil);
    // The page area is 30 columns wide: points right of the page's 6 are still inside it.
    ASSERT_TRUE(Gesture({At(10, 0), At(20, 2)}));
    // Over the row ruler, left of the page area.
    ASSERT_TRUE(Gesture({At(1, 1), Point{areaLeft - 20, At(0, 1).y}}));
    // The first gesture is held to column 5 for its whole length and fills rows 0 to 2 there. The
    // second goes from (1,1) to column 0, giving the two stars at the left of row 1. Only the
    // height can grow, so columns are held instead.
    EXPECT_EQ(Rows(), (std::vector<std::string>{".....*", "**...*", ".....*"}));
    EXPECT_EQ(document.now.back.width, 6);
}

TEST_F(PencilTest, AboveThePageTheFirstRowIsStamped) {
    Show(Blank(4, 3), toolPencil);
    // Over the column ruler, above the page area.
    ASSERT_TRUE(Gesture({At(2, 1), Point{At(2, 0).x, areaTop - 20}}));
    // There is no growth upward: a pointer above the page is held to row 0, and the stroke joins
    // (2,1) to (2,0).
    EXPECT_EQ(Rows(), (std::vector<std::string>{"..*.", "..*.", "...."}));
}

TEST_F(PencilTest, HeldBelowThePageAreaTheViewScrollsAndTheStrokeFollows) {
    Show(Blank(4, 20), toolPencil);
    const bool drag = Press(At(1, 5));
    ASSERT_TRUE(drag);
    // 30 pixels below the area: deep enough to scroll one row at every tick.
    const Point below{At(1, 0).x, areaTop + areaRows * 16 + 30};
    // The same point is sent 25 times, each move standing for one tick. The pointer does not move,
    // but the page scrolls under it, so every tick brings a new cell to walk to.
    for (int i = 0; i < 25; ++i) Move(below);
    EXPECT_EQ(document.view.scrollRow, 25);
    Release();
    // The pointer's cell is row 13 of the view, so the stroke ended at row 13 + 25.
    ASSERT_EQ(document.now.back.height, 13 + 25 + 1);
    // Checks every row from the press down, since a gap could appear wherever the page scrolls
    // between two stamps. The page began with 20 rows, so the lower ones also show that it grew
    // during the scrolling.
    for (int row = 0; row < document.now.back.height; ++row)
        EXPECT_EQ(document.now.back.At(1, row), row >= 5 ? '*' : 0) << "row " << row;
}

// A page has at most INT16_MAX rows: below the last of them the stroke runs along it, and a pen
// reaching past it is cut there, without a message.
TEST_F(PencilTest, BelowTheLastRowAPageCanHaveTheStrokeRunsAlongIt) {
    struct Case {
        int height; // the page's rows at the press
        uint16_t pen;
        const char* lastRow; // row INT16_MAX - 1 after the stroke
    };
    const Case cases[] = {
        {INT16_MAX - 1, 1, ".****."}, // as long as a file may be: the stroke grows it to the limit
        {INT16_MAX, 1, ".****."},
        {INT16_MAX, 3, "******"}, // the pen's second row would lie below the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " rows, pen " << c.pen);
        Show(std::vector<std::string>(c.height, "......"), toolPencil);
        preferences.pencilParam = c.pen;
        // The view shows the page's last row as its third, then the rows below the page.
        DocScrollTo(document, 0, c.height - 3, false);
        // Forgets messages from the previous case and from showing the page, so that the check
        // below speaks for this stroke alone.
        messages.shown.clear();
        const bool drag = Press(At(1, 2));
        ASSERT_TRUE(drag);
        Move(At(1, 4));
        Move(At(4, 4));
        Release();
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
        ASSERT_EQ(document.now.back.height, INT16_MAX);
        std::string last;
        for (int col = 0; col < 6; ++col)
            last += document.now.back.At(col, INT16_MAX - 1) == '*' ? '*' : '.';
        // The move to column 4 happens after the row has been held to the limit, so columns 1 to 4
        // are drawn along the last row. A pen of three columns widens that to 0 to 5.
        EXPECT_EQ(last, c.lastRow);
        EXPECT_EQ(document.now.back.At(1, c.height - 1), '*');
    }
}

TEST_F(PencilTest, AJumpFarBelowThePageIsWalkedToTheLastRowAPageCanHave) {
    Show(Blank(3, 2), toolPencil);
    const bool drag = Press(At(0, 0));
    ASSERT_TRUE(drag);
    // About 1.07 billion pixels is some 67 million rows of 16. The target has to be held to row
    // INT16_MAX - 1 before the walk, which then takes 32766 steps straight down; the empty cell
    // beside its end shows that it did not drift sideways.
    Move(Point{At(0, 0).x, INT32_MAX / 2});
    Release();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(document.now.floating, 0);
    ASSERT_EQ(document.now.back.height, INT16_MAX);
    EXPECT_EQ(document.now.back.At(0, INT16_MAX - 1), '*');
    EXPECT_EQ(document.now.back.At(1, INT16_MAX - 1), 0);
}

// The stroke has several legs, yet one undo must remove them all, so the state to return to is the
// one before the press and not one from between two moves. That state must not be floating either,
// or undo would bring back a half-finished stroke.
TEST_F(PencilTest, UndoRestoresThePageBeforeTheWholeStroke) {
    const std::vector<std::string> before{"ab...", "..cd.", "....e"};
    Show(before, toolPencil);
    ASSERT_TRUE(Gesture(Path({{0, 0}, {2, 1}, {4, 2}, {4, 0}})));
    EXPECT_TRUE(document.windowDirty);
    const std::vector<std::string> after = Rows();
    EXPECT_NE(after, before);
    EXPECT_EQ(document.last.floating, 0);
    Undo();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(document.now.floating, 0);
    Undo(); // a second undo redoes
    EXPECT_EQ(Rows(), after);
}

TEST_F(PencilTest, ControlClickPicksUpTheCharacterAndSwitchesToManual) {
    Show({"ab.", "c d"}, toolPencil);
    // Makes the Pencil's option buttons, as the test looks at the first of them further down. The
    // Clear after it drops the redraws this causes.
    PencilButtons(document, true);
    preferences.pencilAuto = 1;
    view.Clear();
    // The second argument gives Shift and then Control as held at the click. Picking up a
    // character starts no drag, so the gesture reports false.
    EXPECT_FALSE(Gesture({At(1, 0)}, {false, true}));
    EXPECT_EQ(preferences.toolCharacter, 'b');
    EXPECT_EQ(preferences.pencilAuto, 0);
    // The Character button, the first, is redrawn.
    const ToolButton& character = *document.bar.optionButtons[0];
    // The area to redraw reaches one pixel beyond the button on either side.
    EXPECT_NE(std::find(view.invalidated.begin(), view.invalidated.end(),
                        Rect{character.left - 1, 2, character.right + 1, 36}),
              view.invalidated.end());
    // Nothing drawn, nothing to undo.
    EXPECT_FALSE(document.windowDirty);
    EXPECT_EQ(document.now.floating, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ab.", "c d"}));

    EXPECT_FALSE(Gesture({At(2, 0)}, {false, true}));
    // The cell at (2,0) is empty and holds 0, but a space is picked up from it, so the tool gets a
    // character it can draw.
    EXPECT_EQ(preferences.toolCharacter, ' ');
    EXPECT_FALSE(Gesture({At(1, 1)}, {false, true}));
    EXPECT_EQ(preferences.toolCharacter, ' ');
}

// What a press does by tool and modifiers, and the pointer shown for them.
struct ActionCase {
    const char* name;
    int16_t tool;
    bool shift;
    bool control;
    char cellAfter; // '*' drawn, ' ' erased, 'o' untouched (sampled)
    uint32_t placing;
};

class FreehandActionTest : public PencilTest, public ::testing::WithParamInterface<ActionCase> {};

// The placings put a pointer together with the indices of the help title and detail, and are
// shared by the table and the tests below.
constexpr uint32_t pencilPlacing = Placing(cursorPencil, 9, 209);
constexpr uint32_t rubberPlacing = Placing(cursorRubber, 11, 210);
constexpr uint32_t samplePlacing = Placing(cursorSample, 21, 21);

// The page is filled with 'o' and the tool draws '*', so the clicked cell alone tells drawing,
// erasing and sampling apart. Sampling is the one action that changes the tool's character and
// leaves the window not dirty.
TEST_P(FreehandActionTest, ModifiersAtTheClickChooseTheAction) {
    const ActionCase& c = GetParam();
    Show({"ooo", "ooo"}, c.tool);
    preferences.toolCharacter = '*';
    Gesture({At(1, 1)}, {c.shift, c.control});
    EXPECT_EQ(document.now.back.At(1, 1), c.cellAfter);
    EXPECT_EQ(document.now.back.At(0, 0), 'o');
    EXPECT_EQ(preferences.toolCharacter, c.cellAfter == 'o' ? 'o' : '*');
    EXPECT_EQ(document.windowDirty, c.cellAfter != 'o');
}

// Here the modifiers come from the view, as the keys stand at the moment, whereas a press is
// handed its own. The call goes through the tools table, so the entry for each tool is checked as
// well.
TEST_P(FreehandActionTest, PlacingFollowsTheModifiersNow) {
    const ActionCase& c = GetParam();
    Show({"ooo", "ooo"}, c.tool);
    view.shift = c.shift;
    view.control = c.control;
    EXPECT_EQ(tools[c.tool].placingProc(document, At(1, 1)), c.placing);
}

// Shift exchanges Pencil and Rubber. Control then counts only if the outcome is the Pencil, where
// it samples; with the Rubber it is ignored. So Shift and Control together erase with the Pencil
// chosen but sample with the Rubber chosen.
INSTANTIATE_TEST_SUITE_P(
    Table, FreehandActionTest,
    ::testing::Values(ActionCase{"Pencil", toolPencil, false, false, '*', pencilPlacing},
                      ActionCase{"PencilControl", toolPencil, false, true, 'o', samplePlacing},
                      ActionCase{"PencilShift", toolPencil, true, false, ' ', rubberPlacing},
                      ActionCase{"PencilShiftControl", toolPencil, true, true, ' ', rubberPlacing},
                      ActionCase{"Rubber", toolRubber, false, false, ' ', rubberPlacing},
                      ActionCase{"RubberControl", toolRubber, false, true, ' ', rubberPlacing},
                      ActionCase{"RubberShift", toolRubber, true, false, '*', pencilPlacing},
                      ActionCase{"RubberShiftControl", toolRubber, true, true, 'o', samplePlacing}),
    [](const auto& info) { return std::string(info.param.name); });

// The two sizes differ so that the result shows which was used. The Rubber's pen covers columns 0
// to 2 at the press and 2 to 4 at the end, over two rows; the Pencil's would blank just three
// cells of row 0.
TEST_F(PencilTest, ShiftErasesWithTheRubbersPen) {
    Show({"xxxxx", "xxxxx", "xxxxx"}, toolPencil);
    preferences.pencilParam = 1;
    preferences.rubberParam = 3; // 3 x 2, pinned into the page
    ASSERT_TRUE(Gesture({At(1, 0), At(3, 0)}, {true, false}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"     ", "     ", "xxxxx"}));
}

// Without a window there are no modifier keys to ask about, so the answer must be the plain
// Pencil's.
TEST_F(PencilTest, PlacingWithoutAWindowIsThePencils) {
    Show({"o"}, toolPencil);
    document.view.window = nullptr;
    EXPECT_EQ(PencilPlacing(document, At(0, 0)), pencilPlacing);
}

// The key handler sorts its input: a printable character is taken and turns manual mode on,
// Backspace turns automatic mode on and keeps the character, and an arrow code scrolls. Code 200
// becomes negative as a signed byte; it has to be refused with a message, leaving the character
// alone.
TEST_F(PencilTest, KeysSetTheCharacterAndTheMode) {
    Show({"....", "...."}, toolPencil);
    PencilKey(document, 'x');
    EXPECT_EQ(preferences.toolCharacter, 'x');
    EXPECT_EQ(preferences.pencilAuto, 0);
    PencilKey(document, 8); // Backspace
    EXPECT_EQ(preferences.pencilAuto, 1);
    EXPECT_EQ(preferences.toolCharacter, 'x');
    PencilKey(document, static_cast<int8_t>(200));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Only ordinary ASCII characters"), std::string::npos);
    EXPECT_EQ(preferences.toolCharacter, 'x');
    PencilKey(document, 31); // down arrow
    EXPECT_EQ(document.view.scrollRow, 1);
}

// A single cell has no direction, so the automatic mode stamps a space. Being a drawn character
// and not an empty cell, it replaces the '#' when the stroke is merged.
TEST_F(PencilTest, AutomaticClickErasesWhatWasUnderIt) {
    Show({"###", "###"}, toolPencil);
    preferences.pencilAuto = 1;
    ASSERT_TRUE(Gesture({At(1, 1)}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"###", "# #"}));
}

// The pointer is the preference a button works on. The Bucket's character button has none, as it
// offers no automatic mode.
struct ButtonsCase {
    const char* name;
    int16_t tool;
    std::vector<std::pair<int16_t, void*>> expected; // class and pointer, left to right
};

class FreehandButtonsTest : public PencilTest, public ::testing::WithParamInterface<ButtonsCase> {};

// Starts from the select tool, so that choosing the tool is a real change. Leaving must also take
// buttonEnd back to firstOptionLeft, or the next tool's buttons would begin too far right.
TEST_P(FreehandButtonsTest, ChoosingTheToolMakesItsOptionButtonsAndLeavingRemovesThem) {
    const ButtonsCase& c = GetParam();
    Show({"."}, toolSelect);
    ToolSelect(document, c.tool);
    std::vector<std::pair<int16_t, void*>> made;
    for (const auto& button : document.bar.optionButtons)
        made.push_back({button->buttonClass, button->pointer});
    EXPECT_EQ(made, c.expected);
    ToolSelect(document, toolSelect);
    EXPECT_TRUE(document.bar.optionButtons.empty());
    EXPECT_EQ(document.bar.buttonEnd, firstOptionLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, FreehandButtonsTest,
    ::testing::Values(ButtonsCase{"Pencil",
                                  toolPencil,
                                  {{buttonCharacter, &preferences.pencilAuto},
                                   {buttonShapeSize, &preferences.pencilParam}}},
                      ButtonsCase{
                          "Rubber", toolRubber, {{buttonShapeSize, &preferences.rubberParam}}},
                      ButtonsCase{"Bucket", toolBucket, {{buttonCharacter, nullptr}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PencilTest, CanvasPressRunsThePressAsTheStrokesFirstPass) {
    Show({".....", "....."}, toolPencil);
    preferences.pencilAuto = 1;
    ASSERT_TRUE(Press(At(0, 1)));
    // The press has already stamped its cell before any move: a blank, as no direction is known
    // yet. The move to (2,1) then replaces it with "-".
    EXPECT_EQ(PageRows(document.now.front), (std::vector<std::string>{".....", " ...."}));
    Move(At(2, 1));
    Release();
    EXPECT_FALSE(session.Active());
    EXPECT_EQ(Rows(), (std::vector<std::string>{".....", "---.."}));
    // The pointer and help are the Pencil's again at the release.
    EXPECT_EQ(document.bar.titleIndex, 9);
    EXPECT_EQ(document.bar.detailIndex, 209);
}

} // namespace
