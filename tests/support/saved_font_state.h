#pragma once

#include "page/cell_size.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include <cstdint>
#include <vector>

// The preferences, the font catalogue and the cell size, kept by Save and put back by Restore,
// for tests that change them.
class SavedFontState {
public:
    void Save() {
        savedPreferences = preferences;
        savedFonts = fontData;
        savedNumFonts = numFonts;
        savedWidth = fontWidth;
        savedHeight = fontHeight;
    }
    void Restore() const {
        preferences = savedPreferences;
        fontData = savedFonts;
        numFonts = savedNumFonts;
        fontWidth = savedWidth;
        fontHeight = savedHeight;
    }

private:
    Preferences savedPreferences;
    std::vector<FontData> savedFonts;
    int16_t savedNumFonts = 0;
    int16_t savedWidth = 8;
    int16_t savedHeight = 16;
};
