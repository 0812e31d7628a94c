#pragma once

#include <map>
#include <string>
#include <vector>

// A small reader and writer of the freedesktop key files (desktop entries, mimeapps.list), of
// our own: general settings readers treat backslashes, semicolons and localised keys their
// own way and would not read back what we wrote.

// Groups by name, keys by name (localised keys such as Name[de] are keys of their own), each
// value as written, before unescaping. Comments, blank lines and lines that are neither a
// group header nor a key go unread; keys before the first group belong to none and are
// dropped; a repeated key keeps its first value.
using DesktopGroups = std::map<std::string, std::map<std::string, std::string>>;
DesktopGroups ParseDesktopEntry(const std::string& text);

// The value of `key` in `group` as written, read by the same rules as ParseDesktopEntry but
// without taking in the rest: for the desktop's long lists, where one key is wanted. False
// when there is none.
bool DesktopKeyValue(const std::string& text, const std::string& group, const std::string& key,
                     std::string& value);

// A string value's escapes: \s space, \n, \t, \r, \\ a backslash; any other backslash stays.
std::string DesktopUnescape(const std::string& value);
// The escapes a value needs to be read back unchanged: backslashes, line breaks, tabs, and a
// space at the start.
std::string DesktopEscape(const std::string& value);

// One argument of an Exec value, always in double quotes: ", `, $ and \ escaped with a
// backslash, % doubled. The result still needs DesktopEscape to go into a file.
std::string DesktopExecQuote(const std::string& argument);
// Splits an unescaped Exec value into its arguments by the quoting rules, "%%" read as "%";
// field codes such as %f stay as they are. False for a value the rules do not allow (an
// unterminated quote, a character that must be quoted outside quotes, a stray escape).
bool DesktopExecArguments(const std::string& exec, std::vector<std::string>& arguments);

// The entries of a list value ("a;b;c;" or "a;b"), without the empty ones.
std::vector<std::string> DesktopListValues(const std::string& value);
