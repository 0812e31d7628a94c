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

std::unique_ptr<SourceObject> CloneOf(const std::unique_ptr<SourceObject>& object) {
    if (!object) return nullptr;
    std::unique_ptr<SourceObject> copy = object->Clone();
    if (!copy) throw std::bad_alloc();
    return copy;
}

// Frees a block whole, not just its contents.
template <typename T> void Release(std::vector<T>& block) {
    std::vector<T>().swap(block);
}

// Where `lower` and `upper` differ, in rows `fromRow` to `toRow` of those both have. Most of a
// page changed counts as the page replaced, which a step exchanges without copying it.
void Compare(const Page& lower, const Page& upper, int fromRow, int toRow, PageChange& change) {
    change = PageChange{};
    if (lower.width != upper.width || !Sound(lower) || !Sound(upper)) {
        if (lower.width == upper.width && lower.height == upper.height && lower.data == upper.data)
            return;
        change.kind = PageChange::whole;
        return;
    }
    const int width = lower.width;
    const int common = std::min(lower.height, upper.height);
    const int taller = std::max(lower.height, upper.height);
    // When the rows only one side has, or they and the changed cells, are more than half the
    // page, it counts as replaced, whatever the other rows hold.
    const size_t half = CellCount(width, taller) / 2, extra = CellCount(width, taller - common);
    if (extra > half) {
        change.kind = PageChange::whole;
        return;
    }
    const size_t most = half - extra;
    size_t changed = 0;
    // A page without columns has rows without cells, and no block to compare.
    const int rows = width > 0 ? std::min(toRow, common) : 0;
    for (int row = std::max(fromRow, 0); row < rows; ++row) {
        const uint8_t* a = RowOf(lower, row);
        const uint8_t* b = RowOf(upper, row);
        if (std::memcmp(a, b, static_cast<size_t>(width)) == 0) continue;
        int first = 0, last = width - 1;
        while (a[first] == b[first]) ++first;
        while (a[last] == b[last]) --last;
        change.runs.push_back({static_cast<int16_t>(row), static_cast<int16_t>(first),
                               static_cast<int16_t>(last - first + 1)});
        changed += static_cast<size_t>(last - first + 1);
        if (changed > most) break;
    }
    if (change.runs.empty() && lower.height == upper.height) return;
    if (changed > most) {
        Release(change.runs);
        change.kind = PageChange::whole;
        return;
    }
    change.kind = PageChange::cells;
    change.width = static_cast<int16_t>(width);
    change.heights[0] = lower.height;
    change.heights[1] = upper.height;
}

// The spare block, if it can take `size` bytes: copying into it touches no fresh memory.
std::vector<uint8_t> SpareFor(std::vector<uint8_t>& spare, size_t size) {
    std::vector<uint8_t> block;
    if (size > 0 && spare.capacity() >= size && size >= spare.capacity() / 2) block.swap(spare);
    return block;
}

// A copy of `from`, in the spare block when it is large enough.
Page CopyOf(const Page& from, std::vector<uint8_t>& spare) {
    Page copy;
    copy.width = from.width;
    copy.height = from.height;
    copy.data = SpareFor(spare, from.data.size());
    copy.data.assign(from.data.begin(), from.data.end());
    return copy;
}

// Each change of a page below goes in two parts: the plan takes all the memory it needs (and
// may throw std::bad_alloc, or find the page not as the change expects and answer false),
// then the commit carries it out and cannot fail.

// A change comes to hold the content of side `side`, from `from`, which shows that side; with
// `take` a replaced page is moved out of `from` rather than copied.
struct FillPlan {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> tail;
    Page page;
};

bool PlanFill(const PageChange& change, const Page& from, int side, bool take,
              std::vector<uint8_t>& spare, FillPlan& plan) {
    if (change.kind == PageChange::whole) {
        if (!take) plan.page = CopyOf(from, spare);
        return true;
    }
    if (change.kind != PageChange::cells) return true;
    if (from.width != change.width || from.height != change.heights[side] || !Sound(from))
        return false;
    size_t count = 0;
    for (const CellRun& run : change.runs) count += static_cast<size_t>(run.count);
    plan.bytes.resize(count);
    uint8_t* bytes = plan.bytes.data();
    for (const CellRun& run : change.runs) {
        std::memcpy(bytes, RowOf(from, run.row) + run.col, static_cast<size_t>(run.count));
        bytes += run.count;
    }
    const int common = std::min(change.heights[0], change.heights[1]);
    if (from.height > common)
        plan.tail.assign(RowOf(from, common),
                         RowOf(from, common) + CellCount(from.width, from.height - common));
    return true;
}

void CommitFill(PageChange& change, Page& from, bool take, FillPlan& plan) {
    if (change.kind == PageChange::whole) {
        change.page = take ? std::move(from) : std::move(plan.page);
        if (take) from = Page{};
    } else if (change.kind == PageChange::cells) {
        change.bytes.swap(plan.bytes);
        change.tail.swap(plan.tail);
    }
}

// A page showing side `at` of a change comes to show side `to`, from `from`, which shows it.
struct RestorePlan {
    Page page;
};

bool PlanRestore(const PageChange& change, Page& page, int at, const Page& from, int to,
                 std::vector<uint8_t>& spare, RestorePlan& plan) {
    if (change.kind == PageChange::whole) {
        plan.page = CopyOf(from, spare);
        return true;
    }
    if (change.kind != PageChange::cells) return true;
    if (page.width != change.width || page.height != change.heights[at] || !Sound(page) ||
        from.width != change.width || from.height != change.heights[to] || !Sound(from))
        return false;
    page.data.reserve(CellCount(page.width, std::max(page.height, from.height)));
    return true;
}

void CommitRestore(const PageChange& change, Page& page, const Page& from, RestorePlan& plan) {
    if (change.kind == PageChange::whole) {
        page = std::move(plan.page);
        return;
    }
    if (change.kind != PageChange::cells) return;
    for (const CellRun& run : change.runs)
        std::memcpy(RowOf(page, run.row) + run.col, RowOf(from, run.row) + run.col,
                    static_cast<size_t>(run.count));
    const int shown = page.height;
    page.data.resize(from.data.size());
    if (from.height > shown && page.width > 0)
        std::memcpy(RowOf(page, shown), RowOf(from, shown),
                    CellCount(page.width, from.height - shown));
    page.height = from.height;
}

// A page showing side `at` of a change comes to show the side the change holds, whose content
// moves into the page; a page it replaces becomes the spare block, when that is larger.
bool PlanApply(const PageChange& change, Page& page, int width, int height, int held) {
    if (change.kind != PageChange::cells) return true;
    if (width != change.width || height != change.heights[1 - held]) return false;
    page.data.reserve(CellCount(width, std::max<int>(height, change.heights[held])));
    return true;
}

void CommitApply(PageChange& change, Page& page, int held, std::vector<uint8_t>& spare) {
    if (change.kind == PageChange::whole) {
        std::swap(page, change.page);
        if (change.page.data.capacity() > spare.capacity()) spare.swap(change.page.data);
        change.page = Page{};
        return;
    }
    if (change.kind != PageChange::cells) return;
    const uint8_t* bytes = change.bytes.data();
    for (const CellRun& run : change.runs) {
        std::memcpy(RowOf(page, run.row) + run.col, bytes, static_cast<size_t>(run.count));
        bytes += run.count;
    }
    const int shown = page.height, into = change.heights[held];
    page.data.resize(CellCount(page.width, into));
    if (into > shown) std::copy(change.tail.begin(), change.tail.end(), RowOf(page, shown));
    page.height = static_cast<int16_t>(into);
    Release(change.bytes);
    Release(change.tail);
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

// The cells a page change touches, given the pages of its two sides.
void Touched(const PageChange& change, const Page& one, const Page& other, Rect& cells, bool& any) {
    switch (change.kind) {
    case PageChange::unchanged:
        return;
    case PageChange::whole:
        Include(cells, any, 0, 0, std::max(one.width, other.width),
                std::max(one.height, other.height));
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
        Clear();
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
    // The step between the cursor and `last` behind it holds nothing. Once `last` no longer
    // holds that state (the snapshot or a change outside one is about to replace it), the step
    // must hold it itself.
    if (lastAt_ < 0 || static_cast<size_t>(lastAt_) + 1 != cursor_) return true;
    HistoryStep& step = steps_[cursor_ - 1];
    if (step.holds) return true;
    DocState& from = document.last;
    const size_t before = step.Bytes() + spare_.capacity();
    FillPlan back, front;
    std::vector<uint8_t> handle;
    std::unique_ptr<SourceObject> object;
    try {
        if (!PlanFill(step.back, from.back, 0, false, spare_, back) ||
            !PlanFill(step.front, from.front, 0, false, spare_, front))
            return false;
        if (step.handleDiffers) handle = from.handle;
        object = CloneOf(from.object);
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        return false;
    }
    CommitFill(step.back, from.back, false, back);
    CommitFill(step.front, from.front, false, front);
    step.fields = FieldsOf(from);
    step.handle.swap(handle);
    step.object = std::move(object);
    step.holds = true;
    step.holdsLower = true;
    bytes_ = bytes_ - before + step.Bytes() + spare_.capacity();
    return true;
}

void DocHistory::BeforeAction(Document& document) {
    Settle(document);
    if (!KeepFarSide(document)) Clear();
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
        Clear();
        return;
    }
    if (lastAt_ == static_cast<long>(cursor_)) {
        // `last` is the state being left but for fields changed since: it serves as the state
        // before this change as the snapshot would.
        SetFields(document.last, FieldsOf(document.now));
        TruncateAhead();
        ++cursor_;
        Begin(document, Open::sinceAction);
        return;
    }
    // `last` is not the state before this change: the history keeps its own copy of it.
    if (DocStateCopy(document.now, reference_)) {
        Clear();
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
    DocState& lower = open_ == Open::sinceAction ? document.last : reference_;
    const DocState& upper = document.now;
    if (upper.back.data.data() != backBlock_ || upper.back.data.size() != backSize_) NoteAll();
    HistoryStep step;
    try {
        Compare(lower.back, upper.back, noteFrom_, noteTo_, step.back);
        Compare(lower.front, upper.front, 0, INT_MAX, step.front);
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        Clear();
        return;
    }
    step.handleDiffers = lower.handle != upper.handle;
    step.scrollCol[0] = scrollCol_;
    step.scrollRow[0] = scrollRow_;
    step.scrollCol[1] = document.view.scrollCol;
    step.scrollRow[1] = document.view.scrollRow;
    const bool same = FieldsOf(lower) == FieldsOf(upper) &&
                      step.back.kind == PageChange::unchanged &&
                      step.front.kind == PageChange::unchanged && !step.handleDiffers &&
                      !lower.object && !upper.object;
    if (same) {
        // Nothing changed: the state is the one before (and `last`, if it held that, still does).
        open_ = Open::no;
        DocStateKill(reference_);
        --cursor_;
        return;
    }
    const size_t spareBefore = spare_.capacity();
    if (lastAt_ < 0 || static_cast<size_t>(lastAt_) + 1 != cursor_) {
        // Not beside `last`: the step keeps the state before. When that is the history's own
        // copy, its pages move into the step.
        const bool own = open_ == Open::sinceChange;
        FillPlan back, front;
        std::unique_ptr<SourceObject> object;
        try {
            if (!PlanFill(step.back, lower.back, 0, own, spare_, back) ||
                !PlanFill(step.front, lower.front, 0, own, spare_, front)) {
                Clear();
                return;
            }
            if (step.handleDiffers && !own) step.handle = lower.handle;
            object = own ? std::move(lower.object) : CloneOf(lower.object);
        } catch (const std::bad_alloc&) {
            ReportError(ENOMEM);
            Clear();
            return;
        }
        CommitFill(step.back, lower.back, own, back);
        CommitFill(step.front, lower.front, own, front);
        step.fields = FieldsOf(lower);
        if (step.handleDiffers && own) step.handle = std::move(lower.handle);
        step.object = std::move(object);
        step.holds = true;
        step.holdsLower = true;
    }
    open_ = Open::no;
    DocStateKill(reference_);
    bytes_ = bytes_ + step.Bytes() + spare_.capacity() - spareBefore;
    try {
        steps_.push_back(std::move(step));
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        Clear();
        return;
    }
    Trim();
}

void DocHistory::Trim() {
    if (bytes_ > historyBudget && spare_.capacity()) {
        bytes_ -= spare_.capacity();
        Release(spare_);
    }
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
    Release(spare_);
    bytes_ = 0;
}

void DocHistory::GiveUp(DocState& now, HistoryStep& step, int held) {
    // What the step holds moves into `now`, which it was planned for; the step keeps nothing.
    CommitApply(step.back, now.back, held, spare_);
    CommitApply(step.front, now.front, held, spare_);
    SetFields(now, step.fields);
    if (step.handleDiffers) {
        now.handle.swap(step.handle);
        Release(step.handle);
    }
    now.object = std::move(step.object);
    step.holds = false;
}

bool DocHistory::Move(Document& document, HistoryStep& step, long to) {
    // `now` shows the state at the cursor; the step holds the state `to` and gives it up.
    DocState& now = document.now;
    const int held = to < static_cast<long>(cursor_) ? 0 : 1;
    if (!step.holds || step.holdsLower != (held == 0)) return false;
    const size_t before = step.Bytes() + spare_.capacity();
    try {
        if (!PlanApply(step.back, now.back, now.back.width, now.back.height, held) ||
            !PlanApply(step.front, now.front, now.front.width, now.front.height, held))
            return false;
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        return false;
    }
    GiveUp(now, step, held);
    bytes_ = bytes_ - before + step.Bytes() + spare_.capacity();
    return true;
}

bool DocHistory::MoveOverTwo(Document& document, HistoryStep& between, HistoryStep& step, long to) {
    // `last` holds the state beyond the cursor on the other side. Exchanged with `now`, `last`
    // is where the user was, as a step leaves it, and `now` that state beyond: which the step
    // between gets, as it no longer lies beside `last`. `now` then takes the cursor's state back
    // from `last`, where the step to `to` will not replace it whole anyway, and that step's.
    const long at = static_cast<long>(cursor_);
    const int beyond = lastAt_ < at ? 0 : 1; // the state beyond's side of `between`
    const int here = 1 - beyond;             // the cursor's side of `between`
    const int held = to < at ? 0 : 1;        // the side `step` holds
    if (between.holds || !step.holds || step.holdsLower != (held == 0)) return false;

    std::swap(document.now, document.last);
    DocState& now = document.now;
    const DocState& user = document.last;
    const size_t before = between.Bytes() + step.Bytes() + spare_.capacity();
    FillPlan fillBack, fillFront;
    RestorePlan restoreBack, restoreFront;
    std::vector<uint8_t> handle;
    const bool backWhole = step.back.kind == PageChange::whole;
    const bool frontWhole = step.front.kind == PageChange::whole;
    bool planned = false;
    try {
        planned = PlanFill(between.back, now.back, beyond, true, spare_, fillBack) &&
                  PlanFill(between.front, now.front, beyond, true, spare_, fillFront) &&
                  (backWhole || PlanRestore(between.back, now.back, beyond, user.back, here, spare_,
                                            restoreBack)) &&
                  (frontWhole || PlanRestore(between.front, now.front, beyond, user.front, here,
                                             spare_, restoreFront));
        // The step applies to the pages as the user had them; one the step between replaces
        // whole is a new block, which is where the step's growth must be made room for.
        Page& backInto = between.back.kind == PageChange::whole ? restoreBack.page : now.back;
        Page& frontInto = between.front.kind == PageChange::whole ? restoreFront.page : now.front;
        planned = planned &&
                  (backWhole ||
                   PlanApply(step.back, backInto, user.back.width, user.back.height, held)) &&
                  (frontWhole ||
                   PlanApply(step.front, frontInto, user.front.width, user.front.height, held));
        if (planned && between.handleDiffers && !step.handleDiffers) handle = user.handle;
    } catch (const std::bad_alloc&) {
        ReportError(ENOMEM);
        planned = false;
    }
    if (!planned) {
        std::swap(document.now, document.last);
        return false;
    }

    between.fields = FieldsOf(now);
    CommitFill(between.back, now.back, true, fillBack);
    CommitFill(between.front, now.front, true, fillFront);
    if (between.handleDiffers) between.handle = std::move(now.handle);
    between.object = std::move(now.object);
    between.holds = true;
    between.holdsLower = beyond == 0;

    if (!backWhole) CommitRestore(between.back, now.back, user.back, restoreBack);
    if (!frontWhole) CommitRestore(between.front, now.front, user.front, restoreFront);
    if (between.handleDiffers && !step.handleDiffers) now.handle.swap(handle);

    GiveUp(now, step, held);
    bytes_ = bytes_ - before + between.Bytes() + step.Bytes() + spare_.capacity();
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
        // `last` is the state stepped to: the exchange is Undo's, and the step still lies
        // between the two.
        std::swap(document.now, document.last);
    } else if (lastAt_ == at) {
        // `last` is the state being left, but for fields changed since.
        SetFields(document.last, FieldsOf(document.now));
        done = Move(document, step, to);
    } else if (lastAt_ == at - (to - at)) {
        done = MoveOverTwo(document, steps_[static_cast<size_t>(std::min(at, lastAt_))], step, to);
    } else {
        if (DocStateCopy(document.now, document.last)) return false;
        done = Move(document, step, to);
    }
    if (!done) {
        Clear();
        return false;
    }
    lastAt_ = at;
    cursor_ = static_cast<size_t>(to);
    document.windowDirty = true;

    // `last` is the state left, whatever way the step took.
    const DocState &arrived = document.now, &left = document.last;
    shown = StepShown{};
    Touched(step.back, arrived.back, left.back, shown.cells, shown.cellsChanged);
    if (step.front.kind != PageChange::unchanged || !(FieldsOf(left) == FieldsOf(arrived))) {
        TouchedFront(arrived, shown.cells, shown.cellsChanged);
        TouchedFront(left, shown.cells, shown.cellsChanged);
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
