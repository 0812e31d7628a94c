#pragma once

#include "base/error.h"
#include "base/file_stamp.h"
#include "page/page.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the program keeps of a document with unsaved changes, so that a crash loses nothing: the
// drawing (a floating page stamped in), the document's path, what its file looked like when the
// document last read or saved it, and when it was last changed. The application writes it to a
// file of its own in the user's state folder a few seconds after a change and offers it back at
// the next start when the program did not end normally.
struct RecoveryRecord {
    // The document's path, UTF-8; empty for a document that was never saved.
    std::string file;
    // The file as the document last read or saved it, so that a restored document still notices
    // another program's change to it; not known for an untitled document, or in a record of the
    // earlier form, which did not keep it.
    FileStamp fileStamp;
    // When the document was last changed: milliseconds since 1970-01-01 UTC.
    int64_t changedAt = 0;
    // The file's lines end in LF alone, and saving it writes them so again.
    bool lineFeedFile = false;
    Page page;
};

// The stored form (little-endian): the 8 bytes "TLMRECOV", a 16-bit version (3), a 16-bit path
// length, the 64-bit change time, 16 bits of flags (bit 0: lineFeedFile; bit 1: the file stamp
// is known; the others 0), the stamp's device, inode, size and modification time in
// nanoseconds (64 bits each, all 0 when it is not known), the path, the page's 16-bit width and
// height, then its cells row after row. Nothing may follow. Version 2, written by earlier
// copies of the program, is the same without the stamp's bit and its 32 bytes; it is still read.
Error RecoveryToBytes(const RecoveryRecord& record, std::vector<uint8_t>& bytes);

// Reads a stored record. The bytes are untrusted: a record cut short or too long, of another
// version or with unknown flags, with stamp bytes but no stamp, with a path that would not fit
// a document or holds a 0 byte, or with a page no document can have (width 1 to 500, height 1
// to 32767) is refused with false, and `record` is left as it was. Shows nothing.
bool RecoveryFromBytes(const uint8_t* data, size_t size, RecoveryRecord& record);

// The size of the largest record that can be read: the longest path and the largest page.
extern const size_t recoveryLargestRecord;

// The file names: "recovery-<process>-<start>.tlmr", one per running copy of the program (its
// process number and its start in milliseconds), so two copies never write the same file.
// Each has a lock file beside it, the same name with ".lock" added, held while its copy runs.
std::string RecoveryFileName(uint64_t process, int64_t startedAt);
bool IsRecoveryFileName(std::string_view name);
inline constexpr const char* recoveryFilePattern = "recovery-*.tlmr";
inline constexpr const char* recoveryLockSuffix = ".lock";

// The start-up question for a record, naming its file by its whole path (a record may name any
// file, and Save writes there); `when` is its change time as the user reads it.
std::string RecoveryQuestion(const RecoveryRecord& record, const std::string& when);
