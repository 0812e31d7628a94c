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
// states and holds the content of one of them (its "held side") where the two differ; the other
// side is whatever the document's `now` shows when the step is applied. Applying a step swaps
// the held content with the page's, so afterwards the step holds the side just left: a page
// copy is made only when a whole page changed, never when one cell did.
//
// Each step holds the side away from the cursor, except the one between the cursor and the
// state `last` holds (when that is a neighbour), which may hold either: its other side is in
// `last` then. `last` never changes outside the snapshot, Undo and the steps, so it is the
// reference every other change of `now` is measured against.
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
        whole,     // a page of another width, or most of it changed: the held side's page
    };
    Kind kind = unchanged;
    int16_t width = 0;           // cells: the width both sides share
    int16_t heights[2] = {0, 0}; // cells: each side's height, the lower state's first
    std::vector<CellRun> runs;   // cells: in rows both sides have, row by row
    std::vector<uint8_t> bytes;  // cells: the held side's cells of the runs, in their order
    std::vector<uint8_t> tail;   // cells: the held side's rows below the other side's last
    Page page;                   // whole: the held side's page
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

// What lies between two neighbouring states, with the held side's content.
struct HistoryStep {
    bool holdsLower = true; // the held side is the earlier state
    StateFields fields;     // the held side's
    PageChange back;
    PageChange front;
    bool handleHeld = false;     // the sides' source blocks differ: `handle` is the held side's
    std::vector<uint8_t> handle; //
    std::unique_ptr<SourceObject> object; // the held side's source object, if it has one
    // Where the view stood with each side, the earlier state first.
    int16_t scrollCol[2] = {0, 0};
    int16_t scrollRow[2] = {0, 0};

    size_t Bytes() const;
};

// What a step changed on the screen, for showing it.
struct StepShown {
    bool cellsChanged = false; // `cells` holds the back page's cells that changed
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
    size_t Cursor() const { return cursor_; }

    // Rows of the back page that were, or are about to be, written.
    void NoteRows(int fromRow, int toRow);
    // The back page's block moved, its rows kept (the page grew).
    void BlockMoved(const Document& document);
    // DocBeginAction, around its snapshot: before it, and after it succeeded.
    void BeforeAction(Document& document);
    void ActionTaken(Document& document);
    // The floating page is about to be put down, dropped or rebuilt.
    void BeforeFloatingChange(Document& document);
    // DocumentUndo, around its exchange of `now` and `last`.
    void BeforeUndo(Document& document);
    void AfterUndo(Document& document);
    // Makes `now` the state one step back (-1) or forward (+1); `last` becomes the state the
    // user was in, so that Undo returns there. False when there is nothing to step to, or when
    // memory ran out (reported; the document then shows a state of its history, which is
    // given up).
    bool Step(Document& document, int direction, StepShown& shown);
    // Records the change being made, if one is open; nothing else changes.
    void Settle(Document& document);
    void Clear();

private:
    enum class Open {
        no,          // now is T[cursor]
        sinceAction, // now is being changed since the snapshot: `last` is T[cursor - 1]
        sinceChange, // the floating page was changed outside an action: `reference_` is before
    };

    void NoteAll();
    void Begin(Document& document, Open open);
    void TruncateAhead();
    bool KeepFarSide(Document& document);
    void Trim();
    void Lost();
    bool Swap(Document& document, HistoryStep& step);
    bool CopyIn(Document& document, HistoryStep& step, const DocState& from);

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
    size_t bytes_ = 0;
};

// The hooks of the code that changes a document.
void DocHistoryNoteRows(Document& document, int fromRow, int toRow);
void DocHistoryBeforeFloatingChange(Document& document);
