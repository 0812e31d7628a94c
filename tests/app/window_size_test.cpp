// The widest the main window may be, which the window manager also takes as the maximized
// width: it fits the page (row ruler, cells, vertical scroll bar) and follows the page's width
// and the display font.
#include "window_fixture.h"

#include "app/dialogs/dimensions_dialog.h"
#include "app/dialogs/preferences_dialog.h"
#include "app/ports/qt_document_window.h"
#include "edit/edit_commands.h"
#include "files/doc_files.h"
#include "prefs/fonts.h"

#include "fake_fonts.h"
#include "recording_messages.h"
#include "saved_font_state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {

class WindowSizeTest : public WindowTest {
protected:
    void SetUp() override {
        saved.Save();
        WindowTest::SetUp();
        port = std::make_unique<QtDocumentWindow>(*window);
        SetDocumentWindowPort(port.get());
    }
    void TearDown() override {
        SetDocumentWindowPort(nullptr);
        WindowTest::TearDown();
        port.reset();
        saved.Restore();
    }

    // A new drawing of `columns` columns, made as File > New makes it.
    Document& New(int columns) {
        preferences.defaultWidth = static_cast<int16_t>(columns);
        preferences.defaultHeight = 20;
        Error error = 1;
        Document* document = DocumentNew(error);
        EXPECT_EQ(error, 0u);
        EXPECT_NE(document, nullptr);
        return *document;
    }

    // The window made as wide as it may be, as maximizing makes it.
    void Widest() {
        window->resize(QWIDGETSIZE_MAX, window->height());
        QApplication::processEvents();
    }

    // Whether the canvas at its right edge shows the page rather than the grey beyond it.
    bool PageReachesTheRightEdge() {
        const QImage image = Paint();
        return image.pixel(image.width() - 1, textTop + 2) == Rgb(preferences.backColor);
    }

    int ScreenWidth() const { return window->screen()->availableGeometry().width(); }

    RecordingMessages messages;
    std::unique_ptr<QtDocumentWindow> port;

private:
    SavedFontState saved;
};

struct WidthCase {
    int columns;
    const char* what;
};

TEST_F(WindowSizeTest, AtItsWidestTheWindowShowsThePageAndNoGreyBesideIt) {
    // 8-pixel cells on the offscreen screen: 10 columns need less than 608 pixels, 80 a little
    // more, 500 more than the screen has.
    const WidthCase cases[] = {
        {10, "a narrow page: the window's least width"},
        {80, "a page that fits the screen: exactly the page"},
        {500, "a page wider than the screen: the screen's width"},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.what);
        Document& document = New(c.columns);
        Widest();
        const int pageRight = rulerWidth + c.columns * fontWidth;
        if (pageRight + window->VerticalBar().width() <= minWindowWidth) {
            EXPECT_EQ(window->width(), minWindowWidth);
        } else if (pageRight + window->VerticalBar().width() >= ScreenWidth()) {
            EXPECT_EQ(window->width(), ScreenWidth());
            EXPECT_TRUE(PageReachesTheRightEdge());
        } else {
            EXPECT_EQ(canvas().width(), pageRight);
            EXPECT_EQ(document.view.textColumns, c.columns);
            EXPECT_TRUE(PageReachesTheRightEdge());
        }
        EXPECT_EQ(window->maximumWidth(), window->width());
    }
}

TEST_F(WindowSizeTest, ANewPageWidthAndItsUndoMoveTheLimit) {
    Document& document = New(90);
    Widest();
    ASSERT_EQ(canvas().width(), rulerWidth + 90 * fontWidth);

    DimensionsDialog dialog(document, window.get());
    dialog.show();
    dialog.findChild<QLineEdit*>("columns")->setText("80");
    dialog.findChild<QPushButton*>("ok")->click();
    QApplication::processEvents();
    // The window, wider than the new page, is narrowed to it.
    EXPECT_EQ(canvas().width(), rulerWidth + 80 * fontWidth);
    EXPECT_TRUE(PageReachesTheRightEdge());

    DocumentUndo(document);
    Widest();
    EXPECT_EQ(canvas().width(), rulerWidth + 90 * fontWidth);
    EXPECT_TRUE(PageReachesTheRightEdge());
}

TEST_F(WindowSizeTest, ANewDisplayFontMovesTheLimit) {
    FakeFonts fonts;
    fonts.families = {{"Courier", true}, {"Wide", true}};
    ASSERT_EQ(CalculateFontNames(), 0u);
    ASSERT_EQ(CalculateFontGrays(), 0u);
    ASSERT_EQ(fontWidth, 8);
    Document& document = New(60);
    Widest();
    EXPECT_EQ(window->width(), minWindowWidth);

    // Cells of 10 pixels: 60 columns need more than the least width now.
    fonts.metrics = FontMetrics{20, 10, 10, 15};
    PreferencesDialog dialog(&document, window.get());
    dialog.show();
    dialog.findChild<QComboBox*>("displayFont")->setCurrentText("Wide");
    dialog.findChild<QPushButton*>("ok")->click();
    ASSERT_EQ(fontWidth, 10);
    Widest();
    EXPECT_EQ(canvas().width(), rulerWidth + 60 * 10);
    EXPECT_TRUE(PageReachesTheRightEdge());
}

} // namespace
