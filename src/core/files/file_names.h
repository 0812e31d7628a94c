#pragma once

#include <cstdint>
#include <string>

// The names and limits of document files.

// The title of a document's window: "Untitled - Typloom" for no file, else the file's name
// without its folder followed by " - Typloom".
std::string DocumentWindowTitle(const std::string& file);
// The file's name as shown in a title: the path without its folder.
std::string FileTitle(const std::string& file);
// A path ending in ".TLM", in any case: the program's own file type, wrapped at 500 columns.
bool IsOwnFile(const std::string& file);

// The wrap width of the program's own files, the widest page.
constexpr int16_t ownFileWidth = 500;
// The most rows a file can fill; a file that wraps to more is refused.
constexpr int16_t maxFileRows = INT16_MAX - 1;
// The largest file read at all. Runs of spaces fold into a row's end, so no size follows from
// the rows; this only keeps an absurd file from taking the memory it would need. What follows
// from the rows is a count of the other bytes, which opening watches as the file is read.
constexpr uint64_t maxFileBytes = uint64_t{256} << 20;
