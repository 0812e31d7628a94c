// Drawing with posted gestures on the canvas, then saving through the real file port: what the
// user drew is what the file holds.
#include "saving_window_fixture.h"
#include "window_events.h"

#include "tools/tool.h"

namespace {

class DrawAndSaveTest : public SavingWindowTest {
protected:
    void SetUp() override {
        SavingWindowTest::SetUp();
        // The expected files depend on this character and size, so they are set here and not left
        // to whatever the preferences held.
        preferences.toolCharacter = '#';
        preferences.drawParam = 1;
    }

    // The drag stops halfway before it reaches the end, so the tool sees movement between the
    // press and the release.
    void Stroke(QPoint from, QPoint to) {
        Press(canvas(), from);
        DragTo(canvas(), (from + to) / 2);
        DragTo(canvas(), to);
        Release(canvas(), to);
    }
};

TEST_F(DrawAndSaveTest, ARectangleAndALineAreSavedAsTheyWereDrawn) {
    Document& document = Show({"..........", "..........", "..........", ".........."});
    ToolSelect(document, toolRectangle);
    preferences.rectangleAuto = 1;
    // Columns 1 to 4 and rows 0 to 2, both ends included, give a box 4 cells wide and 3 high.
    Stroke(CellCentre(1, 0), CellCentre(4, 2));
    ToolSelect(document, toolLine);
    preferences.lineAuto = 0;
    // Columns 6 to 9 give four cells, drawn with the plain character because lineAuto is off.
    Stroke(CellCentre(6, 3), CellCentre(9, 3));

    EXPECT_EQ(SaveAndRead(document),
              (std::vector<std::string>{" +--+     ", " |  |     ", " +--+     ", "      ####"}));
    EXPECT_FALSE(document.windowDirty);
}

TEST_F(DrawAndSaveTest, APencilStrokeBelowTheLastRowGrowsTheSavedPage) {
    Document& document = Show({"....", "...."}, 400, 300);
    ToolSelect(document, toolPencil);
    preferences.pencilAuto = 0;
    preferences.pencilParam = 1 | penOffersShape;
    // The page has rows 0 and 1 and the stroke ends in row 3, so two rows are added and four are
    // saved.
    Stroke(CellCentre(1, 1), CellCentre(1, 3));

    EXPECT_EQ(SaveAndRead(document), (std::vector<std::string>{"    ", " #  ", " #  ", " #  "}));
}

} // namespace
