// The About window on the offscreen platform: its layout, the ways it closes (with a short
// timer in place of ten seconds), the tips in turn and the maker's page.
#include "app/about/about_window.h"
#include "base/strings.h"
#include "prefs/preferences.h"

#include "recording_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Showing the window changes the global `preferences`, so the fixture saves them before each test
// and puts them back afterwards.
class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override { saved = preferences; }
    // The window is closed and its events are handled before the preferences return, so nothing
    // done while closing can alter the restored values.
    void TearDown() override {
        if (window) window->close();
        QApplication::processEvents();
        preferences = saved;
    }

    // The default of a minute keeps the timer from closing the window in the middle of a test.
    // `window` follows one window at a time, so a test closes the old one before it calls Open
    // again.
    AboutWindow& Open(int closeAfterMs = 60000) {
        AboutWindow::Services services;
        services.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return browserStarts;
        };
        services.showHelp = [this] { ++helps; };
        services.closeAfterMs = closeAfterMs;
        window = new AboutWindow(std::move(services));
        window->show();
        QApplication::processEvents();
        return *window;
    }
    template <typename Widget = QWidget> Widget* Child(const char* name) {
        // EXPECT is used because the ASSERT forms need a function that returns void; a missing
        // child is reported by name and null is returned.
        Widget* child = window->findChild<Widget*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Click(QWidget& widget) {
        const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The release names the left button as its cause but no button as still held. sendEvent
        // delivers directly, so the effect can be checked as soon as Click returns.
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
    // Whether the window is gone (closed, and deleted by the event loop).
    bool Gone() {
        QApplication::processEvents();
        // A window that is closed but not yet deleted counts as gone too.
        return !window || !window->isVisible();
    }
    static QString Tip(int number) { return QString::fromUtf8(StringText(number)); }

    // Becomes null by itself when the window is deleted, which Gone and TearDown rely on.
    QPointer<AboutWindow> window;
    std::vector<QUrl> opened;
    bool browserStarts = true;
    int helps = 0;
    RecordingMessages messages;

private:
    Preferences saved;
};

TEST_F(AboutWindowTest, ControlsStandAtTheirClientPixels) {
    Open();
    EXPECT_EQ(window->windowTitle(), "About Typloom");
    EXPECT_EQ(window->size(), QSize(512, 288));
    EXPECT_EQ(Child("help")->geometry(), QRect(336, 14, 80, 20));
    EXPECT_EQ(Child("ok")->geometry(), QRect(424, 14, 80, 20));
    EXPECT_EQ(Child("artwork")->geometry(), QRect(8, 48, 320, 200));
    EXPECT_EQ(Child("version")->geometry(), QRect(336, 48, 168, 65));
    EXPECT_EQ(Child("tip")->geometry(), QRect(56, 264, 448, 16));
    EXPECT_EQ(Child("logo")->pos(), QPoint(8, 8));
    EXPECT_EQ(Child("tipPicture")->pos(), QPoint(8, 264));
    EXPECT_EQ(Child<QPushButton>("help")->text(), "Help...");
    EXPECT_EQ(Child<QPushButton>("ok")->text(), "OK");
    EXPECT_TRUE(Child<QPushButton>("ok")->isDefault());
    const QString version = Child<QLabel>("version")->text();
    EXPECT_TRUE(version.startsWith("Version 1.41\nby Orvane")) << version.toStdString();
    // This label is looked up by its text and then checked for its place.
    bool tipLabel = false;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text() == "Tip : ") tipLabel = label->geometry() == QRect(28, 264, 24, 16);
    EXPECT_TRUE(tipLabel);
    // Our pictures are there, at their own sizes.
    EXPECT_FALSE(Child<QLabel>("logo")->pixmap().isNull());
    EXPECT_FALSE(Child<QLabel>("tipPicture")->pixmap().isNull());
    // QRect::right() is left + width - 1, so from x 8 a limit of 160 allows a picture up to 153
    // pixels wide.
    EXPECT_LE(Child("logo")->geometry().right(), 160);
}

TEST_F(AboutWindowTest, EachShowingAdvancesTheTipAndTheLampShowsTheNext) {
    // 21 is past the last tip, so the count starts over: text 700 is shown and 1 is stored. The
    // preference thus names the next tip, not the one on view.
    preferences.tipNumber = 21;
    Open();
    EXPECT_EQ(window->TipText(), Tip(700));
    EXPECT_EQ(preferences.tipNumber, 1);
    QWidget* lamp = Child("tipPicture");
    // Three clicks go through 701 and 702 to 703, and leave 4 stored.
    for (int clicks = 0; clicks < 3; ++clicks) Click(*lamp);
    EXPECT_EQ(window->TipText(), Tip(703));
    EXPECT_EQ(preferences.tipNumber, 4);
    window->close();
    // A stored 0 gives the same first tip as the 21 above.
    preferences.tipNumber = 0;
    Open();
    EXPECT_EQ(window->TipText(), Tip(700));
    EXPECT_EQ(preferences.tipNumber, 1);
}

TEST_F(AboutWindowTest, ClosesByItselfWhenItsTimeIsUp) {
    QElapsedTimer waited;
    waited.start();
    Open(300);
    Click(*Child("tipPicture")); // a tip does not put the closing off
    // On a slow machine the 300 ms may be nearly over by now, so the window is expected to be open
    // only while there is a clear margin.
    if (waited.elapsed() < 250) {
        EXPECT_FALSE(Gone());
    }
    // The 5000 ms limit makes a window that never closes fail the test instead of hanging it.
    while (!Gone() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(helps, 0);
}

TEST_F(AboutWindowTest, ATypedCharacterClosesButShiftAloneDoesNot) {
    Open();
    // This event carries no text, unlike the "q" below, and it is the text that makes a key press
    // a typed character.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(window, &shift);
    EXPECT_FALSE(Gone());
    // Even with the focus on a button, the character reaches the window.
    Child("ok")->setFocus();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(Child("ok"), &typed);
    EXPECT_TRUE(Gone());
}

TEST_F(AboutWindowTest, OkHelpAndTheCloseBoxClose) {
    Open();
    Child<QPushButton>("ok")->click();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(helps, 0);

    Open();
    Child<QPushButton>("help")->click();
    // Checked before Gone handles events: the help service is called during the click itself.
    EXPECT_EQ(helps, 1);
    EXPECT_TRUE(Gone());

    Open();
    window->close(); // what the close box asks
    EXPECT_TRUE(Gone());
}

TEST_F(AboutWindowTest, TheLogoOpensTheMakersPageOrSaysWhereItIs) {
    Open();
    Click(*Child("logo"));
    // ASSERT stops the test here, since the next line would read past the end of an empty list.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QString::fromLatin1(AboutWindow::MakerPage())));
    EXPECT_TRUE(messages.shown.empty());

    // The service now reports failure, so the address must appear in a warning, after text 608,
    // and the window stays open.
    browserStarts = false;
    Click(*Child("logo"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::warning);
    EXPECT_EQ(messages.shown[0].text, StringText(608) + std::string(AboutWindow::MakerPage()));
    EXPECT_FALSE(Gone());
}

// This test stands outside the fixture because ShowAboutDialog creates its own window, so it saves
// and restores the preferences itself.
TEST(AboutDialog, ShowingItAgainOnlyRaisesTheOpenWindow) {
    const Preferences saved = preferences;
    preferences.tipNumber = 5;
    AboutWindow& first = ShowAboutDialog();
    AboutWindow& again = ShowAboutDialog();
    EXPECT_EQ(&first, &again);
    // Two calls move the tip from 5 to 6, not to 7: raising the open window does not count as
    // another showing.
    EXPECT_EQ(preferences.tipNumber, 6);
    EXPECT_EQ(OpenAboutWindow(), &first);
    first.close();
    // Checked before events are handled: closing alone ends the window's time as the open one,
    // without waiting for its deletion.
    EXPECT_EQ(OpenAboutWindow(), nullptr);
    QApplication::processEvents();
    preferences = saved;
}

} // namespace
