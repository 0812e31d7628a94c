#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A fallible operation returns an Error: 0 for success, otherwise the system's error number
// (errno). Whoever failed has already told the user, so callers just check for non-zero,
// release what they made and return the same value without showing anything again.
using Error = uint32_t;

constexpr Error noError = 0;
// The user cancelled a file command; never shown.
constexpr Error userCancelled = 1;

// Shows the system's text for `error` (strerror) in an error box; nothing for 0.
void TestError(Error error);

// 0 if `pointer` is non-null; otherwise reports errno (ENOMEM when errno is 0) and returns it.
Error TestZeroError(const void* pointer);

// Reports `error` once through TestError and returns it, for failures that carry their number.
Error ReportError(Error error);

// Resizes `block` to `size` bytes, reporting ENOMEM once if memory runs out (block unchanged).
// New bytes are zero.
Error Allocate(std::vector<uint8_t>& block, size_t size);
