#pragma once

#include "app/window/canvas.h"
#include "app/window/main_window.h"
#include "app/window/menus.h"
#include "document/document.h"
#include "page/page.h"
#include "page_text.h"
#include "prefs/preferences.h"
#include "recording_commands.h"
#include "view/doc_layout.h"
#include "window_events.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A main window on the offscreen platform showing a document of our own, with cells of
// 8 x 16 pixels and the canvas at a known size. The commands' dialogs go to a recording port
// (a test that wants the program's own installs QtCommands over it).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPreferences = preferences;
        savedWidth = fontWidth;
        savedHeight = fontHeight;
        fontWidth = 8;
        fontHeight = 16;
        window = std::make_unique<MainWindow>();
        window->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        theDocument.reset();
        window.reset();
        preferences = savedPreferences;
        fontWidth = savedWidth;
        fontHeight = savedHeight;
    }

    Canvas& canvas() { return window->DocumentCanvas(); }

    RecordingCommands commands;

    // Shows `back` (rows of text, '.' an empty cell) in a canvas of width x height pixels.
    Document& Show(const std::vector<std::string>& back, int width = 400, int height = 300) {
        auto document = std::make_unique<Document>();
        document->now.back = PageFromRows(back);
        document->view.window = &canvas().View();
        theDocument = std::move(document);
        SetCanvasSize(width, height);
        return *theDocument;
    }

    // Gives the canvas width x height pixels, then lays the document out for it.
    void SetCanvasSize(int width, int height) {
        canvas().setFixedSize(width, height);
        QApplication::processEvents();
        if (theDocument) DocumentSized(*theDocument);
    }

    // The whole canvas as painted now.
    QImage Paint() {
        QImage image(canvas().size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        canvas().render(&image);
        return image;
    }

    // Pixel position of cell (col, row) with the view as it is.
    QPoint CellPos(int col, int row) {
        int32_t x, y;
        DocCellToPos(*theDocument, col, row, x, y);
        return QPoint(x, y);
    }

    // Pixel position of the centre of cell (col, row).
    QPoint CellCentre(int col, int row) {
        return CellPos(col, row) + QPoint(fontWidth / 2, fontHeight / 2);
    }

    // A left click on the canvas at `at`.
    void Click(QPoint at) {
        Press(canvas(), at);
        Release(canvas(), at);
    }

    // Whether any pixel of cell (col, row) differs from `background`.
    bool CellInked(const QImage& image, int col, int row, QRgb background) {
        const QPoint at = CellPos(col, row);
        for (int y = at.y(); y < at.y() + fontHeight; ++y)
            for (int x = at.x(); x < at.x() + fontWidth; ++x)
                if (image.pixel(x, y) != background) return true;
        return false;
    }

    // The pixels of cell (col, row).
    QImage CellImage(const QImage& image, int col, int row) {
        return image.copy(QRect(CellPos(col, row), QSize(fontWidth, fontHeight)));
    }

    static QRgb Rgb(Colour colour) { return qRgb(colour.red, colour.green, colour.blue); }

    // Whether the menu item of `command` is enabled as its pop-up opens, by the enabling rule.
    bool Offered(uint16_t command) {
        Menus& menus = window->DocumentMenus();
        QAction* action = menus.Action(command);
        for (QMenu* popUp : menus.PopUps())
            if (popUp->actions().contains(action)) menus.EnableMenu(*popUp);
        return action->isEnabled();
    }
    // Chooses that menu item, which must be enabled.
    void Choose(uint16_t command) {
        ASSERT_TRUE(Offered(command)) << command;
        window->DocumentMenus().Action(command)->trigger();
        QApplication::processEvents();
    }

    std::unique_ptr<MainWindow> window;

private:
    Preferences savedPreferences;
    int16_t savedWidth = 8;
    int16_t savedHeight = 16;
};
