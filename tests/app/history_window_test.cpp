// Step Back and Step Forward in the real window: Pencil stamps made with the mouse, the keys as
// the window system delivers them, the Edit menu's items as it greys them, and the file that
// Save writes.
#include "saving_window_fixture.h"
#include "window_events.h"

#include "app/ports/qt_document_window.h"
#include "app/ports/qt_settings_store.h"
#include "app/window/menus.h"
#include "commands/commands.h"
#include "prefs/history_budget.h"
#include "tools/framework/tool.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using Lines = std::vector<std::string>;

class HistoryWindowTest : public SavingWindowTest {
protected:
    void SetUp() override {
        SavingWindowTest::SetUp();
        preferences.pencilParam = 1 | penRound | penOffersShape;
        preferences.pencilAuto = 0;
        preferences.toolCharacter = '*';
    }
    void TearDown() override { SavingWindowTest::TearDown(); }

    Document& ShowBlank() {
        Document& document = Show(Lines(4, std::string(12, ' ')));
        ToolSelect(document, toolPencil);
        return document;
    }
    void Stamp(int col, int row) { Click(CellCentre(col, row)); }
    // A key with Control (and `more`), as the window system brings it: its control character.
    void Control(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
        const QChar character(static_cast<char16_t>(key - Qt::Key_A + 1));
        Key(canvas(), key, Qt::ControlModifier | more, QString(character));
    }
    void StepBackKey() { Control(Qt::Key_Z, Qt::AltModifier); }
    void StepForwardKey() { Control(Qt::Key_Y); }
    Lines Rows() const { return PageRows(theDocument->now.back); }
};

const Lines blank(4, std::string(12, ' '));
const Lines oneStamp{"            ", " *          ", "            ", "            "};
const Lines twoStamps{"            ", " *   *      ", "            ", "            "};
const Lines threeStamps{"            ", " *   *   *  ", "            ", "            "};

TEST_F(HistoryWindowTest, CtrlAltZStepsBackAndCtrlYForwardWhereCtrlZWouldRedo) {
    ShowBlank();
    Stamp(1, 1);
    Stamp(5, 1);
    Stamp(9, 1);
    ASSERT_EQ(Rows(), threeStamps);
    StepBackKey();
    EXPECT_EQ(Rows(), twoStamps);
    // Undo twice would have brought the third stamp back: these are steps, not Ctrl+Z.
    StepBackKey();
    EXPECT_EQ(Rows(), oneStamp);
    StepBackKey();
    EXPECT_EQ(Rows(), blank);
    StepForwardKey();
    StepForwardKey();
    EXPECT_EQ(Rows(), twoStamps);
    // Ctrl+Shift+Z is Ctrl+Z: Undo returns to before the latest step, and a second one redoes.
    Control(Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_EQ(Rows(), oneStamp);
    Control(Qt::Key_Z);
    EXPECT_EQ(Rows(), twoStamps);
}

TEST_F(HistoryWindowTest, TheEditMenuGreysTheStepsWithNothingToStepTo) {
    ShowBlank();
    EXPECT_FALSE(Offered(commandStepBack));
    EXPECT_FALSE(Offered(commandStepForward));
    Stamp(1, 1);
    Stamp(5, 1);
    EXPECT_TRUE(Offered(commandStepBack));
    EXPECT_FALSE(Offered(commandStepForward));
    Choose(commandStepBack);
    Choose(commandStepBack);
    EXPECT_EQ(Rows(), blank);
    EXPECT_FALSE(Offered(commandStepBack));
    EXPECT_TRUE(Offered(commandStepForward));
    Choose(commandStepForward);
    EXPECT_EQ(Rows(), oneStamp);
    // A greyed step's key does nothing, and is no character for the tool either.
    StepForwardKey();
    StepForwardKey();
    EXPECT_EQ(Rows(), twoStamps);
    EXPECT_FALSE(Offered(commandStepForward));
    Stamp(9, 1);
    EXPECT_EQ(Rows(), threeStamps);
}

TEST_F(HistoryWindowTest, StepsSurviveSaveAndUndoIsGreyedAfterItAsBefore) {
    Document& document = ShowBlank();
    Stamp(1, 1);
    Stamp(5, 1);
    EXPECT_EQ(SaveAndRead(document), twoStamps);
    EXPECT_FALSE(Offered(commandUndo));
    EXPECT_TRUE(Offered(commandStepBack));
    StepBackKey();
    EXPECT_EQ(SaveAndRead(document), oneStamp);
    StepForwardKey();
    EXPECT_EQ(SaveAndRead(document), twoStamps);
}

TEST_F(HistoryWindowTest, ANewDocumentStartsANewHistory) {
    QtDocumentWindow port(*window);
    SetDocumentWindowPort(&port);
    ShowBlank();
    Stamp(1, 1);
    Stamp(5, 1);
    theDocument->windowDirty = false; // no question about saving
    canvas().RunCommand(commandNew);
    ASSERT_TRUE(theDocument);
    EXPECT_FALSE(Offered(commandStepBack));
    EXPECT_FALSE(Offered(commandStepForward));
    SetDocumentWindowPort(nullptr);
}

// The budget as the help tells the user to write it, by hand, into the settings file.
TEST(HistoryBudgetSetting, TheHandWrittenValueOfTheHelpIsRead) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the native store is the user's registry";
#endif
    // User settings of this process stay in a folder of their own.
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Orvane", "Typloom");
    settings.clear();
    settings.sync();
    QFile file(settings.fileName());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nHistoryBudget=@ByteArray(16)\n");
    file.close();

    QtSettingsStore store;
    SetSettingsStore(&store);
    const size_t saved = historyBudget;
    EXPECT_EQ(LoadHistoryBudget(), 0u);
    EXPECT_EQ(historyBudget, 16 * megabyte);
    historyBudget = saved;
    SetSettingsStore(nullptr);
    QFile::remove(settings.fileName());
}

} // namespace
