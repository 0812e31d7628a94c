/*
 * Checks that undo exchanges the document's current state with the one DocBeginAction kept, so
 * that a second undo brings back what the first took away. The tests begin an action, change
 * document->now directly or through commands, and then call DocumentUndo. Besides the pages they
 * look at what the exchange must make visible: the tool buttons, the scroll range and the areas
 * the view is told to repaint.
 */
#include "framework_fixture.h"

#include "edit/edit_commands.h"
#include "page_text.h"
#include "view/doc_layout.h"

#include <gtest/gtest.h>

using Events = std::vector<std::string>;

class UndoTest : public FrameworkTest {};

TEST_F(UndoTest, TwiceReturnsToTheStateBeforeTheFirstIncludingTheFloatingPage) {
    // Set before the action begins, since the state at that moment is what the first undo returns
    // to.
    document->now.back = PageFromRows({"before"});
    ASSERT_EQ(DocBeginAction(*document), 0u);
    document->now.back = PageFromRows({"after."});
    document->now.floating = 1;
    document->now.front = PageFromRows({"xy"});
    document->now.floatCol = 3;
    document->now.floatRow = 1;
    document->windowDirty = true;

    DocumentUndo(*document);
    EXPECT_EQ(PageRows(document->now.back), std::vector<std::string>{"before"});
    EXPECT_EQ(document->now.floating, 0);
    // Undo leaves the document dirty, although the page is back to its earlier rows.
    EXPECT_TRUE(document->windowDirty);

    DocumentUndo(*document);
    EXPECT_EQ(PageRows(document->now.back), std::vector<std::string>{"after."});
    ASSERT_EQ(document->now.floating, 1);
    EXPECT_EQ(PageRows(document->now.front), std::vector<std::string>{"xy"});
    EXPECT_EQ(document->now.floatCol, 3);
    EXPECT_EQ(document->now.floatRow, 1);
    EXPECT_TRUE(document->windowDirty);
}

TEST_F(UndoTest, HidesTheOldToolAndShowsTheRestoredOne) {
    UseFakeTools();
    document->now.tool = toolPencil;
    ASSERT_EQ(DocBeginAction(*document), 0u);
    document->now.tool = toolLine;
    // Drops what the setup recorded, so that the list compared below comes from the undo alone.
    fake::events.clear();

    DocumentUndo(*document);
    EXPECT_EQ(document->now.tool, toolPencil);
    // 6 is the line tool and 3 the pencil: both events of the tool given up must come before those
    // of the tool brought back.
    EXPECT_EQ(fake::Only({"temp", "buttons", "active"}),
              (Events{"temp 6 1", "buttons 6 0", "temp 3 0", "buttons 3 1"}));
}

TEST_F(UndoTest, BringingBackAnotherToolRepaintsBothToolButtons) {
    document->now.tool = toolPencil;
    ASSERT_EQ(DocBeginAction(*document), 0u);
    ToolSelect(*document, toolLine);
    view.Clear();

    DocumentUndo(*document);
    ASSERT_EQ(document->now.tool, toolPencil);
    // A button counts as repainted only when a single area covers all of it; two areas covering
    // half each do not.
    auto repainted = [this](int tool) {
        const Rect button{tools[tool].left, 2, tools[tool].left + 32, 36};
        for (const Rect& area : view.invalidated)
            if (area.left <= button.left && area.top <= button.top && area.right >= button.right &&
                area.bottom >= button.bottom)
                return true;
        return false;
    };
    EXPECT_TRUE(repainted(toolLine));
    EXPECT_TRUE(repainted(toolPencil));
    // A repaint of the whole window would satisfy the two checks above; the untouched bucket
    // button rules it out.
    EXPECT_FALSE(repainted(toolBucket));
}

TEST_F(UndoTest, AWidthChangeLaysTheWindowOutAgain) {
    ASSERT_EQ(DocBeginAction(*document), 0u); // last: 74 columns
    ASSERT_EQ(PageResize(document->now.back, 200, 24), 0u);
    DocumentSized(*document);
    const int wideRange = view.horizontalRange;
    // From here on the recorded areas are those of the undo.
    view.Clear();

    DocumentUndo(*document);
    EXPECT_EQ(document->now.back.width, 74);
    EXPECT_NE(view.horizontalRange, wideRange);
    EXPECT_NE(std::find(view.invalidated.begin(), view.invalidated.end(), Rect{0, 0, 640, 480}),
              view.invalidated.end());
}

TEST_F(UndoTest, TheSameWidthRepaintsOnlyThePage) {
    ASSERT_EQ(DocBeginAction(*document), 0u);
    document->now.back.At(0, 0) = 'x';
    view.Clear();
    DocumentUndo(*document);
    // An untouched cell of the new page holds 0, the empty cell.
    EXPECT_EQ(document->now.back.At(0, 0), 0);
    // Looks for exactly the 640 by 480 window; smaller areas are expected, as the last check
    // shows.
    EXPECT_EQ(std::find(view.invalidated.begin(), view.invalidated.end(), Rect{0, 0, 640, 480}),
              view.invalidated.end());
    EXPECT_FALSE(view.invalidated.empty());
}
