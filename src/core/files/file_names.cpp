/*
 * Derives window titles from document paths and recognises the program's own file type, working on
 * the path string alone without touching the disk.
 */
#include "files/file_names.h"

namespace {
constexpr const char* untitledTitle = "Untitled - Typloom";
constexpr const char* titleSuffix = " - Typloom";
} // namespace

std::string FileTitle(const std::string& file) {
#ifdef _WIN32
    const size_t slash = file.find_last_of("/\\");
#else
    const size_t slash = file.find_last_of('/');
#endif
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string DocumentWindowTitle(const std::string& file) {
    if (file.empty()) return untitledTitle;
    return FileTitle(file) + titleSuffix;
}

bool IsOwnFile(const std::string& file) {
    constexpr char extension[] = ".TLM";
    if (file.size() < 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        char c = file[file.size() - 4 + i];
        // Only ASCII letters are folded, so the result does not depend on the locale.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != extension[i]) return false;
    }
    return true;
}
