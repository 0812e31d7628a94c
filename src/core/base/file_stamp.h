#pragma once

#include <cstdint>

// What tells, without reading it, that a file on the disk is no longer the one a document was
// read from or saved to: another program wrote it, or put another file in its place.
struct FileStamp {
    bool known = false; // false: no file, or nothing known about it
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
