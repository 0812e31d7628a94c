// The Edit menu in the real window through the program's own command wiring and the Qt
// clipboard: a rubber band drawn with the mouse, Copy, Cut, Clear, Paste and Select All from
// the shortcuts and the menu items, one undo step each, and the file that Save writes.
#include "saving_window_fixture.h"
#include "window_events.h"

#include "app/ports/qt_clipboard.h"
#include "app/window/menus.h"
#include "commands/commands.h"
#include "exchange/clip.h"
#include "tools/framework/tool.h"

#include <QAction>
#include <QClipboard>
#include <QMimeData>

namespace {

using Lines = std::vector<std::string>;

class EditMenuTest : public SavingWindowTest {
protected:
    void SetUp() override {
        SavingWindowTest::SetUp();
        QClipboard* system = QGuiApplication::clipboard();
        system->setText(QStringLiteral("probe"));
        if (system->text() != QStringLiteral("probe"))
            GTEST_SKIP() << "the platform clipboard keeps nothing";
        SetClipboardPort(&clipboard);
        ASSERT_EQ(InitClipFormats(), 0u);
    }
    void TearDown() override {
        SetClipboardPort(nullptr);
        SavingWindowTest::TearDown();
    }

    void Band(int fromCol, int fromRow, int toCol, int toRow) {
        Press(canvas(), CellCentre(fromCol, fromRow));
        DragTo(canvas(), CellCentre(toCol, toRow));
        Release(canvas(), CellCentre(toCol, toRow));
    }
    void Control(Qt::Key key, char character) {
        Key(canvas(), key, Qt::ControlModifier, QString(QChar(character)));
    }

    QtClipboard clipboard;
};

TEST_F(EditMenuTest, CopyCutAndPasteMoveCellsThroughTheSystemClipboard) {
    Document& document = Show({"abcdef", "ghijkl", "mnopqr"});
    EXPECT_FALSE(Offered(commandCopy));
    Band(1, 0, 2, 1);
    ASSERT_NE(document.now.floating, 0);
    EXPECT_EQ(PageRows(document.now.front), (Lines{"bc", "hi"}));

    Control(Qt::Key_C, '\x03');
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->data(QtClipboard::PageMimeType()), QByteArray("\x02\x00\x02\x00"
                                                                     "bchi",
                                                                     8));
    EXPECT_TRUE(offered->text().endsWith(QStringLiteral("bc\nhi\n")))
        << offered->text().toStdString();

    // Cut is one undo step: Undo brings the selection back floating.
    Control(Qt::Key_X, '\x18');
    EXPECT_EQ(document.now.floating, 0);
    Control(Qt::Key_Z, '\x1a');
    EXPECT_NE(document.now.floating, 0);
    Key(canvas(), Qt::Key_Delete);
    EXPECT_EQ(document.now.floating, 0);
    EXPECT_EQ(PageRows(document.now.back), (Lines{"a  def", "g  jkl", "mnopqr"}));

    // The paste floats at the first visible cell; it is put down where it is moved to.
    Control(Qt::Key_V, '\x16');
    ASSERT_NE(document.now.floating, 0);
    EXPECT_EQ(document.now.floatCol, 0);
    Press(canvas(), CellCentre(0, 0));
    DragTo(canvas(), CellCentre(4, 1));
    Release(canvas(), CellCentre(4, 1));
    Key(canvas(), Qt::Key_Return);
    EXPECT_EQ(SaveAndRead(document), (Lines{"a  def", "g  jbc", "mnophi"}));
}

TEST_F(EditMenuTest, TheMenuItemsDoWhatTheirShortcutsDo) {
    Document& document = Show({"abcd", "efgh"});
    document.now.tool = toolPencil;
    Choose(commandSelectAll);
    EXPECT_EQ(document.now.tool, toolSelect);
    EXPECT_EQ(PageRows(document.now.front), (Lines{"abcd", "efgh"}));
    Choose(commandCopy);
    Choose(commandClear);
    EXPECT_EQ(PageRows(document.now.back), (Lines{"    ", "    "}));
    EXPECT_FALSE(Offered(commandCut));
    Choose(commandPaste);
    Key(canvas(), Qt::Key_Return);
    // Putting down takes no undo step: Undo goes back to before the paste.
    Choose(commandUndo);
    EXPECT_EQ(document.now.floating, 0);
    EXPECT_EQ(PageRows(document.now.back), (Lines{"    ", "    "}));
    Choose(commandUndo);
    Key(canvas(), Qt::Key_Return);
    EXPECT_EQ(SaveAndRead(document), (Lines{"abcd", "efgh"}));
    // Right after saving there is nothing to undo.
    EXPECT_FALSE(Offered(commandUndo));
}

TEST_F(EditMenuTest, ASpreadsheetRangePastesAsATableWhateverToolIsCurrent) {
    Document& document = Show(Lines(6, std::string(20, ' ')));
    document.now.tool = toolLine;
    auto* range = new QMimeData;
    range->setText(QStringLiteral("Name\tAge\nAl\t7\n"));
    QGuiApplication::clipboard()->setMimeData(range);
    Control(Qt::Key_V, '\x16');
    EXPECT_EQ(document.now.tool, toolSelect);
    Key(canvas(), Qt::Key_Return);
    EXPECT_EQ(SaveAndRead(document),
              (Lines{"+-------+------+    ", "| Name  | Age  |    ", "+-------+------+    ",
                     "|  Al   |  7   |    ", "+-------+------+    ", std::string(20, ' ')}));
}

} // namespace
