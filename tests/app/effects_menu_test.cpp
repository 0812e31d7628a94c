// The Effects menu in the real window, through the program's own command wiring: Select All,
// an effect, Return to put it down, Undo, and the file that Save writes.
#include "window_events.h"
#include "window_fixture.h"

#include "files/doc_files.h"
#include "ports/files_port.h"
#include "ports/qt_files.h"
#include "tools/tool.h"
#include "window/command_wiring.h"
#include "window/commands.h"
#include "window/menus.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <cstring>

namespace {

class EffectsMenuTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetFilesPort(&files);
        WireCommandHandlers(*window);
    }
    void TearDown() override {
        commandHandlers = CommandHandlers{};
        SetFilesPort(nullptr);
        WindowTest::TearDown();
    }

    QMenu& EffectsMenu() { return *window->DocumentMenus().PopUps()[3]; }
    bool Offered(uint16_t command) {
        window->DocumentMenus().EnableMenu(EffectsMenu());
        return window->DocumentMenus().Action(command)->isEnabled();
    }
    void Choose(uint16_t command) {
        ASSERT_TRUE(Offered(command)) << command;
        window->DocumentMenus().Action(command)->trigger();
        QApplication::processEvents();
    }

    std::vector<std::string> SaveAndRead(Document& document) {
        const QString path = folder.filePath("effects.tlm");
        const std::string name = path.toStdString();
        std::memcpy(document.file.data(), name.c_str(), name.size() + 1);
        document.windowFiled = true;
        EXPECT_EQ(DocumentSave(document), 0u);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<std::string> lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) lines.push_back(line.chopped(1).toStdString());
        return lines;
    }

    QtFiles files;
    QTemporaryDir folder;
};

TEST_F(EffectsMenuTest, AnEffectTurnsTheSelectionAndUndoBringsItBack) {
    Document& document = Show({"ab/ ", "cd  "});
    EXPECT_FALSE(Offered(commandFlipHorizontal)); // nothing floats yet
    Key(canvas(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    ASSERT_EQ(document.now.tool, toolSelect);
    ASSERT_NE(document.now.floating, 0);

    Choose(commandRotate180);
    EXPECT_EQ(PageRows(document.now.front), (std::vector<std::string>{"  dc", " /ba"}));
    Key(canvas(), Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    EXPECT_EQ(PageRows(document.now.front), (std::vector<std::string>{"ab/ ", "cd  "}));

    Choose(commandFlipHorizontal);
    Key(canvas(), Qt::Key_Return);
    EXPECT_EQ(document.now.floating, 0);
    EXPECT_EQ(SaveAndRead(document), (std::vector<std::string>{" /ba", "  dc"}));
}

TEST_F(EffectsMenuTest, TheEffectsWaitForTheSelectTool) {
    Document& document = Show({"ab", "cd"});
    Key(canvas(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    ASSERT_NE(document.now.floating, 0);
    EXPECT_TRUE(Offered(commandExplode));
    ToolSelect(document, toolPencil); // puts the selection down
    EXPECT_FALSE(Offered(commandExplode));
}

} // namespace
