/*
 * Shrinks a picture in integer arithmetic by averaging the source pixels each target pixel covers.
 * Both sides are first cut into spans, and every span is checked against the source's edge before
 * a pixel is read. Each covered row is then summed across, and the row sums are added down. The
 * weights of one span add up to exactly 1 << 14, because its last pixel takes what is left;
 * brightness and freedom from overflow rest on that.
 */
#include "app/cli/smooth_scale.h"

#include <cstddef>

namespace {

// Weights are fractions of 1 << 14, positions fractions of 1 << 16.
constexpr int32_t unit = 1 << 14;

// For each target pixel along one side: the first source pixel it covers, the weight of that
// first pixel and the weight of each further one.
struct Span {
    int32_t first;
    int32_t firstWeight;
    int32_t weight;
};

std::vector<Span> Spans(int32_t source, int32_t target) {
    std::vector<Span> spans(static_cast<size_t>(target));
    const int64_t step = (int64_t{source} << 16) / target;
    // Rounded up so that no remainder spills into an extra pixel: 3 pixels to 1 gives 5462, and
    // the weights 5462, 5462, 5460. With 5461 there would be 1 left over for a fourth pixel, past
    // the edge.
    const auto weight = static_cast<int32_t>((int64_t{target} * unit + source - 1) / source);
    int64_t at = 0;
    for (Span& span : spans) {
        span.first = static_cast<int32_t>(at >> 16);
        // The share of the first pixel after the start: 5 pixels to 2 puts the second span at 2.5,
        // so it takes half of 6554, 3277.
        span.firstWeight = static_cast<int32_t>(((0x10000 - (at & 0xffff)) * weight) >> 16);
        span.weight = weight;
        at += step;
    }
    return spans;
}

// Whether a span stays within `size` source pixels. Its last pixel may weigh nothing and is
// then never read.
bool Inside(const Span& span, int32_t size) {
    // Counts the steps Across takes, without reading; the two must change together. `left` ends at
    // 0 only when the first pixel has the full weight.
    int32_t last = span.first;
    int32_t left = unit - span.firstWeight;
    for (; left > span.weight; left -= span.weight) ++last;
    ++last;
    return last < size || (last == size && left == 0);
}

struct Sums {
    uint32_t red = 0, green = 0, blue = 0;
};

// One row's pixels under a span, weighted.
Sums Across(const uint32_t* row, const Span& span) {
    const uint32_t* pixel = row + span.first;
    auto add = [&](uint32_t value, int32_t weight, Sums& sums) {
        sums.red += ((value >> 16) & 0xff) * static_cast<uint32_t>(weight);
        sums.green += ((value >> 8) & 0xff) * static_cast<uint32_t>(weight);
        sums.blue += (value & 0xff) * static_cast<uint32_t>(weight);
    };
    Sums sums;
    add(*pixel, span.firstWeight, sums);
    int32_t left = unit - span.firstWeight;
    for (; left > span.weight; left -= span.weight) add(*++pixel, span.weight, sums);
    if (left > 0) add(*++pixel, left, sums);
    return sums;
}

void AddDown(Sums& total, const Sums& row, int32_t weight) {
    const auto w = static_cast<uint32_t>(weight);
    // A row sum is at most 255 << 14. Dropping 4 bits keeps the total within 255 << 24, so it fits
    // 32 bits and the average is its top byte.
    total.red += (row.red >> 4) * w;
    total.green += (row.green >> 4) * w;
    total.blue += (row.blue >> 4) * w;
}

} // namespace

bool SmoothScaleDown(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight,
                     int width, int height, std::vector<uint32_t>& scaled) {
    // Positive targets smaller than the source also rule out source sizes of zero or less, before
    // the casts to size_t.
    if (width <= 0 || height <= 0 || width >= sourceWidth || height >= sourceHeight ||
        sourceWidth >= (1 << 16) || sourceHeight >= (1 << 16) ||
        source.size() != size_t(sourceWidth) * size_t(sourceHeight))
        return false;
    const std::vector<Span> across = Spans(sourceWidth, width);
    const std::vector<Span> down = Spans(sourceHeight, height);
    for (const Span& span : across)
        if (!Inside(span, sourceWidth)) return false;
    for (const Span& span : down)
        if (!Inside(span, sourceHeight)) return false;
    scaled.assign(size_t(width) * size_t(height), 0);
    const auto stride = static_cast<size_t>(sourceWidth);
    for (int y = 0; y < height; ++y) {
        const Span& rows = down[static_cast<size_t>(y)];
        uint32_t* out = scaled.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const Span& columns = across[static_cast<size_t>(x)];
            const uint32_t* row = source.data() + size_t(rows.first) * stride;
            Sums total;
            AddDown(total, Across(row, columns), rows.firstWeight);
            int32_t left = unit - rows.firstWeight;
            for (; left > rows.weight; left -= rows.weight) {
                row += stride;
                AddDown(total, Across(row, columns), rows.weight);
            }
            row += stride;
            if (left > 0) AddDown(total, Across(row, columns), left);
            out[x] = 0xff000000u | ((total.red >> 24) << 16) | ((total.green >> 24) << 8) |
                     (total.blue >> 24);
        }
    }
    return true;
}
