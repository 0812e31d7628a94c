#pragma once

#include "prefs/preferences.h"

#include <string>
#include <vector>

struct Document;

// The Preferences dialog's rules; the application builds the dialog around them. The dialog
// works on `newPrefs` and puts it into effect only on an accepted OK.

constexpr int minDisplaySize = 6;
constexpr int maxDisplaySize = 14;
// The most bytes the prefix and picture character edits take (their fields hold a null too).
constexpr int maxPrefsText = 255;

// The fixed-width families of the catalogue, in catalogue order (building it if owed).
std::vector<std::string> PrefsFontNames();
// The size list: "6" to "14".
std::vector<std::string> PrefsSizeNames();

// What the controls show for a record. Texts are UTF-8 (bytes of the record read as
// Windows-1252). `fontIndex` is the entry of `fontNames` equal to displayFont without regard to
// case, and `sizeIndex` the size list's entry for displaySize; -1 when there is none.
struct PrefsItems {
    std::string columns, rows, pictureCharacters, messagePrefix;
    int fontIndex = -1;
    int sizeIndex = -1;
    bool allowNonASCII = false;
};
PrefsItems ShowPreferencesItems(const Preferences& record,
                                const std::vector<std::string>& fontNames);

// "Default A" and "Default B": the display font, its size and a built-in picture set.
void PrefsDefaultA(Preferences& record);
void PrefsDefaultB(Preferences& record);

// What the controls hold when OK is pressed. `fontName` is the font list's text ("" when
// nothing is chosen: the display font then stays as it was), `sizeIndex` the size list's
// position (-1 for none: the size stays).
struct PrefsEntries {
    std::string columns, rows;                    // corrected in place when out of range
    std::string pictureCharacters, messagePrefix; // UTF-8
    std::string fontName;
    int sizeIndex = -1;
};

// OK: reads the entries into `working` and checks them. On faults, shows messages 401, 402 and
// 403 (each at most once, in that order) and returns false: the dialog stays, the number
// fields showing their corrected values. Otherwise puts `working` into effect (the rules
// below) and returns true: the dialog closes.
//  - a new display font or size is measured again (CalculateFontGrays);
//  - a new font, size or colour lays `document`'s window out again and repaints it whole;
//  - unless the measurement failed, the picture characters are matched again
//    (CalculateGrayChars).
bool PrefsDialogOK(Document* document, Preferences& working, PrefsEntries& entries);
