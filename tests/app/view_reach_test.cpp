// The view reaches every row of a long page, and the view keys work from the first moment.
#include "recording_messages.h"
#include "window_events.h"
#include "window_fixture.h"

#include "app/window/program.h"
#include "tools/framework/tool.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {

class ViewReachTest : public WindowTest {
protected:
    // A page of `height` rows of "x" with the Pencil tool current, 20 rows in view.
    Document& LongPage(int height) {
        Document& document = Show({"x"}, 400, 81 + 20 * 16);
        EXPECT_EQ(PageResize(document.now.back, 40, static_cast<int16_t>(height)), 0u);
        document.now.tool = toolPencil;
        DocumentSized(document);
        return document;
    }

    void Wheel(int notches) {
        QWheelEvent event(QPointF(100, 150), QPointF(canvas().mapToGlobal(QPoint(100, 150))),
                          QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&canvas(), &event);
    }
};

// A 30 000-row page (a long text file) scrolled to its end by the wheel, the keys and the thumb.
TEST_F(ViewReachTest, EveryWayOfScrollingReachesTheEndOfA30000RowPage) {
    Document& document = LongPage(30000);
    ASSERT_EQ(document.view.textRows, 20);
    Key(canvas(), Qt::Key_End);
    EXPECT_EQ(document.view.scrollRow, 30000);
    Key(canvas(), Qt::Key_Home);
    EXPECT_EQ(document.view.scrollRow, 0);

    QScrollBar& vertical = window->VerticalBar();
    vertical.setSliderPosition(16000);
    QApplication::processEvents();
    EXPECT_EQ(document.view.scrollRow, 30000 - 20);
    EXPECT_EQ(vertical.value(), 16000);

    Wheel(10);
    EXPECT_EQ(document.view.scrollRow, 30000);
    Key(canvas(), Qt::Key_PageUp);
    EXPECT_EQ(document.view.scrollRow, 30000 - 20);
    // The last row of the page is drawn at the bottom of the view.
    document.now.back.At(0, 29999) = '#';
    const QImage image = Paint();
    EXPECT_NE(CellImage(image, 0, 29999), CellImage(image, 0, 29998));
}

TEST_F(ViewReachTest, AShorterPageStillStopsAtRow16000) {
    Document& document = LongPage(100);
    Wheel(6000);
    EXPECT_EQ(document.view.scrollRow, 16000);
}

// At start-up the tool is Select, whatever it does with keys: the view keys must scroll.
TEST(ViewKeysAtStartUp, PageKeysAndArrowsScrollTheFirstDocument) {
    Program program;
    RecordingMessages messages; // the file-type question after the first frame, answered No
    ASSERT_TRUE(program.Start({}));
    Document& document = *theDocument;
    ASSERT_EQ(document.now.tool, toolSelect);
    Canvas& canvas = program.Window()->DocumentCanvas();
    Key(canvas, Qt::Key_PageDown);
    EXPECT_EQ(document.view.scrollRow, document.view.textRows);
    Key(canvas, Qt::Key_Down);
    EXPECT_EQ(document.view.scrollRow, document.view.textRows + 1);
    Key(canvas, Qt::Key_Home);
    EXPECT_EQ(document.view.scrollRow, 0);
    Key(canvas, Qt::Key_End);
    EXPECT_EQ(document.view.scrollRow, document.now.back.height);
}

} // namespace
