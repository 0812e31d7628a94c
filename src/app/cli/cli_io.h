#pragma once

#include "page/page.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Reading what the commands convert and printing what they make.

// The whole of a file (mapped, not copied), or of standard input for "-".
class CliInput {
public:
    CliInput() = default;
    CliInput(const CliInput&) = delete;
    CliInput& operator=(const CliInput&) = delete;
    ~CliInput();

    // False after an error was written to standard error (a file that cannot be read, or more
    // than maxInputBytes). `quiet`: nothing is written, and only a regular file is taken, as
    // one that can be read again by whoever is handed the arguments next.
    bool Open(const std::string& name, bool quiet = false);
    const uint8_t* Data() const;
    size_t Size() const;

private:
    void* mapped = nullptr;
    size_t mappedSize = 0;
    std::vector<uint8_t> bytes;
};

constexpr size_t maxInputBytes = size_t{1} << 30;

// The input as messages name it: the file's name, or "standard input" for "-".
std::string CliInputName(const std::string& name);

// Whether input text is UTF-8 (well formed, with something beyond ASCII): it is then turned
// into the cells' Windows-1252 bytes ("?" for a character without one). Other text is taken as
// those bytes already.
bool CliIsUtf8(const uint8_t* raw, size_t size);

// Appends input text to `text` as the conversions take it: lines may end with LF or CR LF, and
// a lone LF becomes CR LF. A piece of a longer text must not split a CR LF.
void CliAppendText(const uint8_t* raw, size_t size, bool utf8, std::vector<uint8_t>& text);

// The whole input as text.
std::vector<uint8_t> CliTextInput(const uint8_t* raw, size_t size);

// Writes the rows of a page, empty cells as spaces, each row the page's width, in UTF-8,
// every line ended by LF (CR LF with `crlf`). From row `fromRow` to before `toRow`.
// False after a write error was reported.
bool CliWritePage(std::FILE* out, const Page& page, bool crlf, int fromRow, int toRow);
bool CliWritePage(std::FILE* out, const Page& page, bool crlf);
