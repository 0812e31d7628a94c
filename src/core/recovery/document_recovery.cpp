#include "recovery/document_recovery.h"

#include "document/document.h"
#include "files/doc_files.h"
#include "ports/view.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

// What a restored document takes its file to have looked like when the record does not say (one
// of the earlier form never does): no file has it, so Save asks before it replaces one.
constexpr FileStamp stampOfNoFile{true, 0, 0, 0, 0};

} // namespace

Error RecoveryCapture(const Document& document, int64_t changedAt, RecoveryRecord& record) {
    const DocState& now = document.now;
    RecoveryRecord made;
    try {
        made.file.assign(document.file.data(), strnlen(document.file.data(), document.file.size()));
        if (!document.windowFiled) made.file.clear();
        if (!made.file.empty()) made.fileStamp = document.fileStamp;
        made.lineFeedFile = document.lineFeedFile;
        made.page = now.back;
        // Only a whole floating page is stamped in: the record may be taken between two steps
        // of a change (while a message of it is shown).
        const Page& front = now.front;
        const bool frontWhole = front.width > 0 && front.height > 0 &&
                                front.data.size() == size_t(front.width) * size_t(front.height);
        if (now.floating && frontWhole) {
            // A floating page below the drawing makes it taller, as dropping it would.
            const int bottom = std::min<int>(now.floatRow + now.front.height, INT16_MAX);
            if (bottom > made.page.height &&
                PageResize(made.page, made.page.width, static_cast<int16_t>(bottom)) != 0)
                return ENOMEM; // already shown
            PageMerge(made.page, now.front, now.floatCol, now.floatRow, now.transparency);
        }
    } catch (const std::bad_alloc&) {
        return ReportError(ENOMEM);
    }
    made.changedAt = changedAt;
    record = std::move(made);
    return 0;
}

Error RecoveryRestore(const RecoveryRecord& record) {
    const std::string title = DocumentWindowTitle(record.file);
    Error error = 0;
    Document* document = DocumentCreate(error, title, record.page.width, record.page.height);
    if (!document) return error;
    // Cell for cell, empty cells included.
    PageMerge(document->now.back, record.page, 0, 0, directCopy);
    PageMerge(document->last.back, record.page, 0, 0, directCopy);
    if (!record.file.empty() && record.file.size() < document->file.size()) {
        document->file.fill(0);
        std::memcpy(document->file.data(), record.file.data(), record.file.size());
        document->windowFiled = true;
        // Save then asks, as it would have before the crash, if another program changed the
        // file meanwhile or the file there is not the one the record was made from.
        document->fileStamp = record.fileStamp.known ? record.fileStamp : stampOfNoFile;
    }
    document->lineFeedFile = record.lineFeedFile;
    document->windowDirty = true;
    if (ViewPort* view = document->view.window)
        view->Invalidate(Rect{0, 0, view->ClientWidth(), view->ClientHeight()});
    return 0;
}
