/*
 * Turns a recovery record into bytes and back, and makes and recognises the names of recovery
 * files. RecoveryToBytes writes only the current version, while RecoveryFromBytes also takes the
 * form without a file stamp. The reader checks the header, flags, path and page size in turn, each
 * check making the next read stay within the data, and hands over a record only when all of it
 * fits. Both directions share the size limits and the little-endian helpers, so a change to the
 * layout must be made in both.
 */
#include "recovery/recovery_record.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace {

constexpr char magic[8] = {'T', 'L', 'M', 'R', 'E', 'C', 'O', 'V'};
constexpr uint16_t version = 3;
// The form before the file stamp was kept.
constexpr uint16_t versionWithoutStamp = 2;
constexpr uint16_t lineFeedFlag = 1;
constexpr uint16_t stampFlag = 2;
// magic, version, path length, change time, flags
constexpr size_t headerWithoutStamp = 8 + 2 + 2 + 8 + 2;
// device, inode, size, modification time
constexpr size_t stampSize = 4 * 8;
// 22 + 32 = 54 bytes: the path starts at offset 54 in the current form and at 22 in the one
// without a stamp.
constexpr size_t headerSize = headerWithoutStamp + stampSize;
// The room Document::file has for a path and its terminating 0.
constexpr size_t maxPathSize = 511;
constexpr int16_t maxWidth = 500;
constexpr const char* fileSuffix = ".tlmr";
constexpr const char* filePrefix = "recovery-";

void Put16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void Put64(std::vector<uint8_t>& bytes, uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

uint16_t Get16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint64_t Get64(const uint8_t* at) {
    uint64_t value = 0;
    // Starts at the highest byte, since Put64 writes the lowest one first.
    for (int i = 7; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

bool AllDigits(std::string_view text) {
    // An empty half of a file name is no number, so "recovery--5.tlmr" is refused.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

// 54 + 511 + 4 + 500 * 32767 = 16384069 bytes, the 4 being the page's width and height. It must
// grow with the header or the limits above.
const size_t recoveryLargestRecord = headerSize + maxPathSize + 4 + size_t{maxWidth} * INT16_MAX;

Error RecoveryToBytes(const RecoveryRecord& record, std::vector<uint8_t>& bytes) {
    const Page& page = record.page;
    const size_t cells = static_cast<size_t>(page.width) * static_cast<size_t>(page.height);
    // A negative width or height makes `cells` meaningless, but the tests before the last one have
    // then already refused the page. `bytes` is still untouched at this point, whereas running out
    // of memory below leaves it empty.
    if (record.file.size() > maxPathSize || page.width < 1 || page.width > maxWidth ||
        page.height < 1 || page.data.size() != cells)
        return EINVAL;
    try {
        bytes.clear();
        bytes.reserve(headerSize + record.file.size() + 4 + cells);
        bytes.insert(bytes.end(), magic, magic + sizeof magic);
        Put16(bytes, version);
        Put16(bytes, static_cast<uint16_t>(record.file.size()));
        Put64(bytes, static_cast<uint64_t>(record.changedAt));
        const FileStamp& stamp = record.fileStamp;
        // A line feed file with a known stamp gets 1 | 2 = 3. The flag is what tells a known stamp
        // of zeros from an unknown one.
        Put16(bytes, static_cast<uint16_t>((record.lineFeedFile ? lineFeedFlag : 0) |
                                           (stamp.known ? stampFlag : 0)));
        // An unknown stamp is stored as zeros, whatever the fields hold.
        Put64(bytes, stamp.known ? stamp.device : 0);
        Put64(bytes, stamp.known ? stamp.inode : 0);
        Put64(bytes, stamp.known ? stamp.size : 0);
        Put64(bytes, stamp.known ? static_cast<uint64_t>(stamp.modifiedNs) : 0);
        bytes.insert(bytes.end(), record.file.begin(), record.file.end());
        Put16(bytes, static_cast<uint16_t>(page.width));
        Put16(bytes, static_cast<uint16_t>(page.height));
        bytes.insert(bytes.end(), page.data.begin(), page.data.end());
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return ENOMEM;
    }
    return 0;
}

bool RecoveryFromBytes(const uint8_t* data, size_t size, RecoveryRecord& record) {
    // The shorter header is enough to reach the version and flags, which lie at the same offsets
    // in both forms; the full length is checked once the version is known.
    if (!data || size < headerWithoutStamp || std::memcmp(data, magic, sizeof magic) != 0)
        return false;
    const uint16_t stored = Get16(data + 8);
    if (stored != version && stored != versionWithoutStamp) return false;
    const size_t header = stored == version ? headerSize : headerWithoutStamp;
    if (size < header) return false;
    const uint16_t flags = Get16(data + 20);
    // Unknown bits refuse the record instead of being dropped. The stamp flag counts as unknown in
    // the older form, which has no room for a stamp.
    const uint16_t knownFlags = stored == version ? lineFeedFlag | stampFlag : lineFeedFlag;
    if (flags & ~knownFlags) return false;
    FileStamp stamp;
    if (stored == version) {
        const uint8_t* at = data + headerWithoutStamp;
        stamp = FileStamp{(flags & stampFlag) != 0, Get64(at), Get64(at + 8), Get64(at + 16),
                          static_cast<int64_t>(Get64(at + 24))};
        // Only one form for a stamp that is not known, so a record reads back as its bytes.
        if (!stamp.known && stamp != FileStamp{}) return false;
    }
    const size_t pathSize = Get16(data + 10);
    // `size` is at least `header` here, so the subtraction cannot wrap. The 4 bytes are the width
    // and height read below.
    if (pathSize > maxPathSize || size - header < pathSize + 4) return false;
    const uint8_t* path = data + header;
    // The path is later held null-terminated, where a 0 inside it would cut it short.
    if (std::memchr(path, 0, pathSize)) return false;
    const uint8_t* dims = path + pathSize;
    const auto width = static_cast<int16_t>(Get16(dims));
    const auto height = static_cast<int16_t>(Get16(dims + 2));
    // Stored values from 0x8000 up turn negative in int16_t and fail here, before they are
    // multiplied.
    if (width < 1 || width > maxWidth || height < 1) return false;
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The cells must fill the rest exactly: a truncated record and one with bytes left over are
    // both refused.
    if (size - header - pathSize - 4 != cells) return false;

    // Built apart and moved over at the end, so that `record` keeps its old contents on every
    // false, including the one for lack of memory.
    RecoveryRecord made;
    try {
        made.file.assign(reinterpret_cast<const char*>(path), pathSize);
        made.page.width = width;
        made.page.height = height;
        made.page.data.assign(dims + 4, dims + 4 + cells);
    } catch (const std::bad_alloc&) {
        return false;
    }
    made.fileStamp = stamp;
    made.changedAt = static_cast<int64_t>(Get64(data + 12));
    made.lineFeedFile = (flags & lineFeedFlag) != 0;
    record = std::move(made);
    return true;
}

std::string RecoveryFileName(uint64_t process, int64_t startedAt) {
    // Process 12 started at 345 gives "recovery-12-345.tlmr". A negative time becomes 0 because
    // its minus sign would be a second dash, which IsRecoveryFileName refuses.
    return filePrefix + std::to_string(process) + "-" +
           std::to_string(startedAt < 0 ? 0 : startedAt) + fileSuffix;
}

bool IsRecoveryFileName(std::string_view name) {
    const std::string_view prefix = filePrefix, suffix = fileSuffix;
    // The length test leaves at least one character for the middle, so the subtraction below
    // cannot wrap.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    const std::string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Splits at the first dash; a further one lands in the second half and fails AllDigits, as in
    // "12-3-4".
    const size_t dash = middle.find('-');
    return dash != std::string_view::npos && AllDigits(middle.substr(0, dash)) &&
           AllDigits(middle.substr(dash + 1));
}

std::string RecoveryQuestion(const RecoveryRecord& record, const std::string& when) {
    // Appended piece by piece: a chain of + on literals trips GCC 12's -Wrestrict at -O3.
    std::string question = "Typloom did not close normally while ";
    // RecoveryCapture leaves the path empty for a document that has no file.
    if (record.file.empty()) {
        question.append("an untitled drawing");
    } else {
        question.push_back('"');
        question.append(record.file);
        question.push_back('"');
    }
    question.append(" had unsaved changes, last changed ");
    question.append(when);
    question.append(".\n\nRestore the unsaved changes? No discards them.");
    return question;
}
