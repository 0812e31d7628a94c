/*
 * Failures are shown through TestError before their number goes back to the caller.
 */
#include "base/error.h"

#include "base/messages.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

void TestError(Error error) {
    if (error == 0) return;
    ShowAlert(AlertIcon::error, std::strerror(static_cast<int>(error)));
}

Error TestZeroError(const void* pointer) {
    if (pointer) return 0;
    // Saved before the alert is shown, since showing it may change errno.
    Error error = errno != 0 ? static_cast<Error>(errno) : static_cast<Error>(ENOMEM);
    TestError(error);
    return error;
}

Error ReportError(Error error) {
    TestError(error);
    return error;
}

Error Allocate(std::vector<uint8_t>& block, size_t size) {
    try {
        block.resize(size);
    } catch (const std::bad_alloc&) {
        return ReportError(ENOMEM);
    } catch (const std::length_error&) {
        // resize throws this for a size above max_size; it too counts as out of memory.
        return ReportError(ENOMEM);
    }
    return 0;
}
