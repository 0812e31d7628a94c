#pragma once

#include "base/error.h"
#include "ports/fonts_port.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The font catalogue, the display font's cell and the darkness of every character code, made
// after the preferences are loaded (CalculateFontNames, CalculateFontGrays, CalculateGrayChars);
// the Preferences dialog runs the last two again.
//
// The first window needs only the cell, so start-up measures it alone (CalculateCellSize) and
// leaves the catalogue and the darkness tables owed (DeferFontNames, DeferFontGrays) until the
// window has been painted. Whatever reads fontData, numFonts, charPixels, charGrays or
// grayChars calls EnsureFontNames or EnsureFontGrays first; with nothing owed they do nothing.

// One catalogue entry: a family's face name (UTF-8, null-terminated) and whether it passed the
// fixed-width test.
struct FontData {
    std::array<char, 32> name{};
    uint8_t fixed = 0;
};

// The catalogue, sorted by name without regard to case; made once for the life of the program.
extern std::vector<FontData> fontData;
extern int16_t numFonts;

// Black pixels of each code drawn alone in one display cell.
extern std::array<int16_t, 256> charPixels;
// Each code's darkness among all 256: 0 the lightest, 255 the darkest.
extern std::array<uint8_t, 256> charGrays;
// For each darkness level, the nearest character of preferences.grayscaleCharacters.
extern std::array<uint8_t, 256> grayChars;

// Builds fontData and numFonts from the fonts port. A family whose name does not fit the
// 31 bytes of a name field is left out: a cut name would choose some other font.
Error CalculateFontNames();
// The two passes over the families: the first counts, the second fills the entry `next`
// points to and advances it. Both skip the same families.
void FontCountProc(const FontFamily& family, int16_t& count);
void FontAnalyseProc(FontsPort& fonts, const FontFamily& family, FontData*& next);
// The fixed-width test of a family the platform reports as fixed pitch: at 24 pixels, "w",
// "|", "." and "a" advance as far as the space.
bool FontIsFixed(FontsPort& fonts, const std::string& face);
// Case-insensitive comparison of two names, as the catalogue is sorted.
int FontNameCompare(const char* a, const char* b);

// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
// The display font as the preferences name it: displaySize points at the screen's resolution.
FontRequest DisplayFontRequest(FontsPort& fonts);

// Measures the display font: fontWidth and fontHeight (page/cell_size.h, at least 1 each),
// charPixels and charGrays.
Error CalculateFontGrays();
// The picture set (preferences.grayscaleCharacters up to its 0): how many characters it has and
// the fewest and most black pixels among them in charPixels, its scale of darkness.
struct PictureSetScale {
    size_t count = 0;
    int32_t lightest = INT16_MAX;
    int32_t darkest = 0;
};
PictureSetScale MeasuredPictureSet();

// Builds grayChars from charPixels and preferences.grayscaleCharacters (measuring owed
// darkness first, so the set is never matched against empty counts).
void CalculateGrayChars();

// Measures only fontWidth and fontHeight (at least 1 each), as CalculateFontGrays does.
Error CalculateCellSize();
// Marks the catalogue as owed: EnsureFontNames will build it.
void DeferFontNames();
// Marks charPixels, charGrays and grayChars as owed: EnsureFontGrays will make them for the
// cell measured last.
void DeferFontGrays();
// Builds the owed catalogue (CalculateFontNames), once: a failure is reported there and not
// tried again. 0 when nothing was owed.
Error EnsureFontNames();
// Measures the owed darkness of every code in the cell measured last and builds grayChars,
// once, as CalculateFontGrays and CalculateGrayChars would. 0 when nothing was owed.
Error EnsureFontGrays();
