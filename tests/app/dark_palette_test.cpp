// A dark desktop palette: the page keeps the user's colours, and what is around it (the
// button bar's faces and help line, the rulers, the About box) stays readable.
#include "window_fixture.h"

#include "app/about/about_window.h"
#include "app/ports/qt_draw_context.h"
#include "tools/framework/tool.h"
#include "view/doc_layout.h"

#include <QLabel>
#include <QPalette>

namespace {

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    dark.setColor(QPalette::WindowText, QColor(224, 224, 224));
    dark.setColor(QPalette::Base, QColor(24, 24, 24));
    dark.setColor(QPalette::Text, QColor(224, 224, 224));
    dark.setColor(QPalette::Button, QColor(48, 48, 48));
    dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Dark, QColor(16, 16, 16));
    return dark;
}

// Pixels of `area` whose lightness differs from `background`'s by at least half the range:
// what can be read on it.
int Legible(const QImage& image, const QRect& area, QColor background) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::abs(QColor(image.pixel(x, y)).lightness() - background.lightness()) >= 128)
                ++count;
    return count;
}

class DarkPaletteTest : public WindowTest {
protected:
    void SetUp() override {
        saved = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setPalette(saved);
    }

private:
    QPalette saved;
};

TEST_F(DarkPaletteTest, ThePageKeepsTheUsersColours) {
    preferences.backColor = Colour{250, 250, 210, 0};
    preferences.foreColor = Colour{20, 20, 120, 0};
    preferences.rulerColor = Colour{200, 230, 255, 0};
    Show({"AB", ".."}, 400, 300);
    const QImage image = Paint();
    EXPECT_EQ(image.pixel(CellPos(1, 1) + QPoint(2, 2)), Rgb(preferences.backColor));
    EXPECT_GT(Legible(image, QRect(CellPos(0, 0), QSize(fontWidth, fontHeight)),
                      QColor(Rgb(preferences.backColor))),
              0);
    // The rulers keep their colour, with their black ticks and numbers legible on it.
    EXPECT_EQ(image.pixel(2, 200), Rgb(preferences.rulerColor));
    EXPECT_GT(Legible(image, QRect(26, 57, 100, 23), QColor(Rgb(preferences.rulerColor))), 20);
    EXPECT_GT(Legible(image, QRect(0, 81, 25, 100), QColor(Rgb(preferences.rulerColor))), 20);
}

TEST_F(DarkPaletteTest, TheButtonBarFacesAndItsHelpLineFollowThePalette) {
    Document& document = Show({"AB"}, 640, 300);
    HoverTo(canvas(), QPoint(100, 70)); // over the column ruler: its help shows
    ASSERT_NE(document.bar.titleIndex, 0);
    const QImage image = Paint();
    const QColor face = DarkPalette().color(QPalette::Button);
    EXPECT_EQ(QColor(image.pixel(2, 45)), face);

    const Rect help = ToolPlacingRect(document);
    const QRect helpArea(help.left, help.top, help.right - help.left, help.bottom - help.top);
    EXPECT_GT(Legible(image, helpArea, face), 30);

    // Every tool's picture shows on its dark face.
    for (int i = 0; i < numTools; ++i) {
        SCOPED_TRACE(i);
        const int left = ToolEntry(i).left;
        EXPECT_GT(Legible(image, QRect(left + 4, 6, 24, 26), face), 15);
    }
}

TEST_F(DarkPaletteTest, TheAboutBoxKeepsDarkTextsAndPicturesOnItsWhite) {
    AboutWindow::Services services;
    services.closeAfterMs = 60000;
    AboutWindow* about = new AboutWindow(std::move(services));
    about->show();
    QApplication::processEvents();
    const QImage image = about->grab().toImage();
    const QColor white(Qt::white);
    EXPECT_EQ(QColor(image.pixel(2, 2)), white);
    for (const char* name : {"version", "tip"}) {
        SCOPED_TRACE(name);
        const QLabel* label = about->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        const QRect area =
            label->geometry().intersected(QRect(QPoint(0, 0), image.size() - QSize(1, 1)));
        EXPECT_GT(Legible(image, area, white), 20);
    }
    const QWidget* artwork = about->findChild<QWidget*>(QStringLiteral("artwork"));
    ASSERT_NE(artwork, nullptr);
    EXPECT_GT(Legible(image, artwork->geometry(), white), 200);
    about->close();
    QApplication::processEvents();
}

} // namespace
