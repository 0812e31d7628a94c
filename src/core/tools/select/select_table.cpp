// A Table Selection's columns: where they lie, and the drags of their width and justification.
#include "convert/text.h"
#include "document/document.h"
#include "page/cell_size.h"
#include "prefs/preferences.h"
#include "tools/select/select_sources.h"
#include "tools/select/tool_select.h"
#include "view/doc_scroll.h"

#include <algorithm>
#include <climits>

namespace {

// Ruling modes of the columns (horiRuleMode).
enum : int { rulesNone = 0, rulesEnds = 1, rulesEndsTitle = 2, rulesAll = 3 };

// Tells whether a rule stands right of a column. With 3 columns, rulesEnds gives column 2,
// rulesEndsTitle columns 0 and 2, and rulesAll all three; a single column counts as both first and
// last.
bool RuleFollows(int mode, int column, int columns) {
    const bool last = column == columns - 1;
    switch (mode) {
    case rulesEnds:
        return last;
    case rulesEndsTitle:
        return column == 0 || last;
    case rulesAll:
        return true;
    default:
        return false;
    }
}

// Null when nothing floats, when what floats is not a table, or when its record is absent, so the
// drags need one test for all three.
SourceObject* FloatingTable(Document& document) {
    DocState& now = document.now;
    return now.floating && now.format == formatTable ? now.object.get() : nullptr;
}

// Shows the table again after one of its columns changed; false when it could not be drawn
// (reported), the old page staying.
bool Rebuild(Document& document) {
    SelectTemp(document, TempShow::hide, nullptr);
    // Invalidated both before and after the rebuild, because the table may change size and the old
    // and new rectangles both need redrawing.
    DocInvalFrontRect(document);
    // The size is passed as 0, 0 because a table's page is sized from its record; SelectRebuild
    // uses the arguments for pictures alone.
    const bool rebuilt = SelectRebuild(document, 0, 0) == 0;
    DocInvalFrontRect(document);
    DocPageUpdate(document);
    SelectTemp(document, TempShow::show, nullptr);
    return rebuilt;
}

// Each pass works out the width from the values at the press, not from the previous pass, so the
// rounding to whole cells does not add up along the drag.
class WidthDrag final : public Drag {
public:
    WidthDrag(const Document& document, Point press, int16_t column, int16_t width)
        : press_(press), column_(column), width_(width), scrollCol_(document.view.scrollCol) {}

    void Step(Document& document, const DragSample& sample) override {
        // Scrolling comes first, so that the scrollCol read below already includes this pass's
        // movement.
        DocAutoScroll(document, sample.point, true, sample.ticks);
        SourceObject* table = FloatingTable(document);
        int16_t* width = table ? SelectTableWidth(*table, column_) : nullptr;
        if (!width) return;
        // Columns scrolled since the press count as pointer movement. With fontWidth 8, a width of
        // 10, 3 columns scrolled and the pointer 20 pixels to the right, the result is 10 + 3 + 2
        // = 15. The division truncates toward zero, so less than one cell either way changes
        // nothing.
        const int wanted = std::clamp(width_ + (document.view.scrollCol - scrollCol_) +
                                          (sample.point.x - press_.x) / fontWidth,
                                      1, int{INT16_MAX});
        if (wanted == *width) return;
        const int16_t old = *width;
        *width = static_cast<int16_t>(wanted);
        // A width the table cannot be drawn at is not kept: the record stays as it is shown.
        if (!Rebuild(document)) *width = old;
    }

    void Finish(Document& document, const DragSample& sample) override { Step(document, sample); }

private:
    Point press_;
    int16_t column_;
    int width_;
    int scrollCol_;
};

// Steps through the justifications by horizontal movement, counted from the value at the press.
class JustifyDrag final : public Drag {
public:
    JustifyDrag(Point press, int16_t column, int justification)
        : press_(press), column_(column), justification_(justification) {}

    void Step(Document& document, const DragSample& sample) override {
        SourceObject* table = FloatingTable(document);
        uint8_t* justification = table ? SelectTableJustification(*table, column_) : nullptr;
        if (!justification) return;
        // Every full 16 pixels is one step: 40 pixels to the right adds 2, and 10 pixels adds
        // none. The clamp holds the value at the first or last justification however far the
        // pointer goes.
        const int wanted = std::clamp(justification_ + (sample.point.x - press_.x) / 16,
                                      int{justLeft}, int{justRight});
        if (wanted == *justification) return;
        const uint8_t old = *justification;
        *justification = static_cast<uint8_t>(wanted);
        // A failed redraw puts the old value back, so the record still matches the page on screen.
        if (!Rebuild(document)) *justification = old;
    }

    void Finish(Document& document, const DragSample& sample) override { Step(document, sample); }

private:
    Point press_;
    int16_t column_;
    int justification_;
};

} // namespace

// Returns 2 over the middle half of a column (justification), 1 on the cell at its right boundary
// (width) and 0 elsewhere. `column` is written only when the result is not 0.
int16_t SelectArea(const Document& document, Point localPoint, int16_t& column) {
    const DocState& now = document.now;
    if (!now.floating || now.format != formatTable || !now.object) return 0;
    int16_t col, row;
    if (!DocPosToCell(document, localPoint.x, localPoint.y, col, row, 2)) return 0;
    if (row < now.floatRow || row >= now.floatRow + now.front.height) return 0;
    SourceObject& table = *now.object;
    const int columns = SelectTableColumnCount(table);
    const int mode = preferences.horiRuleMode;
    const int c = col - now.floatCol;
    // With any ruling mode on, the first column starts 2 cells in from the page's left edge.
    int x = mode == rulesNone ? 0 : 2;
    for (int i = 0; i < columns; ++i) {
        const int16_t* width = SelectTableWidth(table, i);
        if (!width) break;
        const int w = *width;
        const int a = RuleFollows(mode, i, columns) ? 1 : 0;
        // Without rules, widths 8 and 10 give cells 2 to 5 for the first column and its boundary
        // at 8; x then becomes 9, so the second has cells 11 to 15 and its boundary at 19. A
        // column of width 1 has an empty middle and can only be caught at its boundary.
        if (x + w / 4 <= c && c < x + 3 * w / 4) {
            column = static_cast<int16_t>(i);
            return 2;
        }
        if (c == x + w + a) {
            column = static_cast<int16_t>(i);
            return 1;
        }
        // Moves past the column, the gap cell and, where a rule follows, 2 more cells: with
        // rulesAll a column of width 8 at x = 2 has its boundary at 11 and the next one starts at
        // 13.
        x += w + 2 * a + 1;
    }
    return 0;
}

// The column is looked up before DocBeginAction, so a press with nothing to drag begins no action;
// a failed begin starts no drag.
DragPtr SelectDragWidth(Document& document, const DragSample& press, int16_t column) {
    SourceObject* table = FloatingTable(document);
    const int16_t* width = table ? SelectTableWidth(*table, column) : nullptr;
    if (!width || DocBeginAction(document)) return nullptr;
    return std::make_unique<WidthDrag>(document, press.point, column, *width);
}

DragPtr SelectChangeJustify(Document& document, const DragSample& press, int16_t column) {
    SourceObject* table = FloatingTable(document);
    const uint8_t* justification = table ? SelectTableJustification(*table, column) : nullptr;
    if (!justification || DocBeginAction(document)) return nullptr;
    return std::make_unique<JustifyDrag>(press.point, column, *justification);
}
