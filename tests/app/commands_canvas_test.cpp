// The commands of the table run through the canvas the way the menus, the keys and the Send
// Email button run them, with the dialogs going to a recording port.
#include "window_events.h"
#include "window_fixture.h"

#include "app/ports/qt_document_window.h"
#include "commands/commands.h"
#include "document/document.h"
#include "files/doc_files.h"
#include "memory_files.h"
#include "recording_mail.h"
#include "recording_messages.h"
#include "tools/framework/tool.h"

#include <cstring>
#include <string>

namespace {

class CommandsCanvasTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Set after the base set-up, so that this empty prefix is the one in force during the
        // test.
        preferences.messagePrefix = Preferences::TextField<256>("");
    }
    void TearDown() override { WindowTest::TearDown(); }

    // A changed drawing, its file named `path`.
    Document& Changed(const std::string& path) {
        Document& document = Show({"ab", "cd"});
        // Copies the ending zero as well, so the path and that zero must fit in document.file;
        // nothing here checks the length.
        std::memcpy(document.file.data(), path.c_str(), path.size() + 1);
        // Marks the drawing as having a file, so Save writes to that name instead of opening the
        // Save As dialog.
        document.windowFiled = true;
        // The undo step has to begin before the cell changes, or Undo would have no earlier state
        // to bring back.
        EXPECT_EQ(DocBeginAction(document), 0u);
        document.now.back.At(0, 0) = 'X';
        return document;
    }

    MemoryFiles files;
    RecordingMail mail;
};

TEST_F(CommandsCanvasTest, UndoRestoresTheDrawingAndSaveWritesIt) {
    Document& document = Changed("/drawings/two.txt");
    canvas().RunCommand(commandSave);
    EXPECT_EQ(files.Text("/drawings/two.txt"), "Xb\r\ncd\r\n");
    EXPECT_FALSE(document.windowDirty);
    // The step begun in Changed outlives the save, so Undo still returns "Xb" to "ab".
    canvas().RunCommand(commandUndo);
    EXPECT_EQ(PageRows(document.now.back), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(CommandsCanvasTest, SendEmailFromTheMenuAndFromTheBarHandsTheDrawingToTheMailProgram) {
    Document& document = Changed("/drawings/two.txt");
    canvas().RunCommand(commandSendEmail);
    ASSERT_EQ(mail.uris.size(), 1u);
    EXPECT_NE(mail.uris[0].find("Xb"), std::string::npos) << mail.uris[0];
    // Taken from the bar's own layout, so the click stays on the button, 10 pixels in from its
    // left edge, if the bar is arranged differently.
    const QPoint button(document.bar.buttonStart + 10, 20);
    Press(canvas(), button);
    Release(canvas(), button);
    ASSERT_EQ(mail.uris.size(), 2u);
    EXPECT_EQ(mail.uris[1], mail.uris[0]);
}

TEST_F(CommandsCanvasTest, SelectAllLiftsTheWholeDrawingWithTheSelectTool) {
    Document& document = Show({"ab", "cd"});
    // Starts from another tool, so the check below shows that the command itself switched to the
    // select tool.
    ToolSelect(document, toolPencil);
    canvas().RunCommand(commandSelectAll);
    EXPECT_EQ(document.now.tool, toolSelect);
    EXPECT_EQ(document.now.floating, 1);
    EXPECT_EQ(PageRows(document.now.front), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(CommandsCanvasTest, ExitClosesAnUnchangedDocument) {
    Show({"ab"});
    canvas().RunCommand(commandExit);
    EXPECT_EQ(theDocument, nullptr);
}

// The command is held rather than dropped: no write while the button is down, exactly one after
// the release.
TEST_F(CommandsCanvasTest, ACommandDuringADragWaitsForTheRelease) {
    Document& document = Changed("/drawings/two.txt");
    ToolSelect(document, toolPencil);
    // CellPos gives the cell's corner; half a character each way moves the point to its middle.
    const QPoint cell = CellPos(1, 1) + QPoint(fontWidth / 2, fontHeight / 2);
    Press(canvas(), cell);
    canvas().RunCommand(commandSave);
    EXPECT_EQ(files.writes, 0);
    Release(canvas(), cell);
    EXPECT_EQ(files.writes, 1);
}

// The last document could not be made: New and Open still work, the others wait for one.
TEST_F(CommandsCanvasTest, WithNoDocumentNewStillMakesOne) {
    QtDocumentWindow port(*window);
    SetDocumentWindowPort(&port);
    // Show has not been called, so the canvas starts with no document. Save and Dimensions must
    // then neither write a file nor call the window.
    ASSERT_EQ(canvas().CurrentDocument(), nullptr);
    canvas().RunCommand(commandSave);
    canvas().RunCommand(commandDimensions);
    EXPECT_EQ(files.writes, 0);
    EXPECT_TRUE(commands.called.empty());
    canvas().RunCommand(commandNew);
    ASSERT_NE(canvas().CurrentDocument(), nullptr);
    EXPECT_EQ(commands.called, (std::vector<std::string>{"showNormal"}));
    // The port lives on this function's stack, so the global pointer is cleared before it goes out
    // of scope.
    SetDocumentWindowPort(nullptr);
}

// A Save As whose write fails must not take over the chosen name. Each case makes a document,
// changes it, lets the write to new.txt fail, and then uses a plain Save to see which name the
// document still goes by.
TEST_F(CommandsCanvasTest, FailedSaveAsKeepsTheNameTitleAndChanges) {
    QtDocumentWindow port(*window);
    SetDocumentWindowPort(&port);
    RecordingMessages messages;
    struct Case {
        const char* name;
        const char* saved; // the file it was saved as before, or null when untitled
        const char* title;
    };
    const Case cases[] = {{"named", "/drawings/old.txt", "old.txt - Typloom"},
                          {"untitled", nullptr, "Untitled - Typloom"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.files.clear();
        Error error = 0;
        Document* made = DocumentNew(error);
        ASSERT_NE(made, nullptr);
        Document& document = *made;
        // The named case first goes through a Save As that succeeds, which gives it its file and
        // title. The untitled case skips this and keeps an empty name.
        if (c.saved) {
            files.dialogAnswers.push_back(c.saved);
            canvas().RunCommand(commandSaveAs);
        }
        // The change comes after that first save, so the document is dirty when the failing save
        // begins and has to stay so.
        ASSERT_EQ(DocBeginAction(document), 0u);
        document.now.back.At(0, 0) = 'X';

        files.writeError = EACCES;
        files.writeText = "/drawings/new.txt: Permission denied";
        files.dialogAnswers.push_back("/drawings/new.txt");
        messages.shown.clear();
        canvas().RunCommand(commandSaveAs);
        // Cleared so that the Save further down can succeed.
        files.writeError = 0;

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "/drawings/new.txt: Permission denied");
        EXPECT_EQ(window->windowTitle().toStdString(), c.title);
        EXPECT_EQ(std::string(document.file.data()), c.saved ? c.saved : "");
        EXPECT_EQ(document.windowFiled, c.saved != nullptr);
        EXPECT_TRUE(document.windowDirty);
        EXPECT_EQ(files.files.count("/drawings/new.txt"), 0u);

        // Save goes where it went before: the old file, or the dialog again.
        const size_t dialogs = files.saveAsProposals.size();
        canvas().RunCommand(commandSave);
        // The count of proposals tells how often the dialog opened: no more for the named case,
        // one more for the untitled one.
        EXPECT_EQ(files.saveAsProposals.size(), dialogs + (c.saved ? 0 : 1));
        if (c.saved) {
            // A new page is blank apart from the X put in its first cell, so the old file now
            // begins with "X ".
            EXPECT_EQ(files.Text(c.saved).substr(0, 2), "X ");
            EXPECT_FALSE(document.windowDirty);
        }
        // Ends this case's document before the next is made; the reference above must not be used
        // after this.
        theDocument.reset();
    }
    SetDocumentWindowPort(nullptr);
}

} // namespace
