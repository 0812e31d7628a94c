/*
 * Finds one key in the [General] section of the settings file and turns its stored text back into
 * bytes. Read loads the whole file, walks it line by line and gives the matching value to
 * DecodeByteArray, which undoes quotes and escapes and then strips the @ByteArray(...) wrapper.
 * Nothing is kept between calls, so each Read opens the file afresh. Failures come back as errno
 * numbers or as the settings codes, and a malformed value is an error rather than a missing one.
 */
#include "app/cli/cli_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// As the editor's own store: a file this large is not settings of ours.
constexpr long maxFileSize = 1 << 20;

// The -1 for other characters is what ends a run of hex digits in Unescape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One character of the file's UTF-8 at `at` (advanced past it); -1 when malformed.
long NextCharacter(const std::string& text, size_t& at) {
    // The caller makes sure that `at` is inside the text.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // A continuation byte (0x80-0xBF) in the lead's place falls through to -1 and is refused.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) > text.size()) return -1;
    // Keeps the lead's payload bits: for 0xC3 0xA9 the mask is 0x1F, leaving 3, and 3 << 6 | 0x29
    // gives 0xE9.
    long value = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at++]);
        if ((next & 0xC0) != 0x80) return -1;
        value = value << 6 | (next & 0x3F);
    }
    return value;
}

// The value's text with its quotes and escapes undone; false when it is a list or malformed.
bool Unescape(const std::string& value, std::string& text) {
    text.clear();
    bool quoted = false;
    for (size_t at = 0; at < value.size();) {
        const char c = value[at];
        // A quote only switches the state and is not copied, so neighbouring quoted parts join:
        // "ab""cd" reads as abcd.
        if (c == '"') {
            quoted = !quoted;
            ++at;
            continue;
        }
        // Blanks outside quotes are dropped; inside quotes they belong to the value.
        if (!quoted && (c == ' ' || c == '\t')) {
            ++at;
            continue;
        }
        if (!quoted && c == ',') return false; // a list, not one value
        if (c != '\\') {
            const long character = NextCharacter(value, at);
            // Each character of the text stands for one byte, so a code above 0xFF can't be part
            // of a byte array.
            if (character < 0 || character > 0xFF) return false;
            text.push_back(static_cast<char>(character));
            continue;
        }
        if (++at >= value.size()) return false;
        const char code = value[at++];
        long number = 0;
        switch (code) {
        case 'a':
            text.push_back('\a');
            break;
        case 'b':
            text.push_back('\b');
            break;
        case 'f':
            text.push_back('\f');
            break;
        case 'n':
            text.push_back('\n');
            break;
        case 'r':
            text.push_back('\r');
            break;
        case 't':
            text.push_back('\t');
            break;
        case 'v':
            text.push_back('\v');
            break;
        case 'x':
            // As many hex digits as follow: the writer escapes a digit that would run on.
            if (at >= value.size() || HexValue(value[at]) < 0) return false;
            // Stopping once the number passes 0xFF keeps a long run of digits from overflowing:
            // \x1234 stops at 0x123 and is refused below.
            while (at < value.size() && HexValue(value[at]) >= 0 && number <= 0xFF)
                number = number * 16 + HexValue(value[at++]);
            if (number > 0xFF) return false;
            text.push_back(static_cast<char>(number));
            break;
        default:
            // Octal works the same way: \101 is 1 * 64 + 0 * 8 + 1 = 65, an 'A', and \0 is a zero
            // byte.
            if (code >= '0' && code <= '7') {
                number = code - '0';
                while (at < value.size() && value[at] >= '0' && value[at] <= '7' && number <= 0xFF)
                    number = number * 8 + (value[at++] - '0');
                if (number > 0xFF) return false;
                text.push_back(static_cast<char>(number));
            } else {
                text.push_back(code); // \" \\ \' \? and anything else stand for themselves
            }
            break;
        }
    }
    // A quote left open makes the whole value malformed.
    return !quoted;
}

} // namespace

// Inside the parentheses `file` is the parameter, which hides the member of the same name.
CliSettingsStore::CliSettingsStore(std::string file) : file(std::move(file)) {}

std::string CliSettingsStore::DefaultFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // Only an absolute path counts, as the XDG rules ask; a relative one is passed over for HOME.
    if (config && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        // The empty name makes Read answer settingsNotFound without opening anything.
        if (!home || !home[0]) return {};
        folder = std::string(home) + "/.config";
    }
    return folder + "/Orvane/Typloom.conf";
}

bool CliSettingsStore::DecodeByteArray(const std::string& value, std::string& bytes) {
    std::string text;
    if (!Unescape(value, text)) return false;
    static const std::string prefix = "@ByteArray(";
    // The extra 1 is for the closing parenthesis, so the shortest value taken is "@ByteArray()",
    // which gives no bytes. For "@ByteArray(abc)" the length is 15 and the prefix 11, leaving 15 -
    // 11 - 1 = 3 bytes.
    if (text.size() < prefix.size() + 1 || text.compare(0, prefix.size(), prefix) != 0 ||
        text.back() != ')')
        return false;
    bytes = text.substr(prefix.size(), text.size() - prefix.size() - 1);
    return true;
}

namespace {

// The whole settings file, opened as the editor's store has it: only a regular file, or a link
// to one, without waiting on a named pipe.
Error ReadSettingsFile(const std::string& file, std::string& content) {
    // With O_NONBLOCK the open of a named pipe returns at once, and the fstat check below can then
    // refuse it. O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return settingsNotFound;
        // A socket cannot be opened at all.
        struct stat info {};
        if (errno == ENXIO && ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return settingsNotAFile;
        return static_cast<Error>(errno);
    }
    struct stat info {};
    Error error = ::fstat(fd, &info) != 0 ? static_cast<Error>(errno) : 0;
    if (!error && !S_ISREG(info.st_mode)) error = settingsNotAFile;
    if (!error && info.st_size > maxFileSize) error = settingsTooLarge;
    char chunk[4096];
    while (!error) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // A failed read is reported as EIO whatever its errno was.
        if (got < 0) error = EIO;
        if (got <= 0) break;
        content.append(chunk, static_cast<size_t>(got));
        // It may have grown since it was looked at.
        if (content.size() > static_cast<size_t>(maxFileSize)) error = settingsTooLarge;
    }
    ::close(fd);
    return error;
}

} // namespace

// `size` is the buffer's capacity on the way in and the count of bytes copied on the way out. A
// 40-byte value with size 32 fills the buffer, leaves 32 and returns settingsMoreData. On other
// errors buffer and size stay as they were.
Error CliSettingsStore::Read(const std::string& name, uint8_t* buffer, size_t& size) {
    if (file.empty()) return settingsNotFound;
    std::string content;
    if (Error error = ReadSettingsFile(file, content)) return error;

    // Starts false, so keys before the first section header are not considered.
    bool general = false;
    for (size_t start = 0; start < content.size();) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        // Takes off the CR of a CR LF line end, which would otherwise spoil the header comparison
        // and the closing parenthesis.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            general = line == "[General]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!general || equals == std::string::npos) continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
        // The first line with this key decides; later duplicates are not reached, even if this one
        // is malformed.
        if (key != name) continue;
        std::string bytes;
        if (!DecodeByteArray(line.substr(equals + 1), bytes)) return EINVAL;
        const size_t delivered = std::min(bytes.size(), size);
        std::memcpy(buffer, bytes.data(), delivered);
        size = delivered;
        return bytes.size() > delivered ? settingsMoreData : 0;
    }
    return settingsNotFound;
}

// Refuses every write with the read-only error, without looking at the arguments.
Error CliSettingsStore::Write(const std::string&, const uint8_t*, size_t) {
    return EROFS;
}
