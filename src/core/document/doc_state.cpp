#include "document/document.h"

#include "document/doc_history.h"

#include <cerrno>
#include <new>
#include <utility>

std::unique_ptr<Document> theDocument;

Document::Document() : history(std::make_unique<DocHistory>()) {}
Document::~Document() = default;

namespace {

// Copies of a state's blocks made before anything of the target is touched, so that a failure
// leaves the target as it was. A block is only made afresh when the target's own buffer is too
// small: the undo snapshot then costs one copy into memory that is already mapped and warm.
struct StateBlocks {
    std::vector<uint8_t> back;
    std::vector<uint8_t> front;
    std::vector<uint8_t> handle;
    std::unique_ptr<SourceObject> object;
};

bool NeedsBlock(const std::vector<uint8_t>& from, const std::vector<uint8_t>& into) {
    return from.size() > into.capacity();
}

Error PrepareBlocks(const DocState& from, const DocState& into, StateBlocks& blocks) {
    try {
        if (NeedsBlock(from.back.data, into.back.data)) blocks.back = from.back.data;
        if (NeedsBlock(from.front.data, into.front.data)) blocks.front = from.front.data;
        if (NeedsBlock(from.handle, into.handle)) blocks.handle = from.handle;
        if (from.object) {
            blocks.object = from.object->Clone();
            if (!blocks.object) return ReportError(ENOMEM);
        }
    } catch (const std::bad_alloc&) {
        return ReportError(ENOMEM);
    }
    return 0;
}

// Cannot fail: either the prepared block is taken over or the bytes fit the existing buffer.
void PlaceBlock(std::vector<uint8_t>& into, const std::vector<uint8_t>& from,
                std::vector<uint8_t>& prepared) {
    if (NeedsBlock(from, into))
        into.swap(prepared);
    else
        into.assign(from.begin(), from.end());
}

// Makes `into` a deep copy of `from`, reusing `into`'s buffers where they are large enough.
// On failure (reported once) `into` is unchanged.
Error CopyState(const DocState& from, DocState& into) {
    if (&from == &into) return 0;
    StateBlocks blocks;
    Error error = PrepareBlocks(from, into, blocks);
    if (error) return error;

    PlaceBlock(into.back.data, from.back.data, blocks.back);
    PlaceBlock(into.front.data, from.front.data, blocks.front);
    PlaceBlock(into.handle, from.handle, blocks.handle);
    into.object = std::move(blocks.object);

    SetFields(into, FieldsOf(from));
    into.back.width = from.back.width;
    into.back.height = from.back.height;
    into.front.width = from.front.width;
    into.front.height = from.front.height;
    return 0;
}

} // namespace

void DocStateKill(DocState& docState) {
    // Move-assigning an empty state gives every block back, not just its contents.
    docState = DocState{};
}

Error DocStateCopy(const DocState& lastState, DocState& thisState) {
    return CopyState(lastState, thisState);
}

Error DocBeginAction(Document& document) {
    // The history records the change that ends here while `last` still holds the state before
    // it, and starts on the next one once the snapshot is taken.
    DocHistory& history = *document.history;
    history.BeforeAction(document);
    // Equivalent to copying `now` into a fresh state and putting it in place of `last`, but
    // the old snapshot's buffers take the copy, which keeps large pages cheap to snapshot.
    Error error = CopyState(document.now, document.last);
    if (error) return error;
    history.ActionTaken(document);
    document.windowDirty = true;
    return 0;
}
