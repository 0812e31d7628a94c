// Start-up: the window is painted before the font catalogue and the darkness tables are made,
// and nothing that input reaches can find them missing.
#include "app/about/about_window.h"
#include "app/window/page_painter.h"
#include "app/window/program.h"
#include "base/strings.h"
#include "document/document.h"
#include "page/cell_size.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"
#include "recording_messages.h"
#include "saved_font_state.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved.Save();
        fontData.clear();
        numFonts = 0;
        charPixels.fill(0);
        grayChars.fill(0);
    }
    void TearDown() override { saved.Restore(); }

    // The association check works on folders of the test's own; its question is answered by
    // the test's RecordingMessages.
    QtDesktop::Setup Desktop() {
        QtDesktop::Setup setup;
        setup.dataHome = folder.filePath("data");
        setup.configHome = folder.filePath("config");
        // Nor does a system-wide install of this machine have a say.
        setup.dataDirs = QStringList{folder.filePath("system data")};
        setup.configDirs = QStringList{folder.filePath("system config")};
        setup.currentDesktops = QStringList{};
        return setup;
    }
    QString Data(const char* path) const { return folder.filePath(QString("data/") + path); }

    // Runs the event loop until the About box is up (a bounded number of rounds).
    static void ProcessUntilAbout() {
        for (int round = 0; round < 200 && !OpenAboutWindow(); ++round)
            QApplication::processEvents();
    }

    // Runs the event loop until the tables are there (a bounded number of rounds).
    static void ProcessUntilMade() {
        for (int round = 0; round < 200 && numFonts == 0; ++round) QApplication::processEvents();
    }

    QTemporaryDir folder;

private:
    SavedFontState saved;
};

TEST_F(StartupTest, CellFirstThenTheTablesOnceTheWindowIsPainted) {
    Program program(Desktop());
    RecordingMessages messages; // the association question, answered No
    ASSERT_TRUE(program.Start({}));
    const QFontMetrics metrics(PagePainter::PageFont());
    EXPECT_EQ(fontWidth, std::max(1, metrics.averageCharWidth()));
    EXPECT_EQ(fontHeight, std::max(1, metrics.height()));
    EXPECT_EQ(numFonts, 0);

    ProcessUntilMade();
    EXPECT_GT(numFonts, 0);
    EXPECT_GT(charPixels['M'], charPixels['.']);
    EXPECT_EQ(grayChars[0], ' ');
    // The same as measuring everything at once.
    const auto pixels = charPixels;
    const auto chars = grayChars;
    const int16_t width = fontWidth, height = fontHeight;
    ASSERT_EQ(CalculateFontGrays(), 0u);
    CalculateGrayChars();
    EXPECT_EQ(fontWidth, width);
    EXPECT_EQ(fontHeight, height);
    EXPECT_EQ(charPixels, pixels);
    EXPECT_EQ(grayChars, chars);
}

TEST_F(StartupTest, InputBeforeTheFirstFrameGetsTheTablesMadeFirst) {
    Program program(Desktop());
    RecordingMessages messages;
    ASSERT_TRUE(program.Start({}));
    ASSERT_EQ(numFonts, 0);
    QObject receiver;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(&receiver, &key);
    EXPECT_GT(numFonts, 0);
    EXPECT_GT(charPixels['M'], charPixels['.']);
}

TEST_F(StartupTest, AFileThatCannotBeOpenedLeavesAnUntitledDocument) {
    Program program(Desktop());
    RecordingMessages messages; // in place of the Qt boxes, which would wait for a click
    ASSERT_TRUE(program.Start({"/nonexistent", "folder/drawing.tlm"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("/nonexistent folder/drawing.tlm"), std::string::npos);
    ASSERT_TRUE(theDocument);
    EXPECT_FALSE(theDocument->windowFiled);
    EXPECT_EQ(theDocument->now.back.width, preferences.defaultWidth);
}

TEST_F(StartupTest, AfterTheFirstFrameTheAssociationIsCheckedThenTheAboutBoxShown) {
    preferences.tipNumber = 4;
    Program program(Desktop());
    RecordingMessages messages;
    messages.answers.push_back(AlertAnswer::no);
    ASSERT_TRUE(program.Start({}));
    // Nothing of it before the first frame.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(OpenAboutWindow(), nullptr);

    ProcessUntilAbout();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, StringText(406));
    AboutWindow* about = OpenAboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(preferences.tipNumber, 5);
    EXPECT_EQ(about->TipText(), QString::fromUtf8(StringText(704)));
    // Answered No: nothing was written.
    EXPECT_FALSE(QFile::exists(Data("applications/typloom.desktop")));
}

TEST_F(StartupTest, YesAtStartUpRecordsTheAssociationAndTheNextStartIsSilent) {
    {
        Program program(Desktop());
        RecordingMessages messages;
        messages.answers.push_back(AlertAnswer::yes);
        ASSERT_TRUE(program.Start({}));
        ProcessUntilAbout();
        ASSERT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;
        EXPECT_TRUE(QFile::exists(Data("applications/typloom.desktop")));
        EXPECT_TRUE(QFile::exists(Data("mime/application/x-typloom.xml")));
    }
    EXPECT_EQ(OpenAboutWindow(), nullptr); // closed with its program
    theDocument.reset();
    Program program(Desktop());
    RecordingMessages messages;
    ASSERT_TRUE(program.Start({}));
    ProcessUntilAbout();
    EXPECT_NE(OpenAboutWindow(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
