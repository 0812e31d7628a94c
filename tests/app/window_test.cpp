// The main window and its canvas driven with posted events: routing, drags, keys, scroll
// bars, menus and the close request.
#include "window_events.h"
#include "window_fixture.h"

#include "app/ports/qt_document_window.h"
#include "app/window/menus.h"
#include "commands/commands.h"
#include "exchange/clip.h"
#include "files/doc_files.h"
#include "memory_clipboard.h"
#include "memory_files.h"
#include "tools/framework/tool.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace {

// Runs the window fixture with an in-memory clipboard and registered clip formats. The coordinates
// in the tests rest on one layout, which ResizeLaysTheDocumentOutAgain pins down: cells of 8 x 16
// pixels, the page area starting at x 26 and y 81, and the column ruler between y 57 and y 81. If
// that layout moves, the pressed points have to move with it.
class CanvasTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to copy or
        // paste without its formats.
        ASSERT_EQ(InitClipFormats(), 0u);
    }

    // A page of `width` x `height` cells of "x" with the Pencil tool current.
    Document& ShowPage(int width, int height, int canvasWidth = 400, int canvasHeight = 300) {
        // One string of `width` characters, repeated `height` times: ShowPage(3, 2) gives "xxx",
        // "xxx".
        std::vector<std::string> rows(height, std::string(width, 'x'));
        Document& document = Show(rows, canvasWidth, canvasHeight);
        document.now.tool = toolPencil;
        return document;
    }

    // The page record Copy puts on the clipboard for "ab".
    static std::string CopiedAb() {
        // Width 2 and height 1 as 16-bit numbers, low byte first, then the cells. The length has
        // to be given because the zero bytes would end a plain C string. The literal is split
        // because 'a' and 'b' are hex digits and would otherwise be read as part of the \x00
        // escape.
        return std::string("\x02\x00\x01\x00"
                           "ab",
                           6);
    }

    // As a member it exists before SetUp runs and lives until after TearDown.
    MemoryClipboard clipboard;
};

// The limit is checked twice: as the declared minimum, and as the width the window really has
// after asking for 300 pixels.
TEST_F(CanvasTest, WindowIsNeverNarrowerThan608Pixels) {
    EXPECT_EQ(window->minimumWidth(), 608);
    window->resize(300, 400);
    QApplication::processEvents();
    EXPECT_GE(window->width(), 608);
}

// The page area runs from a fixed left and top to the canvas's right and bottom edges, and only
// whole cells count. A 500 x 300 canvas gives 474 / 8 = 59 columns and 219 / 16 = 13 rows,
// dropping the partly visible ones. The button start keeps its distance of 36 from the right edge.
TEST_F(CanvasTest, ResizeLaysTheDocumentOutAgain) {
    Document& document = ShowPage(200, 50, 500, 300);
    EXPECT_EQ(document.view.textRect, (Rect{26, 81, 500, 300}));
    EXPECT_EQ(document.view.rulerRectTop, (Rect{26, 57, 500, 81}));
    EXPECT_EQ(document.bar.buttonStart, 500 - 36);
    EXPECT_EQ(document.view.textColumns, (500 - 26) / 8);
    EXPECT_EQ(document.view.textRows, (300 - 81) / 16);
    SetCanvasSize(640, 400);
    EXPECT_EQ(document.view.textRect, (Rect{26, 81, 640, 400}));
    EXPECT_EQ(document.bar.buttonStart, 640 - 36);
}

// The numbering is worked out from the distance to the press point, not from the previous move.
// From 10, two cells right give 12 and thirty cells left are held at 2. The release five cells
// right of the press gives 15, so being held at the bound loses nothing.
TEST_F(CanvasTest, ColumnRulerDragChangesTheNumberingAndWaitsForNothingElse) {
    Document& document = ShowPage(100, 50);
    const QPoint press(100, 70);
    Press(canvas(), press);
    ASSERT_TRUE(canvas().Dragging());
    DragTo(canvas(), press + QPoint(2 * fontWidth, 0));
    EXPECT_EQ(document.view.colUnits, 12);
    // A key while the drag runs waits until the release.
    Key(canvas(), Qt::Key_PageDown);
    // Page Down has been posted but has not scrolled yet. After the release the row equals one
    // page, which shows that the key was kept and ran once.
    EXPECT_EQ(document.view.scrollRow, 0);
    DragTo(canvas(), press - QPoint(30 * fontWidth, 0));
    EXPECT_EQ(document.view.colUnits, 2);
    Release(canvas(), press + QPoint(5 * fontWidth, 0));
    EXPECT_FALSE(canvas().Dragging());
    EXPECT_EQ(document.view.colUnits, 15);
    EXPECT_EQ(document.view.scrollRow, document.view.textRows);
}

// The press at x 10 is left of the page area, on the row ruler. Twenty rows up would take 10 to
// -10 and is held at 2; three rows down from the press gives 13.
TEST_F(CanvasTest, RowRulerDragIsHeldToItsBounds) {
    Document& document = ShowPage(40, 50);
    const QPoint press(10, 150);
    Press(canvas(), press);
    DragTo(canvas(), press - QPoint(0, 20 * fontHeight));
    EXPECT_EQ(document.view.rowUnits, 2);
    DragTo(canvas(), press + QPoint(0, 3 * fontHeight));
    Release(canvas(), press + QPoint(0, 3 * fontHeight));
    EXPECT_EQ(document.view.rowUnits, 13);
}

TEST_F(CanvasTest, LosingTheFocusEndsTheDragAsARelease) {
    Document& document = ShowPage(100, 50);
    const QPoint press(100, 70);
    Press(canvas(), press);
    DragTo(canvas(), press + QPoint(3 * fontWidth, 0));
    // No button release is sent in this test, so the end of the drag can come only from the lost
    // focus. The value reached so far, 10 + 3, is kept.
    QCoreApplication::postEvent(&canvas(), new QFocusEvent(QEvent::FocusOut));
    QApplication::processEvents();
    EXPECT_FALSE(canvas().Dragging());
    EXPECT_EQ(document.view.colUnits, 13);
    // A further move after the drag has ended must not change the numbering, even though the
    // pointer is now six cells from the press.
    DragTo(canvas(), press + QPoint(6 * fontWidth, 0));
    EXPECT_EQ(document.view.colUnits, 13);
}

// The press draws the first cell and each move adds one, so columns 2 to 4 of row 1 fill. The
// saved page still shows that row without any '#', so one undo takes back the whole stroke and not
// just its last cell.
TEST_F(CanvasTest, PencilStrokeDrawsAlongThePointerAndIsOneUndoStep) {
    Document& document = ShowPage(20, 5);
    document.now.back =
        PageFromRows({"....................", "....................", "...................."});
    // The page was replaced directly, so the view has to be told of its new size before cells are
    // pressed on it.
    DocumentSized(document);
    preferences.toolCharacter = '#';
    preferences.pencilAuto = 0;
    preferences.pencilParam = 1;
    Press(canvas(), CellCentre(2, 1));
    ASSERT_TRUE(canvas().Dragging());
    DragTo(canvas(), CellCentre(3, 1));
    DragTo(canvas(), CellCentre(4, 1));
    Release(canvas(), CellCentre(4, 1));
    EXPECT_FALSE(canvas().Dragging());
    EXPECT_EQ(PageRows(document.now.back)[1], "..###...............");
    EXPECT_EQ(PageRows(document.last.back)[1], "....................");
    EXPECT_TRUE(document.windowDirty);
}

// The canvas has room for exactly 10 of the 200 rows, which leaves plenty to scroll for as long as
// the test runs.
TEST_F(CanvasTest, HeldButtonKeepsAutoScrollingWhileThePointerIsStill) {
    Document& document = ShowPage(40, 200, 400, 81 + 10 * 16);
    preferences.pencilParam = 1;
    Press(canvas(), CellCentre(2, 2));
    // Far below the page area: every pass of the drag scrolls a row, moves or no moves.
    DragTo(canvas(), QPoint(50, canvas().height() + 40));
    const int afterMove = document.view.scrollRow;
    EXPECT_GE(afterMove, 1);
    // No mouse event is sent while this loop runs, so any further scrolling comes from the held
    // button alone.
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GT(document.view.scrollRow, afterMove);
    Release(canvas(), QPoint(50, canvas().height() + 40));
    // Read after the release, because the release may itself still scroll. From here on the row
    // has to stay put.
    const int released = document.view.scrollRow;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(document.view.scrollRow, released);
}

// On a 40-row page End goes to row 40, the page's full height. That is further than the scroll
// bar's thumb goes, which stops at the page's rows less the visible ones.
TEST_F(CanvasTest, PageKeysScrollTheViewThroughTheTool) {
    Document& document = ShowPage(40, 40);
    Key(canvas(), Qt::Key_PageUp);
    EXPECT_EQ(document.view.scrollRow, 0);
    Key(canvas(), Qt::Key_PageDown);
    EXPECT_EQ(document.view.scrollRow, document.view.textRows);
    Key(canvas(), Qt::Key_End);
    EXPECT_EQ(document.view.scrollRow, 40);
    Key(canvas(), Qt::Key_Home);
    EXPECT_EQ(document.view.scrollRow, 0);
    Key(canvas(), Qt::Key_Down);
    EXPECT_EQ(document.view.scrollRow, 1);
}

// With the Pencil current a typed character becomes the tool's character. U+00E9 has to arrive as
// the single byte 0xE9, so the preference for characters beyond ASCII is switched on first.
TEST_F(CanvasTest, TypedCharactersReachTheToolAsBytes) {
    ShowPage(40, 40);
    preferences.toolCharacter = '*';
    preferences.allowNonASCII = 1;
    Key(canvas(), Qt::Key_NumberSign, Qt::NoModifier, QStringLiteral("#"));
    EXPECT_EQ(preferences.toolCharacter, '#');
    Key(canvas(), Qt::Key_E, Qt::NoModifier, QString(QChar(0x00E9)));
    EXPECT_EQ(preferences.toolCharacter, 0xE9);
}

// The bar has a fixed range of 16000 steps, whatever the page's height. With 100 rows and 20
// visible there are 80 positions to scroll through, so row 79 puts the thumb at 79 * 16000 / 80 =
// 15800. A page step moves by the 20 visible rows, from 79 to 59.
TEST_F(CanvasTest, VerticalThumbAtTheBottomShowsTheLastRowsOfThePage) {
    Document& document = ShowPage(40, 100, 400, 81 + 20 * 16);
    ASSERT_EQ(document.view.textRows, 20);
    QScrollBar& vertical = window->VerticalBar();
    EXPECT_EQ(vertical.maximum(), 16000);
    vertical.setSliderPosition(16000);
    QApplication::processEvents();
    EXPECT_EQ(document.view.scrollRow, 80);
    EXPECT_EQ(vertical.value(), 16000);
    vertical.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(document.view.scrollRow, 79);
    EXPECT_EQ(vertical.value(), 79 * 16000 / 80);
    vertical.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(document.view.scrollRow, 59);
}

// Unlike the vertical bar, this one counts in columns. (400 - 26) / 8 gives 46 whole columns, so
// its maximum is 100 - 46 = 54, and a thumb position of 100 ends at 54.
TEST_F(CanvasTest, HorizontalBarShowsOnlyWhenThePageIsWiderThanTheView) {
    Document& document = ShowPage(100, 10, 400, 300);
    QScrollBar& horizontal = window->HorizontalBar();
    const int columns = (400 - 26) / 8;
    ASSERT_EQ(document.view.textColumns, columns);
    EXPECT_TRUE(horizontal.isVisible());
    EXPECT_EQ(horizontal.maximum(), 100 - columns);
    horizontal.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(document.view.scrollCol, columns);
    EXPECT_EQ(horizontal.value(), columns);
    horizontal.setSliderPosition(100);
    EXPECT_EQ(document.view.scrollCol, 100 - columns);

    // Shrinking the page to three columns must hide the bar and also take the view back to column
    // 0; otherwise the page would stay scrolled out of sight with no bar to bring it back.
    document.now.back = PageFromRows({"abc"});
    DocumentSized(document);
    QApplication::processEvents();
    EXPECT_FALSE(horizontal.isVisible());
    EXPECT_EQ(document.view.scrollCol, 0);
}

TEST_F(CanvasTest, WheelScrollsThreeRowsANotch) {
    Document& document = ShowPage(40, 100);
    // Qt reports one notch of a usual wheel as 120, negative when turned towards the user. The
    // event is sent, not posted, so it has been handled when the call returns.
    QWheelEvent down(QPointF(100, 150), QPointF(canvas().mapToGlobal(QPoint(100, 150))), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&canvas(), &down);
    EXPECT_EQ(document.view.scrollRow, 3);
}

TEST_F(CanvasTest, PointerAndHelpFollowTheRulers) {
    Document& document = ShowPage(40, 40);
    HoverTo(canvas(), QPoint(100, 70));
    EXPECT_EQ(canvas().cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(document.bar.titleIndex, 301);
    EXPECT_EQ(document.bar.detailIndex, 302);
    HoverTo(canvas(), QPoint(10, 150));
    EXPECT_EQ(canvas().cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(document.bar.titleIndex, 303);
    HoverTo(canvas(), QPoint(10, 70)); // the corner square
    EXPECT_EQ(canvas().cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(document.bar.titleIndex, 0);
}

// A button acts on the release, and only if the pointer is still on it. The second press is
// dragged down to y 200, into the page, and so leaves the Rubber current.
TEST_F(CanvasTest, ToolButtonPressAndReleaseOnItSwitchesTool) {
    Document& document = ShowPage(40, 40);
    const QPoint rubber(141 + 16, 20);
    Press(canvas(), rubber);
    Release(canvas(), rubber);
    EXPECT_EQ(document.now.tool, toolRubber);
    // Released elsewhere: nothing changes.
    const QPoint bucket(174 + 16, 20);
    Press(canvas(), bucket);
    DragTo(canvas(), QPoint(174 + 16, 200));
    Release(canvas(), QPoint(174 + 16, 200));
    EXPECT_EQ(document.now.tool, toolRubber);
}

// The hot spot decides which cell a click falls in, so it is checked to the pixel. Of the kinds 0
// to 16 the listed ones must be 32 x 32 bitmaps, the others need only give some cursor, and 17 is
// the first number without one.
TEST_F(CanvasTest, ProgramCursorsHaveTheirHotSpots) {
    struct Case {
        uint32_t kind;
        QPoint hotSpot;
    };
    const Case cases[] = {
        {cursorPlus, {15, 15}},   {cursorPencil, {4, 21}},       {cursorHand, {9, 1}},
        {cursorBucket, {16, 16}}, {cursorRubber, {8, 8}},        {cursorSample, {2, 15}},
        {cursorWidth, {7, 8}},    {cursorJustification, {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto cursor = QtView::CursorForKind(c.kind);
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor->hotSpot(), c.hotSpot);
        EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
    }
    for (uint32_t kind = 0; kind <= 16; ++kind) EXPECT_TRUE(QtView::CursorForKind(kind));
    EXPECT_FALSE(QtView::CursorForKind(17));
}

// Qt shows the text after the tab as the shortcut, so it is compared as part of the label.
// Separators are written as "-" to check their places too.
TEST_F(CanvasTest, MenuBarHasEveryItemWithItsShortcutText) {
    const QList<QMenu*>& popUps = window->DocumentMenus().PopUps();
    ASSERT_EQ(popUps.size(), 5);
    const QStringList titles = {"&File", "&Edit", "E&mail", "E&ffects", "&Help"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(popUps[i]->title(), titles[i]);
    QStringList file;
    for (QAction* action : popUps[0]->actions())
        file << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(file, (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "-", "&Save\tCtrl+S",
                                 "Save &As...", "-", "E&xit"}));
    QStringList edit;
    for (QAction* action : popUps[1]->actions())
        edit << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(edit, (QStringList{"&Undo\tCtrl+Z", "Step &Back\tCtrl+Alt+Z", "Step &Forward\tCtrl+Y",
                                 "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                                 "Cl&ear\tDel", "-", "Select &All\tCtrl+A"}));
    EXPECT_EQ(popUps[4]->actions().first()->text(), "Contents...\tF1");
}

TEST_F(CanvasTest, EditItemsAreGreyedByTheRuleWhenTheMenuOpens) {
    Document& document = ShowPage(40, 40);
    Menus& menus = window->DocumentMenus();
    // Brings the items up to date without opening the menu. Nothing floats, the clipboard is empty
    // and the drawing is unchanged, so every item checked here is grey.
    menus.EnableMenu(*menus.EditMenu());
    EXPECT_FALSE(menus.Action(commandCut)->isEnabled());
    EXPECT_FALSE(menus.Action(commandCopy)->isEnabled());
    EXPECT_FALSE(menus.Action(commandClear)->isEnabled());
    EXPECT_FALSE(menus.Action(commandPaste)->isEnabled());
    EXPECT_FALSE(menus.Action(commandUndo)->isEnabled());

    // Text on the clipboard enables Paste, and a page floating under the Select tool enables Cut
    // and Copy. Triggering Paste then puts "xy" in place of the floating "ab".
    clipboard.data[ClipKind::text] = {'x', 'y'};
    document.now.tool = toolSelect;
    document.now.floating = 1;
    document.now.front = PageFromRows({"ab"});
    menus.EnableMenu(*menus.EditMenu());
    EXPECT_TRUE(menus.Action(commandCut)->isEnabled());
    EXPECT_TRUE(menus.Action(commandCopy)->isEnabled());
    EXPECT_TRUE(menus.Action(commandPaste)->isEnabled());
    menus.Action(commandPaste)->trigger();
    EXPECT_EQ(PageRows(document.now.front)[0].substr(0, 2), "xy");
}

TEST_F(CanvasTest, ShortcutsNeverReachAGreyedItem) {
    // The port lives on this test's stack, so it has to be taken out again at the end, before it
    // is destroyed.
    QtDocumentWindow port(*window);
    SetDocumentWindowPort(&port);
    ShowPage(40, 40);
    // Nothing floats: Ctrl+C, Ctrl+X and Delete do nothing (and reach no tool).
    Key(canvas(), Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    Key(canvas(), Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    Key(canvas(), Qt::Key_Delete);
    // The clipboard was not even opened, so Copy and Cut were stopped before they did any work.
    EXPECT_EQ(clipboard.opens, 0);
    EXPECT_EQ(PageRows(theDocument->now.back)[0], std::string(40, 'x'));
    // New is always there, whatever the Shift state.
    Key(canvas(), Qt::Key_N, Qt::ControlModifier);
    Key(canvas(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(commands.called, (std::vector<std::string>{"showNormal", "showNormal"}));

    ASSERT_NE(canvas().CurrentDocument(), nullptr);
    // Each New replaced the drawing, so the current one is fetched again from the canvas; a
    // reference to the page shown earlier would no longer be valid.
    Document& document = *canvas().CurrentDocument();
    auto floatAb = [&document] {
        document.now.tool = toolSelect;
        document.now.floating = 1;
        document.now.front = PageFromRows({"ab"});
    };
    floatAb();
    Key(canvas(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.Bytes(ClipKind::page), CopiedAb());
    EXPECT_EQ(document.now.floating, 1);
    // Emptied so that the record checked next can only come from Cut and not from the Copy before
    // it.
    clipboard.data.clear();
    Key(canvas(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard.Bytes(ClipKind::page), CopiedAb());
    EXPECT_EQ(document.now.floating, 0);
    floatAb();
    Key(canvas(), Qt::Key_Delete);
    EXPECT_EQ(document.now.floating, 0);
    SetDocumentWindowPort(nullptr);
}

TEST_F(CanvasTest, SecondaryButtonPopsUpTheEditMenuWithPasteGreyed) {
    ShowPage(40, 40);
    QWidget* shown = nullptr;
    // Both start as the opposite of what is expected, so the test fails if the timer never sees
    // the pop-up.
    bool pasteEnabled = true, selectAllEnabled = false;
    Menus& menus = window->DocumentMenus();
    // The pop-up runs its own loop: look at it from a timer once it is open.
    QTimer watcher;
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* popUp = QApplication::activePopupWidget();
        if (!popUp) return;
        shown = popUp;
        pasteEnabled = menus.Action(commandPaste)->isEnabled();
        selectAllEnabled = menus.Action(commandSelectAll)->isEnabled();
        // Closing the pop-up ends its loop; without this the posted press would not return.
        popUp->close();
        watcher.stop();
    });
    watcher.start();
    PostMouse(canvas(), QEvent::MouseButtonPress, QPoint(100, 150), Qt::RightButton,
              Qt::RightButton);
    EXPECT_EQ(shown, menus.EditMenu());
    EXPECT_FALSE(pasteEnabled);
    EXPECT_TRUE(selectAllEnabled);
}

// The request made during the drag asks nothing at first, so the count stays at 1. Releasing the
// button brings up the second question without another close.
TEST_F(CanvasTest, CloseRequestAsksTheDocumentAndWaitsForADrag) {
    // A changed drawing asks whether to save it; cancelling keeps the window.
    RecordingDocumentWindow asked;
    Document& document = ShowPage(40, 40);
    document.windowDirty = true;
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(asked.questions.size(), 1u);
    EXPECT_EQ(theDocument.get(), &document);
    EXPECT_TRUE(window->isVisible());

    const QPoint press(100, 70);
    Press(canvas(), press);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(asked.questions.size(), 1u);
    Release(canvas(), press);
    EXPECT_EQ(asked.questions.size(), 2u);
    EXPECT_EQ(asked.quits, 0);
}

TEST_F(CanvasTest, NewDocumentGoesIntoTheWindowWithItsTitle) {
    QtDocumentWindow port(*window);
    SetDocumentWindowPort(&port);
    preferences.defaultWidth = 30;
    preferences.defaultHeight = 12;
    // Starts as a failure, so the zero checked later must have been set by DocumentNew.
    Error error = 1;
    Document* document = DocumentNew(error);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(window->windowTitle(), "Untitled - Typloom");
    EXPECT_EQ(canvas().CurrentDocument(), document);
    // The new drawing has already been laid out for the canvas it went into.
    EXPECT_EQ(document->view.textRect.right, canvas().width());
    SetDocumentWindowPort(nullptr);
}
} // namespace
