// The help window: its pages, contents, back and forward, search; and the commands of the Help
// and Email menus that open the help, the About box and the Preferences.
#include "app/about/about_window.h"
#include "app/help/help_window.h"
#include "app/ports/qt_commands.h"
#include "app/window/menus.h"
#include "commands/commands.h"

#include "recording_messages.h"
#include "window_events.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Keeps only the last part of the address, so qrc:/help/index.html gives index.html and the checks
// need not spell out the scheme or folder.
QString Page(const QTextBrowser& browser) {
    return browser.source().fileName();
}

TEST(HelpWindow, OpensAtItsContentsAndEveryPageIsThereAndLinked) {
    HelpWindow& help = ShowHelpContents();
    EXPECT_EQ(help.windowTitle(), "Typloom Help");
    EXPECT_EQ(Page(help.Browser()), "index.html");
    EXPECT_TRUE(help.Browser().toPlainText().contains("Contents"));
    // The names come without folder or extension: index becomes :/help/index.html. Each page is
    // read from the program's resources, so a page that is listed but not built in fails at the
    // open.
    for (const QString& page : HelpWindow::Pages()) {
        QFile file(":/help/" + page + ".html");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        // Every page but the contents leads back to it; the contents leads to every page.
        if (page != "index") {
            EXPECT_TRUE(html.contains("href=\"index.html\"")) << page.toStdString();
            help.Browser().setSource(QUrl("qrc:/help/index.html"));
            QFile index(":/help/index.html");
            ASSERT_TRUE(index.open(QIODevice::ReadOnly));
            // The closing quote is part of the text looked for. A page named tools needs
            // href="tools.html" exactly, and a link to a place inside it, such as tools.html#line,
            // would not count.
            EXPECT_TRUE(index.readAll().contains(("href=\"" + page + ".html\"").toUtf8()));
        }
        // A pre block is taken as the sign of an example, and the contents page is held to this
        // too.
        EXPECT_TRUE(html.contains("<pre>")) << page.toStdString() << " has no example";
    }
    help.close();
}

// Joins the source of all the pages into one string, so a word may stand on any page. The search
// is case-sensitive and runs over the HTML itself: a label with a tag in its middle is not found,
// while a short one such as Save is also met by Save As... in the text. A new tool, option or
// command is covered only once its label is added to the list.
TEST(HelpWindow, TheHelpCoversEveryToolOptionAndMenuCommand) {
    QString all;
    for (const QString& page : HelpWindow::Pages()) {
        QFile file(":/help/" + page + ".html");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        all += QString::fromUtf8(file.readAll());
    }
    for (const char* word : {"Select",
                             "Text",
                             "Big Text",
                             "Pencil",
                             "Rubber",
                             "Bucket",
                             "Line",
                             "Circle",
                             "Rectangle",
                             "Send Email",
                             "Transparency",
                             "Character",
                             "Justification",
                             "Big Text Font",
                             "Picture Scaling",
                             "Shape and Size",
                             "Compounds",
                             "Table Ruling",
                             "New",
                             "Open...",
                             "Save",
                             "Save As...",
                             "Exit",
                             "Undo",
                             "Cut",
                             "Copy",
                             "Paste",
                             "Clear",
                             "Select All",
                             "Dimensions...",
                             "Preferences...",
                             "Invert",
                             "Flip Horizontal",
                             "Flip Vertical",
                             "Rotate Right",
                             "Rotate Left",
                             "Rotate 180",
                             "Explode",
                             "Implode",
                             "Contents...",
                             "About Typloom...",
                             "--picture",
                             "--table",
                             "--wrap",
                             "--bigtext"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(word))) << word;
}

TEST(HelpWindow, BackForwardAndSearchAcrossPages) {
    HelpWindow& help = ShowHelpContents();
    // The buttons are found by object name, not by their label, so the names back, forward and
    // contents must stay as they are in the window.
    QToolButton* back = help.findChild<QToolButton*>("back");
    QToolButton* forward = help.findChild<QToolButton*>("forward");
    ASSERT_TRUE(back && forward);
    EXPECT_FALSE(back->isEnabled());

    // A word only the conversions page holds.
    ASSERT_TRUE(help.Find("standard input"));
    // Find is not limited to the page on show: it started at the contents and has moved the
    // browser to the page with the match.
    EXPECT_EQ(Page(help.Browser()), "conversions.html");
    // The selection is compared without regard to case, since the page may write the phrase as
    // Standard input at the start of a sentence.
    EXPECT_TRUE(help.Browser().textCursor().selectedText().compare("standard input",
                                                                   Qt::CaseInsensitive) == 0);
    // The jump made by the search counts as a step in the browser's history, so Back returns to
    // the contents and Forward comes here again.
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(Page(help.Browser()), "index.html");
    EXPECT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(Page(help.Browser()), "conversions.html");

    EXPECT_FALSE(help.Find("no page says zyxwvut"));
    // A search for nothing but spaces reports no match, like a phrase that no page holds.
    EXPECT_FALSE(help.Find("   "));
    help.findChild<QToolButton*>("contents")->click();
    EXPECT_EQ(Page(help.Browser()), "index.html");
    help.close();
}

// Escape, or the platform's close key, closes the help window from wherever the keyboard is in it.
TEST(HelpWindow, EscapeAndTheCloseKeyCloseIt) {
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        // The pointer turns null by itself if closing deletes the window, so the checks after the
        // key can be made whether the window is hidden or already gone.
        QPointer<HelpWindow> help = &ShowHelpContents();
        help->activateWindow();
        // Qt matches shortcuts against the active window, so the key must wait until this one has
        // become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        // The key goes to the text browser rather than to the window itself, which shows that a
        // child holding the keyboard does not keep it from closing the window.
        QWidget* inside = &help->Browser();
        QTest::keySequence(inside, key);
        EXPECT_FALSE(help && help->isVisible()) << key.toString().toStdString();
        // A deferred deletion normally waits for the event loop, which is not running here.
        // Sending those events by hand completes it before the check that no help window is left,
        // and lets the next key start with a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(OpenHelpWindow(), nullptr);
    }
}

// The menus with the program's own command port.
class HelpCommandsTest : public WindowTest {
protected:
    // The base class goes first because the port is built on its window. From here on commands
    // reach the real port instead of the one the fixture uses otherwise.
    void SetUp() override {
        WindowTest::SetUp();
        port = std::make_unique<QtCommands>(*window);
        SetCommandPort(port.get());
        Show({"abc"});
    }
    // The order matters: the windows close first, then the global port is pointed away from this
    // one before it is destroyed, so that it is never left dangling. The base class comes last, as
    // the port refers to its window.
    void TearDown() override {
        if (HelpWindow* help = OpenHelpWindow()) help->close();
        if (AboutWindow* about = OpenAboutWindow()) about->close();
        SetCommandPort(&commands);
        port.reset();
        WindowTest::TearDown();
    }
    // Owned here; SetCommandPort is given only the bare pointer, so this must live until another
    // port is set.
    std::unique_ptr<QtCommands> port;
};

TEST_F(HelpCommandsTest, F1AndHelpContentsOpenTheHelpAtItsContents) {
    Key(canvas(), Qt::Key_F1);
    ASSERT_NE(OpenHelpWindow(), nullptr);
    EXPECT_EQ(Page(OpenHelpWindow()->Browser()), "index.html");
    // Leaves the contents page, so that the last check passes only if the menu command itself
    // brings the help back to it.
    OpenHelpWindow()->Browser().setSource(QUrl("qrc:/help/tools.html"));

    Menus& menus = window->DocumentMenus();
    // No menu is opened in this test, so the enabling of the items is run by hand for every pop-up
    // before their state is checked.
    for (QMenu* menu : menus.PopUps()) menus.EnableMenu(*menu);
    ASSERT_TRUE(menus.Action(commandHelpContents)->isEnabled());
    menus.Action(commandHelpContents)->trigger();
    EXPECT_EQ(Page(OpenHelpWindow()->Browser()), "index.html");
}

TEST_F(HelpCommandsTest, AboutAndPreferencesItemsOpenTheirWindows) {
    Menus& menus = window->DocumentMenus();
    for (QMenu* menu : menus.PopUps()) menus.EnableMenu(*menu);
    ASSERT_TRUE(menus.Action(commandAbout)->isEnabled());
    menus.Action(commandAbout)->trigger();
    ASSERT_NE(OpenAboutWindow(), nullptr);
    EXPECT_TRUE(OpenAboutWindow()->isVisible());

    ASSERT_TRUE(menus.Action(commandPreferences)->isEnabled());
    // Stays empty if no dialog appears, and the comparison after the trigger then fails.
    QString shown;
    // Must be queued before the trigger, which does not return while the modal dialog is open. The
    // timer fires inside the dialog's own event loop, notes the title and presses Cancel, and only
    // then does the test go on. Capturing shown by reference is sound because it outlives that
    // loop.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = dialog->windowTitle();
            dialog->findChild<QPushButton*>("cancel")->click();
        }
    });
    menus.Action(commandPreferences)->trigger();
    EXPECT_EQ(shown, "Preferences");

    ASSERT_TRUE(menus.Action(commandDimensions)->isEnabled());
    // Cleared so that the title of the Preferences dialog cannot be taken for this one's.
    shown.clear();
    // The earlier timer fired once and is spent, so the second dialog needs its own to close it.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = dialog->windowTitle();
            dialog->findChild<QPushButton*>("cancel")->click();
        }
    });
    menus.Action(commandDimensions)->trigger();
    EXPECT_EQ(shown, "Document Dimensions");
}

} // namespace
