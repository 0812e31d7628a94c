/*
 * Turns the --picture options into a PictureRequest and draws a picture that was already read into
 * a new page of that size. PictureRequestFrom or PictureOptionsValid checks the options, and
 * PicturePage then relies on their limits when it narrows sizes to 16 bits. The page size also
 * depends on the measured cell, so fontWidth and fontHeight must be set before PicturePage runs.
 */
#include "app/cli/picture_page.h"

#include "app/cli/picture_detail_options.h"
#include "convert/picture.h"
#include "convert/picture_detail.h"
#include "page/cell_size.h"
#include "prefs/fonts.h"
#include "prefs/picture_characters.h"
#include "prefs/preferences.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int maxColumns = 500;
// This limit and maxColumns both fit in int16_t, which the casts below count on.
constexpr int maxRows = 16000;
const std::vector<const char*> squishWords = {"direct", "proportional", "free"};

// Without --rows the page is just the picture: as wide as it is fitted into `columns` and as
// tall as that width gives. Free stretches it to the full width, at the proportions of the
// screen's cell.
void PageSize(int32_t pictureWidth, int32_t pictureHeight, int columns, int squish, int& width,
              int& height) {
    if (squish == squishDirect || squish == squishProportional) {
        int16_t w = 0, h = 0;
        PictureFit(pictureWidth, pictureHeight, static_cast<int16_t>(columns), maxRows, squish, w,
                   h);
        width = w;
        height = h;
        return;
    }
    width = columns;
    // A picture of 400 x 200 in 80 columns with a cell of 8 x 16 gives 200 * 8 / 16 * 80 / 400 =
    // 20 rows. Working in double avoids integer overflow for large pictures, and the max avoids a
    // division by zero.
    const double rows = static_cast<double>(pictureHeight) * fontWidth /
                        std::max<int>(fontHeight, 1) * columns / pictureWidth;
    // Rounded to the nearest row and clamped before the cast, so a very flat picture still gets
    // one row and a very tall one stays in range.
    height = static_cast<int>(std::clamp(std::floor(rows + 0.5), 1.0, double{maxRows}));
}

} // namespace

bool PictureRequestFrom(const CliArgs& args, PictureRequest& request) {
    // The chain stops at the first bad option. Preferences out of range are brought within the
    // limits, while the default of 0 rows lies outside what --rows accepts, so 0 can only mean
    // that it was not given.
    return CliNumber(args, "--columns", 1, maxColumns,
                     std::clamp<int>(preferences.defaultWidth, 1, maxColumns), request.columns) &&
           CliNumber(args, "--rows", 1, maxRows, 0, request.rows) &&
           CliChoice(args, "--scaling", squishWords,
                     std::min<int>(preferences.pictureSquish, squishFree), request.squish) &&
           PictureDetailFrom(args, request.detail);
}

bool PictureOptionsValid(const CliArgs& args) {
    int value = 0;
    for (const auto& option : args.values) {
        // A plain reference, not a structured binding: older compilers cannot capture those.
        const std::string& name = option.first;
        const std::string& text = option.second;
        if (IsPictureDetailOption(name)) continue; // checked below
        // Each branch is true for a bad value. The last `true` refuses every option not named
        // here, so a new option with a value must be added to this chain as well.
        if (name == "--columns"   ? !CliParseNumber(text, 1, maxColumns, value)
            : name == "--rows"    ? !CliParseNumber(text, 1, maxRows, value)
            : name == "--scaling" ? std::none_of(squishWords.begin(), squishWords.end(),
                                                 [&](const char* word) { return text == word; })
                                  : true)
            return false;
    }
    return PictureDetailOptionsValid(args);
}

int PicturePage(const PictureRequest& request, const std::vector<uint8_t>& picture, bool vector,
                int32_t pictureWidth, int32_t pictureHeight, Page& page, bool& made) {
    // Set first so that each early return leaves it false; a return of 0 alone does not mean that
    // there is a page.
    made = false;
    int width = request.columns, height = request.rows;
    // With --rows given, the page takes exactly the columns and rows asked for, whatever the
    // picture's proportions.
    if (request.rows == 0)
        PageSize(pictureWidth, pictureHeight, request.columns, request.squish, width, height);
    if (width <= 0 || height <= 0) return 0; // too thin for a single cell
    if (PageNew(page, static_cast<int16_t>(width), static_cast<int16_t>(height)) != 0) return 1;
    // Draws into the page just made, so PageNew has to succeed first. The scaling is passed on
    // here because it also governs how the picture lies within a page of fixed rows.
    if (PictureOnPageDetailed(page, picture.data(), static_cast<uint32_t>(picture.size()), vector,
                              request.squish, MakePictureCharacters(), request.detail) != 0)
        return 1;
    made = true;
    return 0;
}
