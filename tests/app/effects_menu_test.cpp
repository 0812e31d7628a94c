// The Effects menu in the real window, through the program's own command wiring: Select All,
// an effect, Return to put it down, Undo, and the file that Save writes.
#include "saving_window_fixture.h"
#include "window_events.h"

#include "app/window/menus.h"
#include "commands/commands.h"
#include "tools/framework/tool.h"

#include <QMenu>

namespace {

class EffectsMenuTest : public SavingWindowTest {
protected:
    void SetUp() override { SavingWindowTest::SetUp(); }
    void TearDown() override { SavingWindowTest::TearDown(); }
};

TEST_F(EffectsMenuTest, AnEffectTurnsTheSelectionAndUndoBringsItBack) {
    Document& document = Show({"ab/ ", "cd  "});
    EXPECT_FALSE(Offered(commandFlipHorizontal)); // nothing floats yet
    // Ctrl+A arrives with the control character 1 as its text, as a keyboard would send it.
    Key(canvas(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    ASSERT_EQ(document.now.tool, toolSelect);
    ASSERT_NE(document.now.floating, 0);

    Choose(commandRotate180);
    // Both the rows and the cells within them are reversed: "ab/ " becomes " /ba" and moves to the
    // second row.
    EXPECT_EQ(PageRows(document.now.front), (std::vector<std::string>{"  dc", " /ba"}));
    Key(canvas(), Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    EXPECT_EQ(PageRows(document.now.front), (std::vector<std::string>{"ab/ ", "cd  "}));

    Choose(commandFlipHorizontal);
    // Return puts the flipped cells down on the page. The flip swaps the places of the cells but
    // leaves the slash the same character.
    Key(canvas(), Qt::Key_Return);
    EXPECT_EQ(document.now.floating, 0);
    EXPECT_EQ(SaveAndRead(document), (std::vector<std::string>{" /ba", "  dc"}));
}

TEST_F(EffectsMenuTest, TheEffectsWaitForTheSelectTool) {
    Document& document = Show({"ab", "cd"});
    Key(canvas(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    ASSERT_NE(document.now.floating, 0);
    // Seen enabled first, so the refusal after the tool change can be put down to that change.
    EXPECT_TRUE(Offered(commandExplode));
    ToolSelect(document, toolPencil); // puts the selection down
    EXPECT_FALSE(Offered(commandExplode));
}

} // namespace
