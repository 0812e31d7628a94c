// Reading and writing freedesktop key files.
#include "files/desktop_entry.h"

#include <cstring>
#include <string_view>

namespace {

// The carriage return is stripped only at the end, so a line cut at its line feed from a CR LF
// file reads like any other. Text of nothing but blanks gives an empty string, because the second
// loop stops at `first`.
std::string Trim(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first &&
           (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r'))
        --last;
    return text.substr(first, last - first);
}

// Follows the same rules as Trim but copies nothing; the result points into the caller's text and
// is valid only as long as that is.
std::string_view TrimView(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Outside quotes these characters would be read by the launcher's own rules.
bool MustBeQuoted(char c) {
    // strchr also finds the terminating 0 of the list, so a 0 byte counts as one of these
    // characters.
    return std::strchr("\t\n\"'\\><~|&;$*?#()`", c) != nullptr;
}

} // namespace

DesktopGroups ParseDesktopEntry(const std::string& text) {
    DesktopGroups groups;
    std::map<std::string, std::string>* group = nullptr;
    size_t start = 0;
    // The `<=` lets a last line without a line feed through; `start` then becomes size + 1, which
    // ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            // A group that appears twice is continued, not replaced. The pointer stays valid while
            // other groups are added, since a map never moves its elements. A header without `]`
            // leaves no current group, so the keys under it are dropped.
            group = close == std::string::npos ? nullptr : &groups[line.substr(1, close - 1)];
            continue;
        }
        // Only the first `=` divides the line, so a value may itself contain `=`.
        const size_t equals = line.find('=');
        if (equals == std::string::npos || !group) continue;
        const std::string key = Trim(line.substr(0, equals));
        if (key.empty()) continue;
        // emplace does nothing when the key exists, which keeps the first value.
        group->emplace(key, Trim(line.substr(equals + 1)));
    }
    return groups;
}

bool DesktopKeyValue(const std::string& text, const std::string& group, const std::string& key,
                     std::string& value) {
    // ParseDesktopEntry skips lines with nothing before the `=`; without this test an empty key
    // would match one here.
    if (key.empty()) return false;
    const std::string_view all(text);
    bool inGroup = false;
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = TrimView(all.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            // A later header of the same name switches reading on again, so the first match is the
            // value ParseDesktopEntry would keep.
            inGroup = close != std::string_view::npos && line.substr(1, close - 1) == group;
            continue;
        }
        if (!inGroup) continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || TrimView(line.substr(0, equals)) != key) continue;
        // `value` is written only on a match; when false is returned the caller's string is
        // unchanged.
        value = std::string(TrimView(line.substr(equals + 1)));
        return true;
    }
    return false;
}

std::string DesktopUnescape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[i + 1]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        // Both characters are kept, so `\;` also reaches DesktopListValues intact.
        default:
            // Not an escape of the string rules: left for the quoting rules of Exec.
            out += '\\';
            out += value[i + 1];
            break;
        }
        // Skips the character after the backslash, so in `\\n` the second backslash cannot start a
        // line break: the result is a backslash and an n.
        ++i;
    }
    return out;
}

std::string DesktopEscape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == ' ' && i == 0)
            out += "\\s";
        else
            out += c;
    }
    return out;
}

// For example `5$ 10%` becomes `"5\$ 10%%"`, which DesktopExecArguments reads back as the one
// argument `5$ 10%`.
std::string DesktopExecQuote(const std::string& argument) {
    std::string out = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
        if (c == '%') out += '%';
    }
    return out + "\"";
}

// On false, `arguments` may already hold those completed before the error.
bool DesktopExecArguments(const std::string& exec, std::vector<std::string>& arguments) {
    arguments.clear();
    std::string current;
    // Tells an empty quoted argument `""`, which is kept, from the gap between several spaces,
    // which adds nothing.
    bool inArgument = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == ' ') {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        // Quotes do not end an argument: `a"b c"d` is the single argument `ab cd`.
        if (c == '"') {
            for (++i;; ++i) {
                if (i == exec.size()) return false;
                const char q = exec[i];
                if (q == '"') break;
                if (q == '\\') {
                    if (i + 1 == exec.size()) return false;
                    const char next = exec[++i];
                    if (next != '"' && next != '`' && next != '$' && next != '\\') return false;
                    current += next;
                } else if (q == '%') {
                    if (i + 1 < exec.size() && exec[i + 1] == '%') ++i;
                    current += '%';
                } else {
                    current += q;
                }
            }
            continue;
        }
        if (MustBeQuoted(c)) return false;
        if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') ++i;
        current += c;
    }
    if (inArgument) arguments.push_back(current);
    return true;
}

std::vector<std::string> DesktopListValues(const std::string& value) {
    std::vector<std::string> values;
    std::string current;
    for (size_t i = 0; i <= value.size(); ++i) {
        // The end of the value acts as a last separator, so `a\;b;c` gives `a;b` and `c`.
        if (i == value.size() || value[i] == ';') {
            if (!current.empty()) values.push_back(current);
            current.clear();
        } else if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == ';') {
            current += ';';
            ++i;
        } else {
            current += value[i];
        }
    }
    return values;
}
