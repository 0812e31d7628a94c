/*
 * Answers requests to measure, build or draw a pasted picture or table with an alert and ENOSYS,
 * leaving the output arguments untouched.
 */
#include "tools/select_sources.h"

#include "base/messages.h"

#include <cerrno>

namespace {
Error Unavailable() {
    ShowAlert(AlertIcon::error, "This kind of picture or table cannot be pasted yet.");
    return ENOSYS;
}
} // namespace

Error SelectPictureSize(const uint8_t*, uint32_t, bool, int32_t&, int32_t&) {
    return Unavailable();
}

Error SelectPictureDraw(Page&, const std::vector<uint8_t>&, bool) {
    return Unavailable();
}

Error SelectTableMake(std::unique_ptr<SourceObject>&, const uint8_t*, uint32_t, int16_t) {
    return Unavailable();
}

Error SelectTableDraw(Page&, SourceObject&) {
    return Unavailable();
}

// Zero columns means no index is valid for the two lookups below, whose null results must not be
// dereferenced.
int SelectTableColumnCount(const SourceObject&) {
    return 0;
}

int16_t* SelectTableWidth(SourceObject&, int) {
    return nullptr;
}

uint8_t* SelectTableJustification(SourceObject&, int) {
    return nullptr;
}
