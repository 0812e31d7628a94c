#pragma once

#include "base/error.h"
#include "base/file_stamp.h"
#include "base/geometry.h"
#include "page/cell_size.h"
#include "page/page.h"
#include "ports/icon_id.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class DocHistory;
class ViewPort;

// Source data a floating page is rebuilt from, when it is not a plain byte block (a table).
class SourceObject {
public:
    virtual ~SourceObject() = default;
    virtual std::unique_ptr<SourceObject> Clone() const = 0;
};

// What DocState::handle / object hold.
enum SourceFormat : int16_t {
    formatNone = 0,     // nothing
    formatText = 1,     // text buffer in `handle`: `allocated` bytes, `used` filled
    formatTable = 2,    // table record in `object`
    formatMetafile = 3, // vector picture (SVG bytes) in `handle`
    formatBitmap = 4,   // packed device-independent bitmap in `handle`
};

// The editing state; a document holds `now` and `last` (one level of undo).
struct DocState {
    int16_t floating = 0;
    Page back;
    Page front;
    int16_t floatCol = 0;
    int16_t floatRow = 0;
    uint8_t transparency = opaque;
    int16_t format = formatNone;
    uint32_t used = 0;
    uint32_t allocated = 0;
    std::vector<uint8_t> handle;
    std::unique_ptr<SourceObject> object;
    int16_t tool = 0;
};

enum WholeCells : uint8_t { wholeNone = 0, wholeCol = 1, wholeRow = 2, wholeBoth = 3 };

// Pen styles of the floating page's frame.
constexpr int32_t penStyleDotted = 2;
constexpr int32_t penStyleNull = 5;

// One option button of the current tool, in the bar's list (left to right). What it does lives
// with its class (tools/framework/tool_button.h).
struct ToolButton {
    int16_t left = 0;
    int16_t right = 0; // left + the class's width
    int16_t buttonClass = 0;
    // What the button displays and edits: a preferences flag byte (Character), a pen setting
    // (ShapeSize, Compounds), a JustParams (Justification), or nothing (null).
    void* pointer = nullptr;
};

// A bar button that a press is following (tool buttons, Send Email, toggle option buttons):
// while `active` the painter draws it with `iconID`, pressed or raised as `pressed` says,
// instead of its usual face.
struct TracedButton {
    bool active = false;
    bool pressed = false;
    int16_t iconID = iconNone;
    int16_t left = 0;
    int16_t right = 0;
};

// How a document is shown: its window, the canvas layout, the scroll position and the pen of
// the floating page's frame.
struct DocView {
    ViewPort* window = nullptr;
    Rect textRect;
    Rect rulerRectLeft;
    Rect rulerRectTop;
    int16_t textColumns = 0;
    int16_t textRows = 0;
    int16_t colUnits = 10;
    int16_t rowUnits = 10;
    int16_t scrollCol = 0;
    int16_t scrollRow = 0;
    // When automatic scrolling last moved each axis (DocAutoScroll).
    uint32_t scrollColTicks = 0;
    uint32_t scrollRowTicks = 0;
    int32_t penStyle = penStyleNull;
};

// The strip at the top: the current tool's option buttons, Send Email, a press being traced
// and the help line.
struct ButtonBar {
    std::vector<std::unique_ptr<ToolButton>> optionButtons; // left to right (the firstButton list)
    int16_t buttonEnd = 315;
    int16_t buttonStart = 0;
    int16_t titleIndex = 0;
    int16_t detailIndex = 0;
    bool placingShown = false;
    TracedButton tracedButton;
};

struct Document {
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    DocState now;
    DocState last;
    std::array<char, 512> file{};
    bool windowDirty = false;
    bool windowFiled = false;
    // The file ended its lines with a lone line feed; saving writes them that way again.
    bool lineFeedFile = false;
    // The file as it was when last read or saved; a save over a file that differs asks first.
    FileStamp fileStamp;
    DocView view;
    ButtonBar bar;
    // Every state the document went through, to step back and forward (document/doc_history.h).
    std::unique_ptr<DocHistory> history;
};

// The one open document, or null.
extern std::unique_ptr<Document> theDocument;

// State copy and release.
// Gives back the pages and the source; the state is left empty.
void DocStateKill(DocState& docState);
// Makes `thisState` a deep copy of `lastState` (the source comes first). On failure (reported
// once) `thisState` is left as it was.
Error DocStateCopy(const DocState& lastState, DocState& thisState);
// The undo snapshot before a change: `last` becomes a deep copy of `now` and the document is
// marked changed. On failure nothing changes and the caller abandons its action.
Error DocBeginAction(Document& document);

// Geometry.
// Window pixel of a cell's top-left corner.
void DocCellToPos(const Document& document, int col, int row, int32_t& x, int32_t& y);
// Window pixels of the frame around the floating page, unclipped: its columns stop at the back
// page's width, and it is at least two pixels wide and high so an empty page still shows.
Rect DocFloatFrame(const Document& document);
// The cell under a pixel, pinned by `pinMode` (0 the page, 1 columns only, 2 the page or the
// floating page, 3 not at all); false when the cell had to be moved.
bool DocPosToCell(const Document& document, int32_t x, int32_t y, int16_t& col, int16_t& row,
                  int pinMode);
bool DocPinCell(const Document& document, int16_t& col, int16_t& row, int pinMode);
// The rectangle spanned by two cells in any order; `wholeMode` makes the far column and/or row
// inclusive.
void MakeRectangle(Rect& rect, int col1, int row1, int col2, int row2, int wholeMode);

// Pages of the document.
// Grows the front or back page to `height` rows if it has fewer; the width stays.
Error DocPageExtend(Document& document, bool front, int height);
// The message shown when a drop reached past the last row a page can have.
constexpr int dropCutMessage = 420;
// `keepFront`: the front page is combined into the back one with `now.transparency`; the back
// page grows downward up to 32767 rows, and anything beyond is left out with a message to the
// user. `freeUp`: throws the front page and its source away and stops floating.
Error DocFrontPageDrop(Document& document, bool freeUp, bool keepFront);

// Repainting (all do nothing while the document has no window).
// Marks the cells' pixels, clipped to the page area, for repainting.
void DocInvalArea(Document& document, int fromCol, int fromRow, int width, int height);
void DocInvalFrontRect(Document& document);
// Repaints the invalid areas at once.
void DocPageUpdate(Document& document);
