// How dark each character looks in the display font, and the picture characters by darkness.
#include "page/cell_size.h"
#include "page/offscreen.h"
#include "prefs/fonts.h"
#include "prefs/picture_characters.h"
#include "prefs/preferences.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

std::array<int16_t, 256> charPixels{};
std::array<uint8_t, 256> charGrays{};
std::array<uint8_t, 256> grayChars{};

namespace {

// All 256 codes go into one raster, a grid of cells, and are drawn in one pass; each is
// clipped to its own cell, which is what drawing it alone into a one-cell raster gives.
constexpr int32_t gridColumns = 16;
constexpr int32_t gridRows = 256 / gridColumns;

bool fontGraysOwed = false;

int16_t ClampCell(int32_t pixels) {
    return static_cast<int16_t>(std::clamp(pixels, 1, 1024));
}

// Black pixels in columns [left, left + width) of an image row of a 1-bit raster.
int32_t CountRowBits(const uint8_t* row, int32_t left, int32_t width) {
    int32_t count = 0;
    for (int32_t x = left; x < left + width; ++x) count += OffscreenRowBit(row, x);
    return count;
}

int32_t CountCellBits(const Offscreen& raster, int32_t code, int32_t width, int32_t height) {
    const int32_t left = code % gridColumns * width;
    const int32_t top = code / gridColumns * height;
    int32_t count = 0;
    for (int32_t y = top; y < top + height; ++y)
        count += CountRowBits(OffscreenRow(raster, y), left, width);
    return count;
}

// Every pixel-to-cell conversion divides by these: a font reporting nothing still gets a
// one-pixel cell.
void MeasureCell(FontsPort& fonts, const FontRequest& display) {
    const FontMetrics metrics = fonts.Metrics(display);
    fontWidth = ClampCell(metrics.averageWidth);
    fontHeight = ClampCell(metrics.height);
}

// charPixels and charGrays for the cell as it was measured.
Error MeasureDarkness(FontsPort& fonts, const FontRequest& display) {
    Offscreen raster;
    Error error = MyCreateOffscreen(raster, fontWidth * gridColumns, fontHeight * gridRows, 1);
    if (error) return error;
    std::array<uint8_t, 256> codes;
    for (int code = 0; code < 256; ++code) codes[code] = static_cast<uint8_t>(code);
    error = fonts.DrawCells(raster, display, fontWidth, fontHeight, gridColumns, codes.data(),
                            codes.size());
    if (error) return error;

    int32_t lightest = INT16_MAX, darkest = 0;
    for (int code = 0; code < 256; ++code) {
        const int32_t count =
            std::min<int32_t>(CountCellBits(raster, code, fontWidth, fontHeight), INT16_MAX);
        charPixels[code] = static_cast<int16_t>(count);
        lightest = std::min(lightest, count);
        darkest = std::max(darkest, count);
    }
    MeasureCharShapes(raster, fontWidth, fontHeight, gridColumns);
    // All codes alike leave no scale to spread them over: they all count as the lightest.
    const int32_t range = darkest - lightest;
    for (int code = 0; code < 256; ++code)
        charGrays[code] =
            range == 0 ? 0 : static_cast<uint8_t>((charPixels[code] - lightest) * 255 / range);
    return 0;
}

} // namespace

Error CalculateFontGrays() {
    fontGraysOwed = false;
    FontsPort* fonts = Fonts();
    if (!fonts) return ReportError(EINVAL);
    const FontRequest display = DisplayFontRequest(*fonts);
    MeasureCell(*fonts, display);
    return MeasureDarkness(*fonts, display);
}

Error CalculateCellSize() {
    FontsPort* fonts = Fonts();
    if (!fonts) return ReportError(EINVAL);
    MeasureCell(*fonts, DisplayFontRequest(*fonts));
    return 0;
}

void DeferFontGrays() {
    fontGraysOwed = true;
}

Error EnsureFontGrays() {
    if (!fontGraysOwed) return 0;
    fontGraysOwed = false;
    FontsPort* fonts = Fonts();
    // As at start-up, the picture characters are chosen whatever the measurement returned.
    const Error error =
        fonts ? MeasureDarkness(*fonts, DisplayFontRequest(*fonts)) : ReportError(EINVAL);
    CalculateGrayChars();
    return error;
}

PictureSetScale MeasuredPictureSet() {
    const auto& set = preferences.grayscaleCharacters;
    PictureSetScale scale;
    scale.count = static_cast<size_t>(std::find(set.begin(), set.end(), '\0') - set.begin());
    for (size_t i = 0; i < scale.count; ++i) {
        const int32_t pixels = charPixels[static_cast<uint8_t>(set[i])];
        scale.lightest = std::min(scale.lightest, pixels);
        scale.darkest = std::max(scale.darkest, pixels);
    }
    return scale;
}

void CalculateGrayChars() {
    // Matching the set against counts not yet taken would give nonsense; measuring builds
    // grayChars itself.
    if (fontGraysOwed) {
        EnsureFontGrays();
        return;
    }
    const auto& set = preferences.grayscaleCharacters;
    const PictureSetScale scale = MeasuredPictureSet();
    const size_t n = scale.count;
    if (n == 0) {
        grayChars.fill(' ');
        return;
    }
    const int32_t setLightest = scale.lightest;
    // A set whose characters all count alike maps every level to its first character.
    const int32_t range = scale.darkest - scale.lightest;
    std::array<int32_t, 256> setDarkness{};
    for (size_t i = 0; i < n; ++i)
        setDarkness[i] =
            range == 0 ? 0 : (charPixels[static_cast<uint8_t>(set[i])] - setLightest) * 255 / range;
    for (int32_t level = 0; level < 256; ++level) {
        int32_t bestDistance = INT16_MAX;
        for (size_t i = 0; i < n; ++i) {
            const int32_t distance = std::abs(setDarkness[i] - level);
            if (distance < bestDistance) {
                bestDistance = distance;
                grayChars[level] = static_cast<uint8_t>(set[i]);
            }
        }
    }
}
