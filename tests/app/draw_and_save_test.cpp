// Drawing with posted gestures on the canvas, then saving through the real file port: what the
// user drew is what the file holds.
#include "saving_window_fixture.h"
#include "window_events.h"

#include "app/ports/qt_document_window.h"
#include "commands/commands.h"
#include "tools/framework/tool.h"

#include <QFile>

namespace {

class DrawAndSaveTest : public SavingWindowTest {
protected:
    void SetUp() override {
        SavingWindowTest::SetUp();
        preferences.toolCharacter = '#';
        preferences.drawParam = 1;
    }

    // Presses, moves through the halfway point, and releases at the end, so a tool sees movement
    // between its two ends as it would from a hand.
    void Stroke(QPoint from, QPoint to) {
        Press(canvas(), from);
        DragTo(canvas(), (from + to) / 2);
        DragTo(canvas(), to);
        Release(canvas(), to);
    }
};

// The rectangle covers columns 1 to 4 and rows 0 to 2 and is drawn with border characters. With
// lineAuto at 0 the line uses the tool character instead, filling columns 6 to 9 of row 3.
// Untouched cells are saved as spaces.
TEST_F(DrawAndSaveTest, ARectangleAndALineAreSavedAsTheyWereDrawn) {
    Document& document = Show({"..........", "..........", "..........", ".........."});
    ToolSelect(document, toolRectangle);
    preferences.rectangleAuto = 1;
    Stroke(CellCentre(1, 0), CellCentre(4, 2));
    ToolSelect(document, toolLine);
    preferences.lineAuto = 0;
    Stroke(CellCentre(6, 3), CellCentre(9, 3));

    EXPECT_EQ(SaveAndRead(document),
              (std::vector<std::string>{" +--+     ", " |  |     ", " +--+     ", "      ####"}));
    EXPECT_FALSE(document.windowDirty);
}

// The page has rows 0 and 1 and the stroke ends at row 3, so two rows are added and four are
// saved.
TEST_F(DrawAndSaveTest, APencilStrokeBelowTheLastRowGrowsTheSavedPage) {
    Document& document = Show({"....", "...."}, 400, 300);
    ToolSelect(document, toolPencil);
    preferences.pencilAuto = 0;
    preferences.pencilParam = 1 | penOffersShape;
    Stroke(CellCentre(1, 1), CellCentre(1, 3));

    EXPECT_EQ(SaveAndRead(document), (std::vector<std::string>{"    ", " #  ", " #  ", " #  "}));
}

// Files on the disk opened and saved with Ctrl+S, again and again: each save gives back the
// bytes that were there, whatever the line ends, blank rows or the page's size.
TEST_F(DrawAndSaveTest, OpenAndSaveGiveTheFileBackByteForByte) {
    // A row of 500 spaces under one of 500 letters: trimming blanks at line ends or cutting the
    // page's width would change the bytes.
    const QByteArray wide = QByteArray(500, 'w') + "\r\n" + QByteArray(500, ' ') + "\r\n";
    const QByteArray files[] = {
        "ab\r\ncd\r\n",
        "ab\ncd\n",
        " /\\_/\\ \r\n( o.o )\r\n       \r\n       \r\n",
        wide,
    };
    QtDocumentWindow documentWindow(*window);
    SetDocumentWindowPort(&documentWindow);
    int round = 0;
    for (const QByteArray& bytes : files) {
        const QString path = folder.filePath(QStringLiteral("round%1.tlm").arg(round++));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        ASSERT_EQ(written.write(bytes), bytes.size());
        written.close();
        // Repeated because a small change, such as one added line end, could build up from save to
        // save.
        for (int cycle = 0; cycle < 3; ++cycle) {
            ASSERT_EQ(DocumentOpen(path.toStdString()), 0u);
            ASSERT_TRUE(theDocument);
            // Set by hand since nothing was drawn. Without it the file would match even if the key
            // did nothing; the flag being cleared is the proof that a save ran.
            theDocument->windowDirty = true;
            // Hex 13 is the control character for Ctrl+S, S being the 19th letter.
            Key(canvas(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
            EXPECT_FALSE(theDocument->windowDirty) << "Ctrl+S saved nothing";
            QFile read(path);
            ASSERT_TRUE(read.open(QIODevice::ReadOnly));
            EXPECT_EQ(read.readAll(), bytes) << "cycle " << cycle << " of " << bytes.constData();
        }
    }
    SetDocumentWindowPort(nullptr);
}

} // namespace
