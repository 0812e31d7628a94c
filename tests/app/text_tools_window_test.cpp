// The text tools in the real window: clicks and keys posted to the canvas, the tool changed by
// its button, the drawing saved through the real file port and read back.
#include "saving_window_fixture.h"
#include "window_events.h"

#include "app/ports/qt_fonts.h"
#include "edit/edit_commands.h"
#include "tools/framework/tool.h"

#include <algorithm>

namespace {

// Drives the text tools as a user would: pick a tool by its button, click or drag on the page,
// type, switch to the Pencil, then check the rows read back after saving. The fixture keeps a
// fonts port installed while a test runs and supplies the tool choice and typing that the tests
// share. An empty cell is '.' in the rows given to Show but a space in the rows read back.
class TextToolsWindowTest : public SavingWindowTest {
protected:
    void SetUp() override {
        SavingWindowTest::SetUp();
        SetFontsPort(&fonts);
        // Fixed here so that the expected columns do not depend on the preference values a test
        // starts with.
        preferences.textJustification = 0;
        preferences.selectTransparent = 0;
    }
    void TearDown() override {
        // Unhooked before the fixture goes, since the port points at its own `fonts` member.
        SetFontsPort(nullptr);
        SavingWindowTest::TearDown();
    }

    void ChooseTool(int tool) { Click(QPoint(ToolEntry(tool).left + 16, 19)); }
    void Type(const std::string& text) {
        for (char c : text) {
            if (c == '\r')
                Key(canvas(), Qt::Key_Return);
            else if (c == '\b')
                Key(canvas(), Qt::Key_Backspace);
            else
                Key(canvas(), Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
        }
    }

    QtFonts fonts;
};

TEST_F(TextToolsWindowTest, TypedLinesAreSavedWhereTheClickPutThem) {
    Document& document = Show({"............", "............", "............", "............"});
    ChooseTool(toolText);
    ASSERT_EQ(document.now.tool, toolText);
    Click(CellCentre(2, 1));
    // Return goes back to the clicked column 2 on the next row; the backspace takes out the x, so
    // "abx" and c leave "abc".
    Type("Hi yo\rabx\bc");
    ChooseTool(toolPencil);
    EXPECT_EQ(SaveAndRead(document), (std::vector<std::string>{"            ", "  Hi yo     ",
                                                               "  abc       ", "            "}));
}

TEST_F(TextToolsWindowTest, ADraggedBaselineWrapsTheTypingAtItsWidth) {
    Document& document = Show({"............", "............", "............", "............"});
    ChooseTool(toolText);
    Press(canvas(), CellCentre(2, 1));
    // From column 2 to column 6 is a width of four cells: "wrap" just fills it, and "me now" needs
    // six, so it breaks again.
    DragTo(canvas(), CellCentre(4, 1));
    DragTo(canvas(), CellCentre(6, 1));
    Release(canvas(), CellCentre(6, 1));
    Type("wrap me now");
    ChooseTool(toolPencil);
    EXPECT_EQ(SaveAndRead(document), (std::vector<std::string>{"            ", "  wrap      ",
                                                               "  me        ", "  now       "}));
}

TEST_F(TextToolsWindowTest, EscapeDiscardsAndUndoBringsTheTextBack) {
    Document& document = Show({"..........", ".........."});
    ChooseTool(toolText);
    Click(CellCentre(0, 0));
    Type("abc");
    Key(canvas(), Qt::Key_Escape);
    EXPECT_EQ(document.now.floating, 0);
    DocumentUndo(document);
    // Undo restores the text still floating; it reaches the saved page after the tool change.
    ASSERT_EQ(document.now.floating, 1);
    ChooseTool(toolPencil);
    EXPECT_EQ(SaveAndRead(document), (std::vector<std::string>{"abc       ", "          "}));
}

TEST_F(TextToolsWindowTest, BigTextInTheSystemsArialIsSavedAsItsOwnLetters) {
    Document& document = Show(std::vector<std::string>(4, std::string(40, '.')), 600, 400);
    preferences.bigTextAuto = 1;
    preferences.bigTextSize = 24;
    preferences.bigTextFont = Preferences::TextField<32>("Arial");
    ChooseTool(toolBigText);
    Click(CellCentre(1, 0));
    Type("H");
    ChooseTool(toolPencil);
    const std::vector<std::string> lines = SaveAndRead(document);
    ASSERT_GT(lines.size(), 4u); // the drawing grew to take the letter
    size_t letters = 0;
    for (const std::string& line : lines)
        for (char c : line) {
            // The big letter is built from cells holding its own character, so nothing but H and
            // blanks may appear.
            EXPECT_TRUE(c == ' ' || c == 'H') << line;
            letters += c == 'H';
        }
    // More than 40 cells rules out a single typed H, or even one full row of the original 40
    // columns.
    EXPECT_GT(letters, 40u);
}

} // namespace
