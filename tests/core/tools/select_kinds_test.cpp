// Picture and Table Selections in the Select tool: their size at the paste, transparency,
// buttons and help, a picture resized by its edges and a table's columns dragged, all through
// the Paste command and the canvas's own press, step and release.
#include "convert/text.h"
#include "dib_builder.h"
#include "paste_fixture.h"
#include "tools/framework/tool_button.h"
#include "tools/select/select_sources.h"
#include "tools/select/tool_select.h"

#include <gtest/gtest.h>

namespace {

// Adds to the paste fixture a solid test picture and readers for the floating page's place and the
// option buttons. The tests paste through the command, then look at document->now.
class SelectKindsTest : public PasteTest {
protected:
    // The tests expect black pixels to arrive as this '#', and white ones as spaces.
    SelectKindsTest() : PasteTest('#') {}

    // A black picture of width x height pixels.
    static std::vector<uint8_t> Black(int width, int height) {
        return MakeDib24(width, height, [](int, int) { return 0u; });
    }
    // Right and bottom are exclusive: a front page 6 wide and 6 high floating at column 6, row 0
    // gives {6, 0, 12, 6}.
    Rect FrontRect() const {
        const DocState& now = document->now;
        return Rect{now.floatCol, now.floatRow, now.floatCol + now.front.width,
                    now.floatRow + now.front.height};
    }
    // The window pixel of a cell's top-left corner.
    Point Corner(int col, int row) const {
        int32_t x, y;
        DocCellToPos(*document, col, row, x, y);
        return Point{x, y};
    }
    // Keeps the order of the bar, so comparing the result checks the buttons' order as well as
    // which ones are there.
    std::vector<int> ButtonClasses() const {
        std::vector<int> classes;
        for (const auto& button : document->bar.optionButtons)
            classes.push_back(button->buttonClass);
        return classes;
    }
};

// The page is 74 columns wide. Scrolled to column 50 it leaves 74 - 50 = 24 columns, so the 40 x
// 15 cells shrink by 24/40 in both directions to 24 x 9. With setting 0 the picture keeps all its
// 30 rows although the drawing has 24.
TEST_F(SelectKindsTest, APictureTakesItsPixelSizeReducedToTheRoomOffered) {
    struct Case {
        uint8_t squish;
        int16_t scrollCol;
        int16_t width, height;
    };
    // 8 x 16 cells: one cell stands for one pixel across and two down unless Direct.
    for (const Case& c :
         {Case{0, 0, 40, 30}, Case{1, 0, 40, 15}, Case{2, 0, 40, 15}, Case{1, 50, 24, 9}}) {
        Show(PageLines(24, std::string(74, ' ')));
        preferences.pictureSquish = c.squish;
        document->view.scrollCol = c.scrollCol;
        Paste(ClipKind::bitmap, Black(40, 30));
        const DocState& now = document->now;
        ASSERT_EQ(now.floating, 1) << int(c.squish);
        EXPECT_EQ(now.floatCol, c.scrollCol);
        EXPECT_EQ(now.front.width, c.width) << int(c.squish) << " at " << c.scrollCol;
        EXPECT_EQ(now.front.height, c.height) << int(c.squish) << " at " << c.scrollCol;
        // The size alone would also fit a blank page, so one cell shows that the picture was
        // really drawn.
        EXPECT_EQ(now.front.At(0, 0), '#');
        RunCommand(document, commandClear);
    }
}

// Below the first visible row a picture has the page's own room, down to its last row (a page
// has 32767 rows), however far the view is scrolled (at most to row 16000).
TEST_F(SelectKindsTest, APictureHasTheRoomDownToThePagesLastRowWhereverTheViewStarts) {
    struct Case {
        int16_t scrollRow;
        int16_t width, height;
    };
    preferences.pictureSquish = 0; // one cell a pixel
    const std::vector<uint8_t> tall = Black(2, 20000);
    // From row 15990 there are 32767 - 15990 = 16777 rows left, and from 16000 there are 16767, so
    // both cut the 20000 rows. From row 0 the whole height fits. The drawing's own 24 rows set no
    // limit.
    for (const Case& c : {Case{0, 2, 20000}, Case{15990, 2, 16777}, Case{16000, 2, 16767}}) {
        SCOPED_TRACE(c.scrollRow);
        Show(PageLines(24, std::string(74, ' ')));
        document->view.scrollRow = c.scrollRow;
        Paste(ClipKind::bitmap, tall);
        const DocState& now = document->now;
        ASSERT_EQ(now.floating, 1);
        EXPECT_EQ(now.floatRow, c.scrollRow);
        EXPECT_EQ(now.front.width, c.width);
        EXPECT_EQ(now.front.height, c.height);
        // The bottom edge must still fit a 16-bit row number. The last case reaches the limit
        // exactly: 16000 + 16767 = 32767.
        EXPECT_LE(now.floatRow + now.front.height, INT16_MAX);
        // A cell of the last row shows that the picture was drawn to its full height and not just
        // given the size.
        EXPECT_EQ(now.front.At(0, now.front.height - 1), '#');
        RunCommand(document, commandClear);
    }
}

TEST_F(SelectKindsTest, EachKindHasItsTransparencyButtonsAndTitle) {
    struct Case {
        ClipKind kind;
        std::string bytes;
        int16_t transparent;
        uint8_t transparency;
        std::vector<int> buttons;
        uint32_t title;
    };
    const std::string table = "a\tb\r\n";
    // The length is given because the literal contains zero bytes, and a string built from the
    // bare literal would end at the first of them.
    const std::string page{"\x01\x00\x01\x00x", 5};
    const std::vector<uint8_t> picture = Black(4, 4);
    const std::string pictureBytes(picture.begin(), picture.end());
    // The same setting means a different mode for each kind. Switched on, it gives
    // spaceTransparent for pages and pictures but nullTransparent for tables. Switched off, it
    // gives opaque for pages and tables, while a picture has nullTransparent.
    const Case cases[] = {
        {ClipKind::page, page, 0, opaque, {buttonTransparent}, 1},
        {ClipKind::page, page, 1, spaceTransparent, {buttonTransparent}, 1},
        {ClipKind::text, table, 0, opaque, {buttonTransparent, buttonRuleMode}, 4},
        {ClipKind::text, table, 1, nullTransparent, {buttonTransparent, buttonRuleMode}, 4},
        {ClipKind::bitmap,
         pictureBytes,
         0,
         nullTransparent,
         {buttonTransparent, buttonPictureSquish, buttonPictureDetail, buttonPictureInvert,
          buttonPictureLevels, buttonPictureGamma},
         3},
        {ClipKind::bitmap,
         pictureBytes,
         1,
         spaceTransparent,
         {buttonTransparent, buttonPictureSquish, buttonPictureDetail, buttonPictureInvert,
          buttonPictureLevels, buttonPictureGamma},
         3},
    };
    for (const Case& c : cases) {
        Show(PageLines(10, std::string(40, ' ')));
        // Set before the paste, because the mode is checked straight after it, with no rebuild in
        // between.
        preferences.selectTransparent = c.transparent;
        Paste(c.kind, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        ASSERT_EQ(document->now.floating, 1);
        EXPECT_EQ(document->now.transparency, c.transparency) << int(c.kind);
        EXPECT_EQ(ButtonClasses(), c.buttons) << int(c.kind);
        EXPECT_EQ(PlacingTitle(SelectPlacing(*document, Cell(0, 0))), c.title);
        // The Transparent button's setting is applied by the rebuild the button asks for.
        preferences.selectTransparent = c.transparent ? 0 : 1;
        ToolRecalculate();
        // It is enough that the mode changed: the exact mode for the opposite setting is checked
        // by the other case of the same kind.
        EXPECT_NE(document->now.transparency, c.transparency) << int(c.kind);
        // Return puts the selection down, and its option buttons must leave the bar with it.
        Key(13);
        EXPECT_TRUE(ButtonClasses().empty());
    }
}

TEST_F(SelectKindsTest, APictureResizedByItsCornerIsDrawnAgainFromItsSource) {
    Show(PageLines(24, std::string(74, '.')));
    preferences.pictureSquish = 2; // Free: the picture fills whatever size it gets
    // Left half black, right half white.
    Paste(ClipKind::bitmap, MakeDib24(8, 8, [](int x, int) { return x < 4 ? 0u : 0xFFFFFFu; }));
    ASSERT_EQ(FrontRect(), (Rect{0, 0, 8, 4}));
    EXPECT_EQ(FrontRows()[0], "####    ");
    // One pixel inside the bottom-right corner, where both edges are taken hold of at once. The
    // drag of 4 x 8 and 2 x 16 pixels then adds four columns and two rows.
    const Point corner{Corner(8, 4).x - 1, Corner(8, 4).y - 1};
    Gesture({corner, Point{corner.x + 4 * 8, corner.y + 2 * 16}});
    EXPECT_EQ(FrontRect(), (Rect{0, 0, 12, 6}));
    // Half of the new 12 columns is black, so six '#' show that the picture was drawn again at the
    // new size. Merely adding cells to the old page would leave four.
    EXPECT_EQ(FrontRows()[5], "######      ");
    EXPECT_EQ(document->now.format, formatBitmap);
    // The left edge dragged in keeps the right edge where it is.
    const Point left{Corner(0, 2).x, Corner(0, 2).y + 2};
    Gesture({left, Point{left.x + 6 * 8, left.y}});
    EXPECT_EQ(FrontRect(), (Rect{6, 0, 12, 6}));
    EXPECT_EQ(FrontRows()[0], "###   ");
    // Each resize is its own undo step, so this takes back the second drag and leaves the first.
    RunCommand(document, commandUndo);
    EXPECT_EQ(FrontRect(), (Rect{0, 0, 12, 6}));
}

// Name/Age with all column rules: columns at 2 (width 5) and 10 (width 4), rules at 8 and 15.
class TableColumnsTest : public SelectKindsTest {
protected:
    // Starts with the pencil, so that the paste itself has to change to the Select tool. The table
    // then floats at column 0, which lets the tests use table columns as page columns.
    void PasteTable() {
        Show(PageLines(8, std::string(40, ' ')));
        document->now.tool = toolPencil;
        PasteText("Name\tAge\r\nAl\t7\r\n");
        ASSERT_EQ(document->now.format, formatTable);
        ASSERT_EQ(document->now.floatCol, 0);
    }
    // Reads through the pointer into the table object, so column must be one the table has, 0 or 1
    // in these tests.
    int16_t Width(int column) const { return *SelectTableWidth(*document->now.object, column); }
    uint8_t Justification(int column) const {
        return *SelectTableJustification(*document->now.object, column);
    }
};

TEST_F(TableColumnsTest, TabbedTextWithThePencilCurrentBecomesATableInTheSelectTool) {
    PasteTable();
    EXPECT_EQ(document->now.tool, toolSelect);
    EXPECT_EQ(FrontRows()[1], "|.Name..|.Age..|");
}

TEST_F(TableColumnsTest, BorderCellsAndMiddleHalvesOfTheColumns) {
    PasteTable();
    struct Case {
        int col;
        int16_t area;
        int16_t column;
    };
    // Area 1 is a column's right rule, 2 the middle half of its cells, and 0 all the rest. The
    // first column covers cells 2 to 6, of which 3 and 4 count as the middle. The leftmost rule at
    // 0 belongs to no column and gives 0.
    const Case cases[] = {{0, 0, -1},  {2, 0, -1}, {3, 2, 0},  {4, 2, 0},  {5, 0, -1}, {8, 1, 0},
                          {10, 0, -1}, {11, 2, 1}, {12, 2, 1}, {15, 1, 1}, {16, 0, -1}};
    for (const Case& c : cases) {
        // Set again for each case, since area 0 is expected to leave the caller's value at -1.
        int16_t column = -1;
        EXPECT_EQ(SelectArea(*document, Cell(c.col, 1), column), c.area) << c.col;
        EXPECT_EQ(column, c.column) << c.col;
    }
    int16_t column = -1;
    EXPECT_EQ(SelectArea(*document, Cell(8, 6), column), 0); // below the table's rows
    EXPECT_EQ(SelectPlacing(*document, Cell(8, 1)), Placing(cursorWidth, 4, 203));
    EXPECT_EQ(SelectPlacing(*document, Cell(3, 1)), Placing(cursorJustification, 4, 204));
}

TEST_F(TableColumnsTest, DraggingABorderChangesTheWidthDownToOneAndWithoutLimitUp) {
    PasteTable();
    // Three cells to the right make the width 5 + 3 = 8 and the whole table 16 + 3 = 19 columns.
    Gesture({Cell(8, 1), Cell(11, 1)});
    EXPECT_EQ(Width(0), 8);
    EXPECT_EQ(FrontRows()[1], "|...Name...|.Age..|");
    EXPECT_EQ(document->now.front.width, 19);
    RunCommand(document, commandUndo);
    EXPECT_EQ(Width(0), 5);
    // Eight cells to the left would make the width 5 - 8 = -3, so it stops at 1.
    Gesture({Cell(8, 1), Cell(0, 1)});
    EXPECT_EQ(Width(0), 1);
    // The first column has lost four cells, so the second one's rule has moved from 15 to 11.
    // Dragging it 24 cells makes the width 4 + 24 = 28.
    Gesture({Cell(15 - 4, 1), Cell(35, 1)});
    EXPECT_EQ(Width(1), 28);
}

TEST_F(TableColumnsTest, DraggingInAColumnsMiddleStepsItsJustificationEvery16Pixels) {
    PasteTable();
    ASSERT_EQ(Justification(0), justCentre);
    const Point middle = Cell(3, 1);
    Press(middle);
    // One pixel short of a step, so nothing may change yet.
    Move(Point{middle.x + 15, middle.y});
    EXPECT_EQ(Justification(0), justCentre);
    Move(Point{middle.x + 16, middle.y});
    EXPECT_EQ(Justification(0), justRight);
    EXPECT_EQ(FrontRows()[1], "|..Name.|.Age..|");
    // Eighty pixels are five steps, but the value stops at right and does not wrap round.
    Move(Point{middle.x + 80, middle.y});
    EXPECT_EQ(Justification(0), justRight);
    Move(Point{middle.x - 40, middle.y});
    EXPECT_EQ(Justification(0), justLeft);
    Release();
    EXPECT_EQ(FrontRows()[1], "|.Name..|.Age..|");
    // Data rows follow the new setting as the header does, while the second column stays centred.
    EXPECT_EQ(FrontRows()[3], "|.Al....|..7...|");
    RunCommand(document, commandUndo);
    EXPECT_EQ(Justification(0), justCentre);
}

TEST_F(SelectKindsTest, APastedPictureOfOneColourKeepsItsDarkness) {
    // A white picture floats as blank cells and a black one as dark cells, not both as ink.
    for (const auto& [colour, cell] : {std::pair{0xFFFFFFu, ' '}, std::pair{0x000000u, '#'}}) {
        Show(PageLines(24, std::string(74, ' ')));
        preferences.pictureSquish = 0;
        // The colour is copied into a new name because a structured binding cannot be captured
        // directly in C++17.
        Paste(ClipKind::bitmap, MakeDib24(10, 6, [c = colour](int, int) { return c; }));
        ASSERT_EQ(document->now.floating, 1);
        EXPECT_EQ(FrontRows(), PageLines(6, std::string(10, cell))) << std::hex << colour;
        RunCommand(document, commandClear);
    }
}

TEST_F(SelectKindsTest, PlainTextWithTheSelectToolCurrentGoesToTheTextTool) {
    Show(PageLines(8, std::string(40, ' ')));
    // Without a tab the text is no table, so it leaves the Select tool, unlike the text in
    // PasteTable.
    PasteText("hello");
    EXPECT_EQ(document->now.tool, toolText);
    EXPECT_EQ(document->now.floating, 1);
    EXPECT_EQ(document->now.format, formatText);
}

TEST_F(SelectKindsTest, EmptyAndGiganticTextPasteNothingAndSaySo) {
    Show({"abcd"});
    // The two sizes are nothing at all and one byte over the limit, the smallest that must be
    // refused for its length.
    for (size_t size : {size_t{0}, size_t{clipTextMaxBytes} + 1}) {
        // Emptied for each size, so that the count of one below belongs to this paste.
        messages.shown.clear();
        Paste(ClipKind::text, std::vector<uint8_t>(size, 'x'));
        EXPECT_EQ(document->now.floating, 0) << size;
        EXPECT_EQ(document->now.tool, toolSelect);
        EXPECT_EQ(Rows(), (PageLines{"abcd"}));
        EXPECT_EQ(messages.shown.size(), 1u) << size;
        EXPECT_FALSE(document->windowDirty);
    }
}

} // namespace
