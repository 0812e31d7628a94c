/*
 * Brings input text into the form the conversions take and prints finished pages. CliInput holds
 * the raw bytes, either mapped or read into a vector; CliIsUtf8 judges them, and CliAppendText
 * decodes them to Windows-1252 and completes the line ends. On the way out, CliWritePage copies
 * rows of cells into one buffer and swaps in UTF-8 only for rows with bytes beyond ASCII. The
 * encoding should be judged on the whole input and the answer passed on with each piece, since a
 * piece alone may be plain ASCII.
 */
#include "app/cli/cli_io.h"

#include "base/cp1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// ORs all bytes together and looks at the top bits afterwards: one byte of 0x80 or more leaves its
// top bit set in the result. The blocks shrink from 64 bytes to 8 to single bytes, `i` carrying on
// through all three loops.
bool IsAscii(const uint8_t* bytes, size_t size) {
    size_t i = 0;
#if defined(__SSE2__)
    __m128i any16 = _mm_setzero_si128();
    for (; i + 64 <= size; i += 64) {
        const auto* at = reinterpret_cast<const __m128i*>(bytes + i);
        any16 = _mm_or_si128(
            any16, _mm_or_si128(_mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                                _mm_or_si128(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3))));
    }
    if (_mm_movemask_epi8(any16) != 0) return false;
#endif
    uint64_t any = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        any |= word;
    }
    // The last bytes all land in the lowest byte of `any`, which the mask below also covers.
    for (; i < size; ++i) any |= bytes[i];
    return (any & 0x8080808080808080ull) == 0;
}

// Whether the bytes are well-formed UTF-8 with at least one character beyond ASCII.
bool IsUtf8BeyondAscii(const uint8_t* bytes, size_t size) {
    bool beyond = false;
    for (size_t i = 0; i < size;) {
        const uint8_t b = bytes[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t extra = 0;
        // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would go past
        // U+10FFFF, so neither is accepted.
        if (b >= 0xC2 && b <= 0xDF)
            extra = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            extra = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            extra = 3;
        else
            return false;
        // A character cut off by the end fails: with size 3, a two-byte lead at index 2 gives 2 +
        // 1 >= 3. This also keeps the loop below inside the input.
        if (i + extra >= size) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
        beyond = true;
        i += extra + 1;
    }
    return beyond;
}

// UTF-8 of the cells' bytes 128-255, made once.
const std::vector<std::string>& HighBytes() {
    static const std::vector<std::string> table = [] {
        // All 256 places exist so that a cell's byte is its own index; the lower half stays empty
        // and CliWritePage does not look there.
        std::vector<std::string> t(256);
        for (int b = 128; b < 256; ++b) {
            const uint8_t byte = static_cast<uint8_t>(b);
            t[static_cast<size_t>(b)] = Cp1252ToUtf8(&byte, 1);
        }
        return t;
    }();
    return table;
}

// Copies a row of cells as text, empty cells as spaces; whether any byte is beyond ASCII.
bool CopyRow(char* out, const uint8_t* cell, size_t width) {
    size_t col = 0;
    uint8_t beyondAscii = 0;
#if defined(__SSE2__)
    // Sixteen cells at a time; the last sixteen may overlap ones already done.
    if (width >= 16) {
        const __m128i space = _mm_set1_epi8(' ');
        const __m128i zero = _mm_setzero_si128();
        __m128i high = zero;
        auto sixteen = [&](size_t from) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cell + from));
            high = _mm_or_si128(high, v);
            // The comparison gives 0xFF for an empty cell and 0 for others, so the AND leaves a
            // space just where the cell was zero and the OR fills it in.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + from),
                             _mm_or_si128(v, _mm_and_si128(_mm_cmpeq_epi8(v, zero), space)));
        };
        for (; col + 16 <= width; col += 16) sixteen(col);
        // With width 20 the loop does cells 0-15 and this does 4-19. Doing 4-15 again is harmless
        // because the source is `cell`, not `out`. It needs the width of at least 16 tested above.
        if (col < width) sixteen(width - 16);
        return _mm_movemask_epi8(high) != 0;
    }
#endif
    for (; col < width; ++col) {
        const uint8_t b = cell[col];
        out[col] = b == 0 ? ' ' : static_cast<char>(b);
        beyondAscii |= b;
    }
    return (beyondAscii & 0x80) != 0;
}

} // namespace

std::string CliInputName(const std::string& name) {
    return name == "-" ? "standard input" : name;
}

CliInput::~CliInput() {
    if (mapped) munmap(mapped, mappedSize);
}

// Either `mapped` or `bytes` ends up holding the input, and Data and Size choose by whether
// `mapped` is set. Meant for one call per object, as nothing here releases an earlier mapping.
bool CliInput::Open(const std::string& name, bool quiet) {
    const bool standardInput = name == "-";
    // Standard input can't be read a second time, so a quiet try leaves it untouched.
    if (quiet && standardInput) return false;
    const std::string shown = CliInputName(name);
    const int fd = standardInput ? 0 : open(name.c_str(), O_RDONLY | O_CLOEXEC);
    // Takes the error as an argument so that errno is read before fprintf or close can change it.
    // Standard input is left open.
    auto fail = [&](int error) {
        if (!quiet) std::fprintf(stderr, "typloom: %s: %s\n", shown.c_str(), std::strerror(error));
        if (!standardInput && fd >= 0) close(fd);
        return false;
    };
    if (fd < 0) return fail(errno);
    struct stat status {};
    if (fstat(fd, &status) != 0) return fail(errno);
    if (S_ISDIR(status.st_mode)) return fail(EISDIR);
    if (quiet && !S_ISREG(status.st_mode)) return fail(EINVAL);
    if (S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) > maxInputBytes)
        return fail(EFBIG);
    // A file is mapped, not copied; a pipe is read to its end.
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        void* at =
            mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            mapped = at;
            mappedSize = static_cast<size_t>(status.st_size);
            // The mapping stays valid after its descriptor is closed; the destructor unmaps it.
            if (!standardInput) close(fd);
            return true;
        }
    }
    // Reached for pipes, for regular files that report size zero, and when mapping failed.
    uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(errno);
        if (got == 0) break;
        // A pipe has no size to check beforehand, so the limit is tested before each chunk is
        // added.
        if (bytes.size() + static_cast<size_t>(got) > maxInputBytes) return fail(EFBIG);
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (!standardInput) close(fd);
    return true;
}

const uint8_t* CliInput::Data() const {
    return mapped ? static_cast<const uint8_t*>(mapped) : bytes.data();
}

size_t CliInput::Size() const {
    return mapped ? mappedSize : bytes.size();
}

// The quick ASCII test comes first, so plain text skips the byte-by-byte check.
bool CliIsUtf8(const uint8_t* raw, size_t size) {
    return !IsAscii(raw, size) && IsUtf8BeyondAscii(raw, size);
}

void CliAppendText(const uint8_t* raw, size_t size, bool utf8, std::vector<uint8_t>& text) {
    // Declared outside the `if` because `raw` points into it until the function ends.
    std::vector<uint8_t> decoded;
    if (utf8) {
        decoded = Utf8ToCp1252(std::string_view(reinterpret_cast<const char*>(raw), size));
        raw = decoded.data();
        size = decoded.size();
    }
    // Every lone line feed gets its carriage return; the runs between are copied whole.
    const uint8_t* at = raw;
    const uint8_t* const end = raw + size;
    while (at < end) {
        const auto* feed =
            static_cast<const uint8_t*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (!feed) {
            text.insert(text.end(), at, end);
            break;
        }
        text.insert(text.end(), at, feed);
        // The first test keeps feed[-1] from reading before the input. "a\nb\r\n" becomes
        // "a\r\nb\r\n": only the first feed gains a CR.
        if (feed == raw || feed[-1] != '\r') text.push_back('\r');
        text.push_back('\n');
        at = feed + 1;
    }
}

std::vector<uint8_t> CliTextInput(const uint8_t* raw, size_t size) {
    std::vector<uint8_t> text;
    // Leaves room for one added CR per 32 bytes before the vector has to grow.
    text.reserve(size + size / 32 + 1);
    CliAppendText(raw, size, CliIsUtf8(raw, size), text);
    return text;
}

bool CliWritePage(std::FILE* out, const Page& page, bool crlf, int fromRow, int toRow) {
    const std::vector<std::string>& high = HighBytes();
    const size_t width = page.width > 0 ? static_cast<size_t>(page.width) : 0;
    const size_t lineEnd = crlf ? 2 : 1;
    // Kept between calls: a long text is written piece by piece into the same buffer.
    static std::vector<char> text;
    // Exact when all rows are ASCII: width 80 with LF and 25 rows needs 81 * 25 = 2025 bytes. A
    // `toRow` below `fromRow` counts as no rows.
    text.resize((width + lineEnd) * static_cast<size_t>(std::max(toRow - fromRow, 0)));
    char* at = text.data();
    for (int row = fromRow; row < toRow; ++row) {
        const uint8_t* cell = page.data.data() + static_cast<size_t>(row) * width;
        // CopyRow has already written `width` bytes at `at`; when it returns true they are
        // overwritten by the longer UTF-8 line.
        if (CopyRow(at, cell, width)) {
            // Rare: the rest of the buffer moves to make room for the longer characters.
            std::string line;
            for (size_t col = 0; col < width; ++col) {
                const uint8_t b = cell[col];
                if (b >= 0x80)
                    line += high[b];
                else
                    line.push_back(b == 0 ? ' ' : static_cast<char>(b));
            }
            // The resize may move the buffer, so the position is kept as an offset and `at` is
            // made anew.
            const size_t offset = static_cast<size_t>(at - text.data());
            // A cell gives at least one byte, so the difference can't go below zero. Ten cells
            // with one é make 11 bytes, and the buffer grows by 1.
            text.resize(text.size() + line.size() - width);
            at = text.data() + offset;
            std::memcpy(at, line.data(), line.size());
            at += line.size();
        } else {
            at += width;
        }
        if (crlf) *at++ = '\r';
        *at++ = '\n';
    }
    const size_t size = static_cast<size_t>(at - text.data());
    // Success here may only mean that stdio has buffered the bytes; RunCommandLine flushes and
    // checks once more at the end.
    if (std::fwrite(text.data(), 1, size, out) != size) {
        std::fprintf(stderr, "typloom: writing the output: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

bool CliWritePage(std::FILE* out, const Page& page, bool crlf) {
    return CliWritePage(out, page, crlf, 0, page.height);
}
