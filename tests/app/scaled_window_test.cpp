// The window at the scale the suite runs it at: once at 100 %, and again under QT_SCALE_FACTOR
// 1.25, 1.5 and 2 (the tests whose names start with "Scaled"). The cells here are 7 x 13
// pixels, so that at 125 % and 150 % their edges fall between device pixels.
#include "window_fixture.h"

#include "tools/framework/tool.h"

#include <QPixmap>

#include <cmath>
#include <string>
#include <vector>

namespace {

class ScaledWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        fontWidth = 7;
        fontHeight = 13;
    }

    double Scale() { return canvas().devicePixelRatioF(); }
    // Where the canvas's top-left lies in the window's device pixels.
    QPointF Origin() { return QPointF(canvas().mapTo(window.get(), QPoint(0, 0))) * Scale(); }

    // The first device pixel of the window whose top-left corner lies at or past the canvas's
    // logical x (or y): the device pixels from there on show what lies from there on.
    int DeviceX(double logicalX) {
        return static_cast<int>(std::ceil(logicalX * Scale() + Origin().x() - 1e-6));
    }
    int DeviceY(double logicalY) {
        return static_cast<int>(std::ceil(logicalY * Scale() + Origin().y() - 1e-6));
    }

    // Where the window system puts the pointer on the canvas when it is on device pixel
    // (x, y) of the window: that pixel's corner in logical pixels, fractional at a fractional
    // scale.
    QPointF PointerAt(int x, int y) {
        return QPointF((x - Origin().x()) / Scale(), (y - Origin().y()) / Scale());
    }

    void ClickAt(QPointF at) {
        for (auto [type, button, held] : {std::tuple{QEvent::MouseButtonPress, Qt::LeftButton,
                                                     Qt::MouseButtons(Qt::LeftButton)},
                                          std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton,
                                                     Qt::MouseButtons(Qt::NoButton)}}) {
            QCoreApplication::postEvent(
                &canvas(),
                new QMouseEvent(type, at, canvas().mapToGlobal(at), button, held, Qt::NoModifier));
            QApplication::processEvents();
        }
    }

    // The window as it is on the screen, in device pixels.
    QImage Screenshot() { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

std::vector<std::string> Blank(int columns, int rows) {
    return std::vector<std::string>(static_cast<size_t>(rows), std::string(columns, '.'));
}

TEST_F(ScaledWindowTest, ThePencilMarksTheCellOfTheDevicePixelUnderThePointer) {
    Document& document = Show(Blank(12, 10), 400, 300);
    ToolSelect(document, toolPencil);
    preferences.pencilParam = 1;
    // The last device pixel of a cell and the first of the next, on both sides of column
    // edges and row edges; one probe a row.
    struct Probe {
        int col, row;    // the cell whose edge is probed
        bool beforeEdge; // the pixel just before the cell's left (or top) edge
        bool rowEdge;    // the edge probed is the top one
    };
    const Probe probes[] = {
        {3, 1, true, false}, {3, 2, false, false}, {5, 3, true, false},   {5, 4, false, false},
        {8, 6, true, true},  {8, 7, false, true},  {10, 9, false, false},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << "cell " << probe.col << "," << probe.row
                                        << (probe.beforeEdge ? " before" : " at") << " its "
                                        << (probe.rowEdge ? "top" : "left") << " edge");
        const QPoint cell = CellPos(probe.col, probe.row);
        int x = DeviceX(cell.x() + fontWidth / 2.0), y = DeviceY(cell.y() + fontHeight / 2.0);
        if (probe.rowEdge)
            y = DeviceY(cell.y()) - (probe.beforeEdge ? 1 : 0);
        else
            x = DeviceX(cell.x()) - (probe.beforeEdge ? 1 : 0);
        ClickAt(PointerAt(x, y));

        int wantCol = probe.col, wantRow = probe.row;
        if (probe.beforeEdge) (probe.rowEdge ? wantRow : wantCol) -= 1;
        std::vector<std::pair<int, int>> marked;
        for (int row = 0; row < document.now.back.height; ++row)
            for (int col = 0; col < document.now.back.width; ++col)
                if (document.now.back.Cells()[row * document.now.back.width + col] != 0)
                    marked.emplace_back(col, row);
        ASSERT_EQ(marked.size(), 1u);
        EXPECT_EQ(marked.front(), std::make_pair(wantCol, wantRow));
        document.now.back = PageFromRows(Blank(12, 10));
    }
}

TEST_F(ScaledWindowTest, CellsAreCrispAndSitOnTheDeviceGridWithoutSeams) {
    preferences.foreColor = Colour{0, 0, 0, 0};
    preferences.backColor = Colour{255, 255, 255, 0};
    const std::vector<std::string> rows = {"#.#.#.#.#.#.", "############", "...........#"};
    Document& document = Show(rows, 400, 300);
    const QImage image = Screenshot();
    const QRgb ink = qRgb(0, 0, 0), paper = qRgb(255, 255, 255);

    QImage firstHash;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 12; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << col << "," << row);
            const QPoint at = CellPos(col, row);
            const QRect block(
                QPoint(DeviceX(at.x()), DeviceY(at.y())),
                QPoint(DeviceX(at.x() + fontWidth) - 1, DeviceY(at.y() + fontHeight) - 1));
            int inked = 0;
            for (int y = block.top(); y <= block.bottom(); ++y)
                for (int x = block.left(); x <= block.right(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // Crisp: no pixel blends ink and paper.
                    ASSERT_TRUE(pixel == ink || pixel == paper) << x << "," << y;
                    inked += pixel == ink;
                }
            if (rows[row][col] == '.') {
                // No ink of a neighbour reaches in: nothing drifts across a cell edge.
                EXPECT_EQ(inked, 0);
                continue;
            }
            EXPECT_GT(inked, 0);
            // Every '#' is the same glyph at the same place in its cell, up to the pixel a
            // narrower cell leaves out at its right or bottom.
            const QImage glyph = image.copy(block);
            if (firstHash.isNull()) {
                firstHash = glyph;
                continue;
            }
            const int width = std::min(glyph.width(), firstHash.width());
            const int height = std::min(glyph.height(), firstHash.height());
            EXPECT_EQ(glyph.copy(0, 0, width, height), firstHash.copy(0, 0, width, height));
        }
    }

    // The column ruler's ticks start on the first device pixel of their column, ruler colour
    // just before; the page's right edge is a black line with grey beyond it.
    const QRgb ruler = Rgb(preferences.rulerColor);
    const int tickY = DeviceY(document.view.rulerRectTop.bottom - 2);
    for (int col = 1; col < 12; ++col) {
        SCOPED_TRACE(col);
        const int x = DeviceX(CellPos(col, 0).x());
        EXPECT_EQ(image.pixel(x, tickY), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(x - 1, tickY), ruler);
    }
    const int edge = CellPos(12, 0).x();
    const int edgeY = DeviceY(CellPos(0, 5).y());
    EXPECT_EQ(image.pixel(DeviceX(edge), edgeY), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(DeviceX(edge) - 1, edgeY), paper);
    EXPECT_EQ(image.pixel(DeviceX(edge + 1), edgeY), qRgb(127, 127, 127));
    // The page meets the rulers without a seam: the last ruler pixel, then the page's paper.
    const int blankX = DeviceX(CellPos(1, 0).x() + 2);
    EXPECT_EQ(image.pixel(blankX, DeviceY(document.view.textRect.top)), paper);
    EXPECT_EQ(image.pixel(DeviceX(document.view.textRect.left), DeviceY(CellPos(0, 4).y() + 3)),
              paper);
}

} // namespace
