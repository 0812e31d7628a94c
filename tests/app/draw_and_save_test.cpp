// Drawing with posted gestures on the canvas, then saving through the real file port: what the
// user drew is what the file holds.
#include "window_events.h"
#include "window_fixture.h"

#include "files/doc_files.h"
#include "ports/files_port.h"
#include "ports/qt_files.h"
#include "tools/tool.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

class DrawAndSaveTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetFilesPort(&files);
        preferences.toolCharacter = '#';
        preferences.drawParam = 1;
    }
    void TearDown() override {
        SetFilesPort(nullptr);
        WindowTest::TearDown();
    }

    QPoint CellCentre(int col, int row) {
        return CellPos(col, row) + QPoint(fontWidth / 2, fontHeight / 2);
    }

    void Stroke(QPoint from, QPoint to) {
        Press(canvas(), from);
        DragTo(canvas(), (from + to) / 2);
        DragTo(canvas(), to);
        Release(canvas(), to);
    }

    // Saves the document to a new file and returns its lines (without CR LF).
    std::vector<std::string> SaveAndRead(Document& document) {
        const QString path = folder.filePath("drawing.tlm");
        const std::string name = path.toStdString();
        std::memcpy(document.file.data(), name.c_str(), name.size() + 1);
        document.windowFiled = true;
        EXPECT_EQ(DocumentSave(document), 0u);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        std::vector<std::string> lines;
        for (const QByteArray& line : bytes.split('\n'))
            if (!line.isEmpty()) lines.push_back(line.chopped(1).toStdString());
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        return lines;
    }

    QtFiles files;
    QTemporaryDir folder;
};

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

TEST_F(DrawAndSaveTest, APencilStrokeBelowTheLastRowGrowsTheSavedPage) {
    Document& document = Show({"....", "...."}, 400, 300);
    ToolSelect(document, toolPencil);
    preferences.pencilAuto = 0;
    preferences.pencilParam = 1 | penOffersShape;
    Stroke(CellCentre(1, 1), CellCentre(1, 3));

    EXPECT_EQ(SaveAndRead(document), (std::vector<std::string>{"    ", " #  ", " #  ", " #  "}));
}

} // namespace
