#pragma once

#include "base/error.h"
#include "base/geometry.h"
#include "document/document.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// The history of a document: every state it went through, one step apart, so that the user can
// walk back and forward through them. It lives beside the one-level Undo of `now` and `last`,
// which keeps working as it always has.
//
// The states are T[0] .. T[n]; the document shows T[cursor]. A step joins two neighbouring
// states: it knows where they differ (the rows' runs of changed cells, extra rows, or a page
// replaced whole) and holds the content of the side away from the cursor there, so that
// applying it moves `now` one state along. A page is copied only when a whole page changed,
// never when one cell did.
//
// `last` always holds a state of its own, the one before the latest action or step. When that
// is a neighbour of the cursor, the step between them holds nothing: both its sides are in `now`
// and `last`, which is what makes Undo, and stepping to and fro, cost no copy at all. `last`
// changes only through the snapshot, Undo and the steps, so it is also the reference every
// other change of `now` is measured against.
//
// Where the cells of the drawing changed is told, not searched for: whatever writes the back
// page notes its rows (DocHistoryNoteRows). The floating page and the rest of the state are
// compared whole.

// The cells of one row where the two sides of a step differ.
struct CellRun {
    int16_t row;
    int16_t col;
    int16_t count;
};

// How a page differs between the two sides of a step.
struct PageChange {
    enum Kind : uint8_t {
        unchanged, // the same on both sides
        cells,     // the same width on both sides: the cells that differ, and the extra rows
        whole,     // a page of another width, or most of it changed: replaced whole
    };
    Kind kind = unchanged;
    int16_t width = 0;           // cells: the width both sides share
    int16_t heights[2] = {0, 0}; // cells: each side's height, the earlier state's first
    std::vector<CellRun> runs;   // cells: in rows both sides have, row by row
    // What the step holds of its far side, unless it holds nothing:
    std::vector<uint8_t> bytes; // cells: the cells of the runs, in their order
    std::vector<uint8_t> tail;  // cells: the rows below the other side's last
    Page page;                  // whole: the page
};

// The fields of a state that are neither pages nor source data.
struct StateFields {
    int16_t floating = 0;
    int16_t floatCol = 0;
    int16_t floatRow = 0;
    uint8_t transparency = opaque;
    int16_t format = formatNone;
    uint32_t used = 0;
    uint32_t allocated = 0;
    int16_t tool = 0;
    bool operator==(const StateFields&) const = default;
};
StateFields FieldsOf(const DocState& state);
void SetFields(DocState& state, const StateFields& fields);

// What lies between two neighbouring states.
struct HistoryStep {
    // Holds nothing (its sides are in `now` and `last`), or the earlier or the later side.
    bool holds = false;
    bool holdsLower = false;
    PageChange back;
    PageChange front;
    bool handleDiffers = false;
    // The held side's fields, source block (when the sides' differ) and source object.
    StateFields fields;
    std::vector<uint8_t> handle;
    std::unique_ptr<SourceObject> object;
    // Where the view stood with each side, the earlier state first.
    int16_t scrollCol[2] = {0, 0};
    int16_t scrollRow[2] = {0, 0};

    size_t Bytes() const;
};

// What a step changed on the screen, for showing it.
struct StepShown {
    bool cellsChanged = false; // `cells` holds the cells that changed
    Rect cells;                // cell rectangle (right and bottom exclusive)
    int16_t scrollCol = 0;     // where the view stood when the state was left
    int16_t scrollRow = 0;
};

class DocHistory {
public:
    bool CanStepBack() const { return cursor_ > 0; }
    bool CanStepForward() const { return open_ == Open::no && cursor_ < steps_.size(); }
    // What the steps hold, in bytes.
    size_t Bytes() const { return bytes_; }
    size_t Steps() const { return steps_.size(); }

    // Rows of the back page that were, or are about to be, written.
    void NoteRows(int fromRow, int toRow);
    // The back page's block moved, its rows kept (the page grew).
    void BlockMoved(const Document& document);
    // DocBeginAction, around its snapshot: before it, and after it succeeded.
    void BeforeAction(Document& document);
    void ActionTaken(Document& document);
    // The floating page is about to be put down, dropped or rebuilt, or a page lifted.
    void BeforeFloatingChange(Document& document);
    // DocumentUndo, around its exchange of `now` and `last`.
    void BeforeUndo(Document& document);
    void AfterUndo(Document& document);
    // Makes `now` the state one step back (-1) or forward (+1); `last` becomes the state the
    // user was in, so that Undo returns there. False when there is nothing to step to, or when
    // memory ran out (reported; the document then shows the state the user was in, and the
    // history is given up).
    bool Step(Document& document, int direction, StepShown& shown);
    // Records the change being made, if one is open; nothing else changes.
    void Settle(Document& document);
    void Clear();

private:
    enum class Open {
        no,          // now is T[cursor]
        sinceAction, // now is being changed since the snapshot: `last` is T[cursor - 1]
        sinceChange, // a floating page was changed outside an action: `reference_` is before
    };

    void NoteAll();
    void Begin(Document& document, Open open);
    void TruncateAhead();
    bool KeepFarSide(Document& document);
    void Trim();
    bool Move(Document& document, HistoryStep& step, long to);
    bool MoveOverTwo(Document& document, HistoryStep& between, HistoryStep& step, long to);
    void GiveUp(DocState& now, HistoryStep& step, int held);

    std::deque<HistoryStep> steps_;
    size_t cursor_ = 0;
    // The state `last` holds, by its index; -1 when it is none of them.
    long lastAt_ = -1;
    Open open_ = Open::no;
    DocState reference_;
    // Back rows written since the open change began.
    int noteFrom_ = 0;
    int noteTo_ = 0;
    // The back page's block when the open change began: another one means it was replaced.
    const uint8_t* backBlock_ = nullptr;
    size_t backSize_ = 0;
    // Where the view stood when the open change began.
    int16_t scrollCol_ = 0;
    int16_t scrollRow_ = 0;
    // A page's block that a step put out of `now`, kept for the next page a step must copy:
    // memory already mapped is copied into several times faster.
    std::vector<uint8_t> spare_;
    size_t bytes_ = 0;
};

// The hooks of the code that changes a document.
void DocHistoryNoteRows(Document& document, int fromRow, int toRow);
void DocHistoryBeforeFloatingChange(Document& document);
