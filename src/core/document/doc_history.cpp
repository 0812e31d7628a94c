#include "document/doc_history.h"

#include "prefs/history_budget.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

namespace {

// What a source object is counted as: its real size is its own business.
constexpr size_t objectBytes = 256;

size_t CellCount(int width, int height) {
    return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
}

// A page whose block holds exactly its cells; a page given back by PageKill keeps its size
// without them.
bool Sound(const Page& page) {
    return page.width >= 0 && page.height >= 0 &&
           page.data.size() == CellCount(page.width, page.height);
}

const uint8_t* RowOf(const Page& page, int row) {
    return page.Cells() + CellCount(page.width, row);
}
uint8_t* RowOf(Page& page, int row) {
    return page.Cells() + CellCount(page.width, row);
}

StateFields FieldsOf(const DocState& state) {
    return {state.floating, state.floatCol, state.floatRow,  state.transparency,
            state.format,   state.used,     state.allocated, state.tool};
}

void SetFields(DocState& state, const StateFields& fields) {
    state.floating = fields.floating;
    state.floatCol = fields.floatCol;
    state.floatRow = fields.floatRow;
    state.transparency = fields.transparency;
    state.format = fields.format;
    state.used = fields.used;
    state.allocated = fields.allocated;
    state.tool = fields.tool;
}

std::unique_ptr<SourceObject> CloneOf(const std::unique_ptr<SourceObject>& object) {
    if (!object) return nullptr;
    std::unique_ptr<SourceObject> copy = object->Clone();
    if (!copy) throw std::bad_alloc();
    return copy;
}

// The cells where `lower` and `upper` differ, in rows `fromRow` to `toRow` of those both have,
// with the held side's content. Most of a page changed is held as the whole page, which a step
// then exchanges without copying. May throw std::bad_alloc.
void Compare(const Page& lower, const Page& upper, int fromRow, int toRow, bool holdLower,
             PageChange& change) {
    change = PageChange{};
    const Page& held = holdLower ? lower : upper;
    if (lower.width != upper.width || !Sound(lower) || !Sound(upper)) {
        if (lower.width == upper.width && lower.height == upper.height && lower.data == upper.data)
            return;
        change.kind = PageChange::whole;
        change.page = held;
        return;
    }
    const int width = lower.width;
    const int common = std::min(lower.height, upper.height);
    size_t changed = 0;
    for (int row = std::max(fromRow, 0); row < std::min(toRow, common); ++row) {
        const uint8_t* a = RowOf(lower, row);
        const uint8_t* b = RowOf(upper, row);
        if (std::memcmp(a, b, static_cast<size_t>(width)) == 0) continue;
        int first = 0, last = width - 1;
        while (a[first] == b[first]) ++first;
        while (a[last] == b[last]) --last;
        change.runs.push_back({static_cast<int16_t>(row), static_cast<int16_t>(first),
                               static_cast<int16_t>(last - first + 1)});
        changed += static_cast<size_t>(last - first + 1);
    }
    if (change.runs.empty() && lower.height == upper.height) return;
    const size_t tailCells = CellCount(width, held.height - common);
    if ((changed + tailCells) * 2 > held.data.size()) {
        change.runs.clear();
        change.kind = PageChange::whole;
        change.page = held;
        return;
    }
    change.kind = PageChange::cells;
    change.width = static_cast<int16_t>(width);
    change.heights[0] = lower.height;
    change.heights[1] = upper.height;
    change.bytes.resize(changed);
    uint8_t* into = change.bytes.data();
    for (const CellRun& run : change.runs) {
        std::memcpy(into, RowOf(held, run.row) + run.col, static_cast<size_t>(run.count));
        into += run.count;
    }
    if (tailCells) change.tail.assign(RowOf(held, common), RowOf(held, common) + tailCells);
}

// Exchanges the held side of a change with a page that shows the other side. Planned first,
// which takes all the memory it needs (and may throw), then carried out, which cannot fail.
struct SwapPlan {
    std::vector<uint8_t> tail;
};

bool PlanSwap(const PageChange& change, Page& page, int held, SwapPlan& plan) {
    if (change.kind != PageChange::cells) return true;
    const int shown = change.heights[1 - held], into = change.heights[held];
    if (page.width != change.width || page.height != shown || !Sound(page)) return false;
    if (into > shown)
        page.data.reserve(CellCount(page.width, into));
    else if (into < shown)
        plan.tail.assign(RowOf(page, into),
                         RowOf(page, into) + CellCount(page.width, shown - into));
    return true;
}

void CommitSwap(PageChange& change, Page& page, int held, SwapPlan& plan) {
    if (change.kind == PageChange::whole) {
        std::swap(page, change.page);
        return;
    }
    if (change.kind != PageChange::cells) return;
    uint8_t* bytes = change.bytes.data();
    for (const CellRun& run : change.runs) {
        uint8_t* cells = RowOf(page, run.row) + run.col;
        std::swap_ranges(cells, cells + run.count, bytes);
        bytes += run.count;
    }
    const int shown = change.heights[1 - held], into = change.heights[held];
    if (into > shown) {
        page.data.resize(CellCount(page.width, into));
        std::copy(change.tail.begin(), change.tail.end(), RowOf(page, shown));
        std::vector<uint8_t>().swap(change.tail);
    } else if (into < shown) {
        change.tail.swap(plan.tail);
        page.data.resize(CellCount(page.width, into));
    }
    page.height = static_cast<int16_t>(into);
}

// Gives a page showing the held side of a change the other side's cells, from `from`.
struct CopyPlan {
    Page page;
};

bool PlanCopy(const PageChange& change, Page& page, const Page& from, int held, CopyPlan& plan) {
    if (change.kind == PageChange::whole) {
        plan.page = from;
        return true;
    }
    if (change.kind != PageChange::cells) return true;
    const int shown = change.heights[held], into = change.heights[1 - held];
    if (page.width != change.width || page.height != shown || !Sound(page) ||
        from.width != change.width || from.height != into || !Sound(from))
        return false;
    if (into > shown) page.data.reserve(CellCount(page.width, into));
    return true;
}

void CommitCopy(const PageChange& change, Page& page, const Page& from, int held, CopyPlan& plan) {
    if (change.kind == PageChange::whole) {
        page = std::move(plan.page);
        return;
    }
    if (change.kind != PageChange::cells) return;
    for (const CellRun& run : change.runs)
        std::memcpy(RowOf(page, run.row) + run.col, RowOf(from, run.row) + run.col,
                    static_cast<size_t>(run.count));
    const int shown = change.heights[held], into = change.heights[1 - held];
    page.data.resize(CellCount(page.width, into));
    if (into > shown)
        std::memcpy(RowOf(page, shown), RowOf(from, shown), CellCount(page.width, into - shown));
    page.height = static_cast<int16_t>(into);
}

// Makes a change hold its other side, from `from`, instead of the side it holds.
struct HoldPlan {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> tail;
    Page page;
};

bool PlanHold(const PageChange& change, const Page& from, int held, HoldPlan& plan) {
    if (change.kind == PageChange::whole) {
        plan.page = from;
        return true;
    }
    if (change.kind != PageChange::cells) return true;
    const int into = change.heights[1 - held];
    const int common = std::min(change.heights[0], change.heights[1]);
    if (from.width != change.width || from.height != into || !Sound(from)) return false;
    plan.bytes.resize(change.bytes.size());
    uint8_t* bytes = plan.bytes.data();
    for (const CellRun& run : change.runs) {
        std::memcpy(bytes, RowOf(from, run.row) + run.col, static_cast<size_t>(run.count));
        bytes += run.count;
    }
    if (into > common)
        plan.tail.assign(RowOf(from, common),
                         RowOf(from, common) + CellCount(from.width, into - common));
    return true;
}

void CommitHold(PageChange& change, HoldPlan& plan) {
    if (change.kind == PageChange::whole) {
        std::swap(change.page, plan.page);
    } else if (change.kind == PageChange::cells) {
        change.bytes.swap(plan.bytes);
        change.tail.swap(plan.tail);
    }
}

// Grows `cells` (empty while `any` is false) to take in the cell rectangle given.
void Include(Rect& cells, bool& any, int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom) return;
    if (!any) {
        cells = Rect{left, top, right, bottom};
        any = true;
        return;
    }
    cells.left = std::min(cells.left, left);
    cells.top = std::min(cells.top, top);
    cells.right = std::max(cells.right, right);
    cells.bottom = std::max(cells.bottom, bottom);
}

// The cells a page change touches, on a page that shows either side.
void Touched(const PageChange& change, const Page& shown, Rect& cells, bool& any) {
    switch (change.kind) {
    case PageChange::unchanged:
        return;
    case PageChange::whole:
        Include(cells, any, 0, 0, std::max(shown.width, change.page.width),
                std::max(shown.height, change.page.height));
        return;
    case PageChange::cells:
        for (const CellRun& run : change.runs)
            Include(cells, any, run.col, run.row, run.col + run.count, run.row + 1);
        Include(cells, any, 0, std::min(change.heights[0], change.heights[1]), change.width,
                std::max(change.heights[0], change.heights[1]));
        return;
    }
}

// The floating page's cells, when one floats.
void TouchedFront(const DocState& state, Rect& cells, bool& any) {
    if (!state.floating) return;
    Include(cells, any, state.floatCol, state.floatRow, state.floatCol + state.front.width,
            state.floatRow + state.front.height);
}

} // namespace

size_t HistoryStep::Bytes() const {
    auto page = [](const PageChange& change) {
        return change.runs.capacity() * sizeof(CellRun) + change.bytes.capacity() +
               change.tail.capacity() + change.page.data.capacity();
    };
    return sizeof(HistoryStep) + page(back) + page(front) + handle.capacity() +
           (object ? objectBytes : 0);
}

void DocHistory::NoteRows(int fromRow, int toRow) {
    if (fromRow >= toRow) return;
    if (open_ == Open::no) {
        // The drawing changed without the history hearing of it first: what it was is gone,
        // and a history that no longer joins up is worse than none.
        Lost();
        return;
    }
    if (noteFrom_ >= noteTo_) {
        noteFrom_ = fromRow;
        noteTo_ = toRow;
    } else {
        noteFrom_ = std::min(noteFrom_, fromRow);
        noteTo_ = std::max(noteTo_, toRow);
    }
}

void DocHistory::NoteAll() {
    noteFrom_ = 0;
    noteTo_ = INT_MAX;
}

void DocHistory::BlockMoved(const Document& document) {
    if (open_ == Open::no) return;
    backBlock_ = document.now.back.data.data();
    backSize_ = document.now.back.data.size();
}

void DocHistory::Begin(Document& document, Open open) {
    open_ = open;
    noteFrom_ = noteTo_ = 0;
    backBlock_ = document.now.back.data.data();
    backSize_ = document.now.back.data.size();
    scrollCol_ = document.view.scrollCol;
    scrollRow_ = document.view.scrollRow;
}

void DocHistory::TruncateAhead() {
    while (steps_.size() > cursor_) {
        bytes_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
    if (lastAt_ > static_cast<long>(cursor_)) lastAt_ = -1;
}

bool DocHistory::KeepFarSide(Document& document) {
    // Only the step between the cursor and `last` may hold the cursor's side, and only while
    // `last` holds the other: once it does no longer, the step must hold that side itself.
    if (lastAt_ < 0 || static_cast<size_t>(lastAt_) + 1 != cursor_) return true;
    HistoryStep& step = steps_[cursor_ - 1];
    if (step.holdsLower) return true;
    const DocState& from = document.last;
    const size_t before = step.Bytes();
    HoldPlan back, front;
    std::vector<uint8_t> handle;
    std::unique_ptr<SourceObject> object;
    try {
        if (!PlanHold(step.back, from.back, 1, back) || !PlanHold(step.front, from.front, 1, front))
            return false;
        if (step.handleHeld) handle = from.handle;
        object = CloneOf(from.object);
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        return false;
    }
    CommitHold(step.back, back);
    CommitHold(step.front, front);
    if (step.handleHeld) step.handle.swap(handle);
    step.object = std::move(object);
    step.fields = FieldsOf(from);
    step.holdsLower = true;
    bytes_ = bytes_ - before + step.Bytes();
    return true;
}

void DocHistory::BeforeAction(Document& document) {
    Settle(document);
    if (!KeepFarSide(document)) Lost();
}

void DocHistory::ActionTaken(Document& document) {
    TruncateAhead();
    lastAt_ = static_cast<long>(cursor_);
    ++cursor_;
    Begin(document, Open::sinceAction);
}

void DocHistory::BeforeFloatingChange(Document& document) {
    if (open_ != Open::no) return;
    if (!KeepFarSide(document)) {
        Lost();
        return;
    }
    // `last` is not the state before this change: the history keeps its own copy of it.
    if (DocStateCopy(document.now, reference_)) {
        Lost();
        return;
    }
    TruncateAhead();
    ++cursor_;
    Begin(document, Open::sinceChange);
}

void DocHistory::BeforeUndo(Document& document) {
    Settle(document);
}

void DocHistory::AfterUndo(Document& document) {
    const long at = static_cast<long>(cursor_);
    if (lastAt_ == at) return;
    if (lastAt_ >= 0 && (lastAt_ + 1 == at || lastAt_ == at + 1)) {
        // The exchange moved the cursor to the neighbour `last` held, and `last` to where it was.
        cursor_ = static_cast<size_t>(lastAt_);
        lastAt_ = at;
        return;
    }
    // The state Undo brought back is none the history knows: it becomes the next step, measured
    // against the state left, which `last` now holds.
    TruncateAhead();
    lastAt_ = static_cast<long>(cursor_);
    ++cursor_;
    Begin(document, Open::sinceAction);
    NoteAll();
}

void DocHistory::Settle(Document& document) {
    if (open_ == Open::no) return;
    const DocState& lower = open_ == Open::sinceAction ? document.last : reference_;
    const DocState& upper = document.now;
    if (upper.back.data.data() != backBlock_ || upper.back.data.size() != backSize_) NoteAll();
    HistoryStep step;
    try {
        step.fields = FieldsOf(lower);
        Compare(lower.back, upper.back, noteFrom_, noteTo_, true, step.back);
        Compare(lower.front, upper.front, 0, INT_MAX, true, step.front);
        step.handleHeld = lower.handle != upper.handle;
        if (step.handleHeld) step.handle = lower.handle;
        step.object = CloneOf(lower.object);
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        Lost();
        return;
    }
    step.scrollCol[0] = scrollCol_;
    step.scrollRow[0] = scrollRow_;
    step.scrollCol[1] = document.view.scrollCol;
    step.scrollRow[1] = document.view.scrollRow;
    open_ = Open::no;
    DocStateKill(reference_);

    const bool same = step.fields == FieldsOf(upper) && step.back.kind == PageChange::unchanged &&
                      step.front.kind == PageChange::unchanged && !step.handleHeld &&
                      !lower.object && !upper.object;
    if (same) {
        // Nothing changed: the state is the one before (and `last`, if it held that, still does).
        --cursor_;
        return;
    }
    bytes_ += step.Bytes();
    try {
        steps_.push_back(std::move(step));
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        Lost();
        return;
    }
    Trim();
}

void DocHistory::Trim() {
    while (bytes_ > historyBudget && !steps_.empty()) {
        if (cursor_ > 0) {
            bytes_ -= steps_.front().Bytes();
            steps_.pop_front();
            --cursor_;
            lastAt_ = lastAt_ > 0 ? lastAt_ - 1 : -1;
        } else {
            bytes_ -= steps_.back().Bytes();
            steps_.pop_back();
            if (lastAt_ > static_cast<long>(steps_.size())) lastAt_ = -1;
        }
    }
}

void DocHistory::Clear() {
    steps_.clear();
    cursor_ = 0;
    lastAt_ = -1;
    open_ = Open::no;
    DocStateKill(reference_);
    bytes_ = 0;
}

void DocHistory::Lost() {
    Clear();
}

bool DocHistory::Swap(Document& document, HistoryStep& step) {
    DocState& now = document.now;
    const int held = step.holdsLower ? 0 : 1;
    const size_t before = step.Bytes();
    SwapPlan back, front;
    try {
        if (!PlanSwap(step.back, now.back, held, back) ||
            !PlanSwap(step.front, now.front, held, front))
            return false;
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        return false;
    }
    CommitSwap(step.back, now.back, held, back);
    CommitSwap(step.front, now.front, held, front);
    const StateFields shown = FieldsOf(now);
    SetFields(now, step.fields);
    step.fields = shown;
    if (step.handleHeld) now.handle.swap(step.handle);
    std::swap(now.object, step.object);
    step.holdsLower = !step.holdsLower;
    bytes_ = bytes_ - before + step.Bytes();
    return true;
}

bool DocHistory::CopyIn(Document& document, HistoryStep& step, const DocState& from) {
    DocState& now = document.now;
    const int held = step.holdsLower ? 0 : 1;
    CopyPlan back, front;
    std::vector<uint8_t> handle;
    std::unique_ptr<SourceObject> object;
    try {
        if (!PlanCopy(step.back, now.back, from.back, held, back) ||
            !PlanCopy(step.front, now.front, from.front, held, front))
            return false;
        if (step.handleHeld) handle = from.handle;
        object = CloneOf(from.object);
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        return false;
    }
    CommitCopy(step.back, now.back, from.back, held, back);
    CommitCopy(step.front, now.front, from.front, held, front);
    SetFields(now, FieldsOf(from));
    if (step.handleHeld) now.handle.swap(handle);
    now.object = std::move(object);
    return true;
}

bool DocHistory::Step(Document& document, int direction, StepShown& shown) {
    Settle(document);
    if (direction < 0 ? !CanStepBack() : !CanStepForward()) return false;
    const long at = static_cast<long>(cursor_);
    const long to = at + (direction < 0 ? -1 : 1);
    HistoryStep& step = steps_[static_cast<size_t>(std::min(at, to))];
    // The side of the step that is the state being left: 0 the earlier one.
    const int leaving = at < to ? 0 : 1;
    step.scrollCol[leaving] = document.view.scrollCol;
    step.scrollRow[leaving] = document.view.scrollRow;

    bool done = true;
    if (lastAt_ == to) {
        // `last` is the state stepped to: the exchange is Undo's.
        std::swap(document.now, document.last);
    } else if (lastAt_ == at) {
        // `last` is the state being left, except for what changed without an action.
        SetFields(document.last, FieldsOf(document.now));
        done = Swap(document, step);
    } else if (lastAt_ == at - (to - at)) {
        // `last` is the state beyond the one being left. Exchanged, `now` shows it and `last`
        // the state being left; the step between them brings `now` back to that, then this step
        // on to the next.
        std::swap(document.now, document.last);
        HistoryStep& between = steps_[static_cast<size_t>(std::min(at, lastAt_))];
        const bool holdsLeft = between.holdsLower == (at < lastAt_);
        done = holdsLeft ? Swap(document, between) : CopyIn(document, between, document.last);
        if (done) {
            SetFields(document.now, FieldsOf(document.last));
            done = Swap(document, step);
        }
        if (!done) std::swap(document.now, document.last);
    } else {
        if (DocStateCopy(document.now, document.last)) return false;
        done = Swap(document, step);
    }
    if (!done) {
        Lost();
        return false;
    }
    lastAt_ = at;
    cursor_ = static_cast<size_t>(to);
    document.windowDirty = true;

    // `last` is the state left, whatever way the step took.
    shown = StepShown{};
    Touched(step.back, document.now.back, shown.cells, shown.cellsChanged);
    if (step.front.kind != PageChange::unchanged ||
        !(FieldsOf(document.last) == FieldsOf(document.now))) {
        TouchedFront(document.now, shown.cells, shown.cellsChanged);
        TouchedFront(document.last, shown.cells, shown.cellsChanged);
    }
    shown.scrollCol = step.scrollCol[1 - leaving];
    shown.scrollRow = step.scrollRow[1 - leaving];
    return true;
}

void DocHistoryNoteRows(Document& document, int fromRow, int toRow) {
    if (document.history) document.history->NoteRows(fromRow, toRow);
}

void DocHistoryBeforeFloatingChange(Document& document) {
    if (document.history) document.history->BeforeFloatingChange(document);
}
