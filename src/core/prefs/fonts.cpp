// The font catalogue.
#include "prefs/fonts.h"

#include "prefs/preferences.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

std::vector<FontData> fontData;
int16_t numFonts = 0;

namespace {

bool fontNamesOwed = false;

// One byte is held back for the 0 that ends the name.
constexpr size_t nameCapacity = sizeof(FontData::name) - 1;

// Counting and filling both filter through this test, so they agree on which families get an
// entry. A 0 byte inside a name would cut it short in FontNameCompare.
bool FontNameFits(const std::string& name) {
    return !name.empty() && name.size() <= nameCapacity && name.find('\0') == std::string::npos;
}

// Folds ASCII letters only; the bytes of other UTF-8 characters compare as they are.
int FoldCase(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

// The ending 0 sorts below every other byte, so a name comes before its own extensions: "Arial"
// before "Arial Black".
int FontNameCompare(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int ca = FoldCase(static_cast<unsigned char>(*a));
        const int cb = FoldCase(static_cast<unsigned char>(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

// Samples a few narrow and wide characters against the space at 24 pixels; one differing advance
// width is enough to reject the face.
bool FontIsFixed(FontsPort& fonts, const std::string& face) {
    const AdvanceWidths widths = fonts.Advances(FontRequest{face, 24, false, false});
    const int32_t space = widths[' '];
    for (uint8_t code : {'w', '|', '.', 'a'})
        if (widths[code] != space) return false;
    return true;
}

// Stops at INT16_MAX because numFonts is 16 bits wide.
void FontCountProc(const FontFamily& family, int16_t& count) {
    if (FontNameFits(family.name) && count < INT16_MAX) ++count;
}

// The caller must make sure `next` points at a free entry; it moves on only when the family is
// accepted.
void FontAnalyseProc(FontsPort& fonts, const FontFamily& family, FontData*& next) {
    if (!FontNameFits(family.name)) return;
    FontData& entry = *next;
    // Clearing the entry first supplies the 0 after the copied name.
    entry = FontData{};
    std::memcpy(entry.name.data(), family.name.data(), family.name.size());
    // Only a family the platform calls fixed pitch is measured; the others never qualify.
    entry.fixed = family.fixedPitch && FontIsFixed(fonts, family.name) ? 1 : 0;
    ++next;
}

Error CalculateFontNames() {
    // Cleared before any step can fail, so EnsureFontNames does not try again after an error.
    fontNamesOwed = false;
    FontsPort* fonts = Fonts();
    if (!fonts) return ReportError(EINVAL);
    const std::vector<FontFamily> families = fonts->Families();

    int16_t count = 0;
    for (const FontFamily& family : families) FontCountProc(family, count);

    // Built aside, so an early error return leaves the old catalogue and its count untouched.
    std::vector<FontData> entries;
    try {
        entries.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return ReportError(ENOMEM);
    }
    FontData* next = entries.data();
    FontData* const end = entries.data() + entries.size();
    for (const FontFamily& family : families) {
        // Reached with families left over when the count stopped at its limit, or when only
        // rejected names remain.
        if (next == end) break;
        FontAnalyseProc(*fonts, family, next);
    }

    // A selection sort: on equal names the entry found first stays in place.
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t smallest = i;
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (FontNameCompare(entries[j].name.data(), entries[smallest].name.data()) < 0)
                smallest = j;
        if (smallest != i) std::swap(entries[i], entries[smallest]);
    }

    fontData = std::move(entries);
    numFonts = count;
    return 0;
}

void DeferFontNames() {
    fontNamesOwed = true;
}

Error EnsureFontNames() {
    if (!fontNamesOwed) return 0;
    fontNamesOwed = false;
    return CalculateFontNames();
}

// Computes a * b / c in 64 bits, rounding halves away from zero and clamping to 32 bits; a zero
// divisor gives 0. For -5, 1, 2: (5 + 1) / 2 = 3, so -3.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return 0;
    const int64_t product = int64_t{a} * b;
    const int64_t half = (c < 0 ? -int64_t{c} : int64_t{c}) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude =
        ((product < 0 ? -product : product) + half) / (c < 0 ? -int64_t{c} : int64_t{c});
    const int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX) return INT32_MAX;
    if (result < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(result);
}

FontRequest DisplayFontRequest(FontsPort& fonts) {
    const auto& field = preferences.displayFont;
    // The length is bounded by the field, so a name that fills it without a 0 byte is still read
    // correctly.
    const size_t length = strnlen(field.data(), field.size());
    // Points become pixels at 72 points to the inch: size 12 at 96 dpi gives 16.
    return FontRequest{std::string(field.data(), length),
                       MulDiv(preferences.displaySize, fonts.LogicalDpiY(), 72), false, false};
}
