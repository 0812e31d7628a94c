// Menu keys delivered as the window system delivers them, through Qt's shortcut map.
#include "window_fixture.h"

#include "app/window/menus.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class MenuKeysTest : public WindowTest {
protected:
    // The pop-up open now, or null.
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    void CloseMenus() {
        for (int i = 0; i < 3 && OpenMenu(); ++i) {
            QTest::keyClick(OpenMenu(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        // Leave the menu bar's keyboard mode too.
        QTest::keyClick(&canvas(), Qt::Key_Escape);
        QApplication::processEvents();
    }
};

// "&File" and "E&ffects" share the letter F: Alt+F opens File every time, never Effects in
// turn, so Alt+F, X is always Exit. Escape closes the menu and leaves the bar holding the
// keyboard, where the letter must open File too.
TEST_F(MenuKeysTest, AltFAlwaysOpensTheFileMenu) {
    Show({"abc"});
    canvas().setFocus();
    const QList<QMenu*>& popUps = window->DocumentMenus().PopUps();
    ASSERT_EQ(popUps[0]->title(), "&File");
    ASSERT_EQ(popUps[3]->title(), "E&ffects");
    for (int round = 0; round < 4; ++round) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Qt::Key_F, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(OpenMenu(), popUps[0]) << "round " << round;
        // One Escape closes the menu; every other round a second one leaves the bar as well.
        if (OpenMenu()) QTest::keyClick(OpenMenu(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(OpenMenu(), nullptr);
        if (round % 2) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
    CloseMenus();
}

// Effects stays reachable: with File open, the arrow keys walk along the bar.
TEST_F(MenuKeysTest, EffectsIsReachedWithTheArrowKeysFromFile) {
    Show({"abc"});
    canvas().setFocus();
    const QList<QMenu*>& popUps = window->DocumentMenus().PopUps();
    QTest::keyClick(&canvas(), Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_EQ(OpenMenu(), popUps[0]);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(OpenMenu(), Qt::Key_Right);
        QApplication::processEvents();
    }
    EXPECT_EQ(OpenMenu(), popUps[3]);
    CloseMenus();
}

} // namespace
