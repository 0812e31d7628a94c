// The Text tool through the canvas's entry points: rectangles by clicks, typing, the keys,
// undo, placing, copy and paste.
#include "text_fixture.h"

#include "convert/text.h"
#include "exchange/clip.h"
#include "memory_clipboard.h"
#include "tools/text/tool_text.h"
#include "view/doc_scroll.h"

#include <cerrno>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// The page has 74 columns, so a rectangle from column 10 to the last one is 64 wide. One empty row
// and a first block of 256 bytes exist before anything is typed.
TEST_F(TextToolTest, AClickOnABlankRowMakesARectangleFromTheClickToTheLastColumn) {
    Click(10, 3);
    const DocState& now = document->now;
    ASSERT_EQ(now.floating, 1);
    EXPECT_EQ(now.floatCol, 10);
    EXPECT_EQ(now.floatRow, 3);
    EXPECT_EQ(now.front.width, 64);
    EXPECT_EQ(now.front.height, 1);
    EXPECT_EQ(now.format, formatText);
    EXPECT_EQ(now.used, 0u);
    EXPECT_EQ(now.allocated, 256u);
    EXPECT_EQ(Front(), Rows{std::string(64, '.')});
    EXPECT_EQ(document->view.penStyle, penStyleDotted);
}

// The blank run around the click sets the limits, and spaces count as blank: in the row that
// starts with xx, a click at column 6 finds columns 2 to 13. Left justification goes from the
// click to the run's end, and right from its start to the click. Centre and justify take the
// shorter distance on both sides: 4 to the left and 7 to the right give columns 2 to 10.
TEST_F(TextToolTest, AClickMakesItsRectangleFromTheBlankRunAndTheJustification) {
    struct Case {
        const char* row;
        int col;
        int16_t justify;
        int left, right; // inclusive
    };
    const Case cases[] = {
        {"........................................", 10, justLeft, 10, 39},
        {"........................................", 10, justCentre, 0, 20},
        {"........................................", 30, justCentre, 21, 39},
        {"........................................", 10, justJustify, 0, 20},
        {"........................................", 10, justRight, 0, 10},
        {"xx......  ....x.........................", 6, justLeft, 6, 13},
        {"xx......  ....x.........................", 6, justCentre, 2, 10},
        {"xx......  ....x.........................", 6, justRight, 2, 6},
        // On a drawn cell the whole row counts.
        {"xx......  ....x.........................", 14, justRight, 0, 14},
        {"xx......  ....x.........................", 14, justLeft, 14, 39},
    };
    for (const Case& c : cases) {
        document->now.back = PageFromRows({c.row, c.row});
        preferences.textJustification = c.justify;
        Rect rect;
        TextMakeRect(*document, static_cast<int16_t>(c.col), 1, rect);
        // The right edge is one past the last column, while the bottom equals the top, so columns
        // 10 to 39 of row 1 come back as {10, 1, 40, 1}.
        EXPECT_EQ(rect, (Rect{c.left, 1, c.right + 1, 1}))
            << c.row << " at " << c.col << " justified " << c.justify;
    }
    // Below the page the whole row counts too.
    preferences.textJustification = justRight;
    Rect rect;
    TextMakeRect(*document, 5, 9, rect);
    EXPECT_EQ(rect, (Rect{0, 9, 6, 9}));
}

// Enter stores two bytes, carriage return and line feed, and one Backspace after them removes
// both. The last three Backspaces meet two characters: the extra one changes nothing, and the
// rectangle stays with an empty buffer.
TEST_F(TextToolTest, TypingEnterAndBackspaceEditTheBufferAndTheRows) {
    Click(0, 0);
    Type("ab\rc");
    EXPECT_EQ(Buffer(), "ab\r\nc");
    EXPECT_EQ(Front(), (Rows{"ab" + std::string(72, '.'), "c" + std::string(73, '.')}));
    Type("\b");
    EXPECT_EQ(Buffer(), "ab\r\n");
    EXPECT_EQ(document->now.front.height, 2);
    Type("\b");
    EXPECT_EQ(Buffer(), "ab");
    EXPECT_EQ(document->now.front.height, 1);
    Type("\b\b\b");
    EXPECT_EQ(Buffer(), "");
    EXPECT_EQ(document->now.floating, 1);
}

// The two bytes of Enter are stored as separate steps, and undo swaps the current state with the
// one before. So the first undo takes back only the line feed, and the second puts it in again.
TEST_F(TextToolTest, EnterIsTwoUndoSteps) {
    Click(0, 0);
    Type("a\r");
    DocumentUndo(*document);
    EXPECT_EQ(Buffer(), "a\r");
    DocumentUndo(*document);
    EXPECT_EQ(Buffer(), "a\r\n");
}

TEST_F(TextToolTest, TheRectangleGrowsDownAsLinesWrap) {
    Click(70, 0); // four columns
    // "ab cd" needs five columns and there are four, so the line breaks at the space. That space
    // is not drawn: its cell stays empty.
    Type("ab cd ef");
    EXPECT_EQ(Front(), (Rows{"ab..", "cd..", "ef.."}));
}

TEST_F(TextToolTest, NonAsciiBytesAndControlCodesAreRefusedWithAMessage) {
    Click(0, 0);
    Type("a\xE9\t");
    EXPECT_EQ(Buffer(), "a");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);
    EXPECT_EQ(messages.shown[0].text.rfind("Only ordinary ASCII characters", 0), 0u);

    messages.shown.clear();
    preferences.allowNonASCII = 1;
    Type("\xE9\t");
    EXPECT_EQ(Buffer(), "a\xE9\t");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TextToolTest, EscapeAndClearDiscardTheRectangleAndUndoBringsItBack) {
    for (uint8_t key : {uint8_t{27}, uint8_t{0}}) {
        Click(5, 2);
        Type("hi");
        DocumentChar(*document, key);
        EXPECT_EQ(document->now.floating, 0);
        EXPECT_EQ(BackRow(2, 5, 2), "..");
        DocumentUndo(*document);
        EXPECT_EQ(document->now.floating, 1);
        EXPECT_EQ(Buffer(), "hi");
        EXPECT_EQ(document->now.front.At(0, 0), 'h');
        // The undo left a rectangle floating, which would take the next round's click, so it is
        // discarded again.
        DocumentChar(*document, 27);
    }
}

TEST_F(TextToolTest, ChangingTheToolPutsTheTextIntoTheDrawing) {
    Click(5, 2);
    Type("hi there");
    ToolSelect(*document, toolPencil);
    EXPECT_EQ(document->now.floating, 0);
    // Opaque: the rest of the rectangle's row covers the drawing with spaces.
    EXPECT_EQ(BackRow(2, 4, 10), ".hi there ");
}

TEST_F(TextToolTest, AClickElsewhereOnlyPutsTheRectangleDown) {
    Click(5, 2);
    Type("hi");
    // The press merges the old rectangle, and a release in the same cell makes no new one; a drag
    // would have started a new baseline.
    Click(20, 10);
    EXPECT_EQ(document->now.floating, 0);
    EXPECT_EQ(BackRow(2, 5, 2), "hi");
    // One undo step for the merge, taken at the press.
    DocumentUndo(*document);
    EXPECT_EQ(document->now.floating, 1);
    EXPECT_EQ(BackRow(2, 5, 2), "..");
}

TEST_F(TextToolTest, OpaqueRectanglesCoverTheDrawingTransparentOnesOnlyWhereTyped) {
    for (int16_t transparent : {int16_t{0}, int16_t{1}}) {
        document->now.back = PageFromRows(Rows(24, std::string(74, 'x')));
        preferences.selectTransparent = transparent;
        document->now.floatCol = 0;
        TextReceive(*document, reinterpret_cast<const uint8_t*>("a b"), 3);
        document->now.floatCol = 2;
        ToolSelect(*document, toolText);
        // The space between a and b is typed text, so it covers the drawing in both modes; only
        // the cells after b differ.
        EXPECT_EQ(BackRow(0, 0, 8), transparent ? "xxa bxxx" : "xxa b   ");
    }
}

TEST_F(TextToolTest, TheBufferGrowsInStepsOf256) {
    Click(0, 0);
    // Exactly 256 bytes still fit the first block; byte 257 brings the next 256.
    Type(std::string(256, 'a'));
    EXPECT_EQ(document->now.allocated, 256u);
    Type("b");
    EXPECT_EQ(document->now.allocated, 512u);
    EXPECT_EQ(document->now.used, 257u);
    EXPECT_EQ(Buffer().back(), 'b');
}

TEST_F(TextToolTest, ArrowsMoveTheRectangleOrScrollWithoutOne) {
    DocumentKeyDown(*document, DocKey::down);
    EXPECT_EQ(document->view.scrollRow, 1);
    DocumentKeyDown(*document, DocKey::up);
    Click(5, 2);
    Type("x");
    DocumentKeyDown(*document, DocKey::left);
    DocumentKeyDown(*document, DocKey::down);
    EXPECT_EQ(document->now.floatCol, 4);
    EXPECT_EQ(document->now.floatRow, 3);
    EXPECT_EQ(document->view.scrollRow, 0);
    EXPECT_EQ(Buffer(), "x");
}

TEST_F(TextToolTest, JustificationAndTransparencyRebuildTheRectangle) {
    Click(0, 0);
    Type("ab");
    preferences.textJustification = justRight;
    preferences.selectTransparent = 1;
    ToolRecalculate();
    EXPECT_EQ(Front(), Rows{std::string(72, '.') + "ab"});
    EXPECT_EQ(document->now.transparency, nullTransparent);
}

TEST_F(TextToolTest, PlacingFollowsWhereThePointerIsAndWhetherARectangleFloats) {
    auto detail = [&](Point point) {
        return PlacingDetail(CurrentTool(*document).placingProc(*document, point));
    };
    auto cursor = [&](Point point) {
        return PlacingCursor(CurrentTool(*document).placingProc(*document, point));
    };
    EXPECT_EQ(detail(Cell(3, 3)), 206u);
    EXPECT_EQ(cursor(Cell(3, 3)), cursorIBeam);
    EXPECT_EQ(PlacingTitle(CurrentTool(*document).placingProc(*document, Cell(3, 3))), 5u);
    Click(10, 3);
    EXPECT_EQ(detail(Cell(20, 3)), 205u);
    EXPECT_EQ(cursor(Cell(20, 3)), cursorSizeAll);
    // One pixel into the first column is the edge, which wins over the inside and offers resizing
    // instead of moving.
    EXPECT_EQ(detail(Cell(10, 3, 1)), 208u);
    EXPECT_EQ(cursor(Cell(10, 3, 1)), cursorSizeWE);
    // The same cell gave 206 before the click: with a rectangle floating, a press outside first
    // puts that one down.
    EXPECT_EQ(detail(Cell(3, 3)), 207u);
    EXPECT_EQ(cursor(Cell(3, 3)), cursorIBeam);
    EXPECT_EQ(detail(Cell(3, 40)), 207u);
    EXPECT_EQ(cursor(Cell(-2, 3)), cursorArrow);
    EXPECT_EQ(detail(Cell(-2, 3)), 0u);
    ToolSelect(*document, toolBigText);
    EXPECT_EQ(PlacingTitle(CurrentTool(*document).placingProc(*document, Cell(3, 3))), 7u);
}

TEST_F(TextToolTest, PasteWithoutARectangleMakesOneAsWideAsThePageAtTheTopLeftShown) {
    DocScroll(*document, 3, 2, true);
    const std::string text = "one\r\ntwo caf\xE9";
    TextReceive(*document, reinterpret_cast<const uint8_t*>(text.data()),
                static_cast<uint32_t>(text.size()));
    const DocState& now = document->now;
    ASSERT_EQ(now.floating, 1);
    EXPECT_EQ(now.floatCol, document->view.scrollCol);
    EXPECT_EQ(now.floatRow, 2);
    EXPECT_EQ(now.front.width, 74);
    // A key with this byte is refused, but pasted text has it replaced by a plain letter, one byte
    // for one. That keeps the length at 13, so 13 + 256 = 269 bytes are allocated.
    EXPECT_EQ(Buffer(), "one\r\ntwo cafe");
    EXPECT_EQ(now.allocated, text.size() + 256);
    EXPECT_EQ(Front()[1].substr(0, 8), "two cafe");
    // Undo takes the paste back whole.
    DocumentUndo(*document);
    EXPECT_EQ(document->now.floating, 0);
}

TEST_F(TextToolTest, PasteAppendsToTheRectangleAndKeepsItsWidth) {
    Click(60, 1);
    Type("ab");
    const std::string text = " cd ef gh";
    TextReceive(*document, reinterpret_cast<const uint8_t*>(text.data()),
                static_cast<uint32_t>(text.size()));
    EXPECT_EQ(Buffer(), "ab cd ef gh");
    // Columns 60 to 73 make 14. The text appended to "ab" gives 11 characters, so one row still
    // holds it with three cells over.
    EXPECT_EQ(document->now.front.width, 14);
    EXPECT_EQ(document->now.allocated, 2 + text.size() + 256);
    EXPECT_EQ(Front(), (Rows{"ab cd ef gh..."}));
    preferences.allowNonASCII = 1;
    TextReceive(*document, reinterpret_cast<const uint8_t*>("\xE9"), 1);
    EXPECT_EQ(Buffer(), "ab cd ef gh\xE9");
}

TEST_F(TextToolTest, CopyPutsTheTypedTextAndTheRenderedPage) {
    MemoryClipboard board;
    ASSERT_EQ(InitClipFormats(), 0u);
    Click(70, 0);
    Type("ab cd");
    ClipBoard clip;
    ASSERT_EQ(ClipClear(clip), 0u);
    ASSERT_EQ(TextCopy(*document, clip), 0u);
    EXPECT_EQ(board.Bytes(ClipKind::text), std::string("ab cd", 5) + std::string(1, '\0'));
    const std::string page = board.Bytes(ClipKind::page);
    // Width 4 and height 2 as two-byte numbers, low byte first, then the cells row by row with 0
    // for empty ones. The lengths are given because the text would otherwise end at the first 0.
    EXPECT_EQ(page, std::string("\x04\x00\x02\x00", 4) + std::string("ab\0\0cd\0\0", 8));
}

TEST_F(TextToolTest, ACopyWhoseTextFailsAddsNoPage) {
    MemoryClipboard board;
    Click(70, 0);
    Type("ab");
    ClipBoard clip;
    ASSERT_EQ(ClipClear(clip), 0u);
    // Set after the clear, so that only the put fails. TextCopy puts the text first and stops
    // there, returning the error after one message.
    board.putError = ENOSPC;
    EXPECT_EQ(TextCopy(*document, clip), static_cast<Error>(ENOSPC));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(board.Has(ClipKind::page));
}

TEST_F(TextToolTest, AMegabyteOfPastedTextWrapsAndStillTakesKeys) {
    std::string text;
    while (text.size() < (1u << 20)) text += "lorem ipsum dolor sit amet ";
    TextReceive(*document, reinterpret_cast<const uint8_t*>(text.data()),
                static_cast<uint32_t>(text.size()));
    ASSERT_EQ(document->now.floating, 1);
    // At most 74 characters and one break space go on a row, so 1,048,576 bytes need more than
    // 13,900 rows.
    EXPECT_GT(document->now.front.height, 10000);
    Type("z");
    EXPECT_EQ(Buffer().back(), 'z');
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
