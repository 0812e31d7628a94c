/*
 * Reads the detail options in two ways that must accept the same input: PictureDetailFrom fills a
 * PictureDetail and reports usage errors, while PictureDetailOptionsValid only answers yes or no.
 * Both use the same word list, limits and ParseGamma, so a changed rule belongs in those shared
 * parts.
 */
#include "app/cli/picture_detail_options.h"

#include "prefs/picture_detail_prefs.h"

#include <cstdio>
#include <string>

namespace {

// The choice made from this list is stored directly as detail.kind, so the order of the words has
// to follow the values of the kinds.
const std::vector<const char*> detailWords = {"tone", "dither", "shapes"};

// An option that was not given passes, since its default is used.
bool Quiet(const CliArgs& args, const char* name, int low, int high) {
    const auto it = args.values.find(name);
    int value = 0;
    return it == args.values.end() || CliParseNumber(it->second, low, high, value);
}

} // namespace

const std::vector<CliOption> pictureDetailOptions = {
    {"--detail", true},   {"--invert", false}, {"--brightness", true},
    {"--contrast", true}, {"--gamma", true},
};

bool IsPictureDetailOption(const std::string& name) {
    for (const CliOption& option : pictureDetailOptions)
        if (name == option.name) return true;
    return false;
}

// "2.25" gives whole 2 and part 20 + 5, so 225; "0.5" gives 50. `hundredths` is left alone on
// failure.
bool ParseGamma(const std::string& text, int& hundredths) {
    // Written out rather than read with strtod, whose decimal point follows the locale.
    int whole = 0;
    size_t at = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        whole = whole * 10 + (text[at] - '0');
        // The limit is in hundredths, so this is only a coarse bound that keeps a long row of
        // digits from overflowing; the exact range is checked at the end.
        if (whole > maxPictureGamma) return false;
    }
    if (at == 0) return false;
    int part = 0;
    if (at < text.size() && text[at] == '.') {
        const size_t first = ++at;
        for (int scale = 10; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            // A third decimal is refused rather than rounded: "1.234" fails.
            if (at - first >= 2) return false;
            part += (text[at] - '0') * scale;
            scale /= 10;
        }
        if (at == first) return false;
    }
    // Anything left over fails, such as the comma in "1,5".
    if (at != text.size()) return false;
    const int value = whole * 100 + part;
    if (value < minPictureGamma || value > maxPictureGamma) return false;
    hundredths = value;
    return true;
}

bool PictureDetailFrom(const CliArgs& args, PictureDetail& detail) {
    // Starts from the remembered setting, so each option replaces just its own field. After a
    // false return `detail` may be partly changed and is not to be used.
    detail = pictureDetail;
    int kind = detail.kind, brightness = 0, contrast = 0;
    if (!CliChoice(args, "--detail", detailWords, detail.kind, kind) ||
        !CliNumber(args, "--brightness", minPictureLevel, maxPictureLevel, detail.brightness,
                   brightness) ||
        !CliNumber(args, "--contrast", minPictureLevel, maxPictureLevel, detail.contrast, contrast))
        return false;
    detail.kind = static_cast<uint8_t>(kind);
    detail.brightness = static_cast<int16_t>(brightness);
    detail.contrast = static_cast<int16_t>(contrast);
    // The option can only switch inversion on; without it the remembered value stays.
    if (args.Has("--invert")) detail.invert = 1;
    const auto gamma = args.values.find("--gamma");
    if (gamma != args.values.end()) {
        int hundredths = 0;
        if (!ParseGamma(gamma->second, hundredths)) {
            CliUsageError("--gamma needs a number from 0.1 to 10 with at most two decimals, not '" +
                          gamma->second + "'");
            return false;
        }
        detail.gamma = static_cast<int16_t>(hundredths);
    }
    return true;
}

bool PictureDetailOptionsValid(const CliArgs& args) {
    const auto detail = args.values.find("--detail");
    bool known = detail == args.values.end();
    // Without --detail `known` is already true, and the short circuit then keeps the end iterator
    // from being dereferenced.
    for (const char* word : detailWords) known = known || detail->second == word;
    const auto gamma = args.values.find("--gamma");
    int hundredths = 0;
    return known && Quiet(args, "--brightness", minPictureLevel, maxPictureLevel) &&
           Quiet(args, "--contrast", minPictureLevel, maxPictureLevel) &&
           (gamma == args.values.end() || ParseGamma(gamma->second, hundredths));
}
