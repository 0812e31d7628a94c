#include "prefs/preferences.h"

#include <cstring>

Preferences preferences;
Preferences newPrefs;

// From the lightest to the darkest as they usually measure; the order only breaks ties.
const char defaultAChars[] = {32, 96, 39, 126, 33, 58, 59, 61, 42, 38, 37, 106, 51,
                              36, 83, 56, 52,  85, 65, 82, 35, 64, 72, 78, 77,  0};
const char defaultBChars[] = {32, 46, 96, 39, 94, 34, 45, 33, 126, 61, 63, 43, 106, 37,
                              51, 36, 57, 53, 38, 56, 83, 68, 88,  35, 78, 66, 64,  0};

std::string_view MessagePrefix() {
    // The prefix is held null-terminated, but never read past its field.
    const auto& prefix = preferences.messagePrefix;
    return {prefix.data(), strnlen(prefix.data(), prefix.size())};
}
