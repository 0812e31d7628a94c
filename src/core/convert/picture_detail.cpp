#include "convert/picture_detail.h"

#include "convert/picture.h"
#include "page/offscreen.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

namespace {

// Dither works on darkness with four bits of fraction: 0 .. 255 is 0 .. 4080, so that the
// sixteenths it passes on are not lost to rounding.
constexpr int32_t fraction = 16;

// How a cell is read: divided into columns x rows parts (one part for Dither, shapeColumns x
// shapeRows for Shapes), each read with across x down samples of the picture. A cell gets no
// more samples each way than the picture has pixels there, at most maxCellSamples, and fewer
// while the whole grid would pass sampleBudget samples: a large page costs one sample a part.
constexpr int maxCellSamples = 8;
constexpr int64_t sampleBudget = int64_t{1} << 18;

struct Grid {
    int columns = 1;
    int rows = 1;
    int across = 1;
    int down = 1;
    int Parts() const { return columns * rows; }
};

Grid GridFor(int columns, int rows, int32_t pictureWidth, int32_t pictureHeight, int16_t width,
             int16_t height) {
    auto wanted = [](int64_t pixels, int64_t cells, int parts) {
        const int64_t most = maxCellSamples / parts;
        return static_cast<int>(std::clamp<int64_t>((pixels + cells * parts - 1) / (cells * parts),
                                                    1, std::max<int64_t>(most, 1)));
    };
    Grid grid{columns, rows, wanted(pictureWidth, width, columns),
              wanted(pictureHeight, height, rows)};
    const int64_t parts = int64_t{width} * height * grid.Parts();
    while (parts * grid.across * grid.down > sampleBudget && (grid.across > 1 || grid.down > 1)) {
        if (grid.across >= grid.down)
            --grid.across;
        else
            --grid.down;
    }
    return grid;
}

// tally[v]: how many pixels of the raster have darkness v, counted into four tables in turn so
// that runs of one gray do not wait on each other.
std::array<int32_t, 256> Tally(const Offscreen& raster) {
    std::array<std::array<int32_t, 256>, 4> tables{};
    for (int32_t y = 0; y < raster.height; ++y) {
        const uint8_t* row = OffscreenRow(raster, y);
        int32_t x = 0;
        for (; x + 4 <= raster.width; x += 4) {
            ++tables[0][row[x]];
            ++tables[1][row[x + 1]];
            ++tables[2][row[x + 2]];
            ++tables[3][row[x + 3]];
        }
        for (; x < raster.width; ++x) ++tables[0][row[x]];
    }
    for (size_t level = 0; level < 256; ++level)
        tables[0][level] += tables[1][level] + tables[2][level] + tables[3][level];
    return tables[0];
}

// The sums of each part of one row of cells: sums[c * parts + part], each the total of its
// samples through `levels`.
class PartSums {
public:
    PartSums(const Offscreen& raster, int16_t width, Grid grid)
        : raster(raster), grid(grid), width(width),
          sums(static_cast<size_t>(width) * grid.Parts()) {}

    void Row(int32_t cellRow, const std::array<uint8_t, 256>& levels) {
        std::fill(sums.begin(), sums.end(), 0);
        const int parts = grid.Parts();
        for (int part = 0; part < grid.rows; ++part) {
            for (int s = 0; s < grid.down; ++s) {
                const int32_t y = (cellRow * grid.rows + part) * grid.down + s;
                const uint8_t* pixel = OffscreenRow(raster, y);
                int32_t* sum = sums.data() + part * grid.columns;
                if (grid.across == 1 && grid.columns == shapeColumns) {
                    // A large page's case, one sample a part: kept simple for speed.
                    for (int32_t c = 0; c < width; ++c, sum += parts, pixel += shapeColumns)
                        for (int column = 0; column < shapeColumns; ++column)
                            sum[column] += levels[pixel[column]];
                    continue;
                }
                for (int32_t c = 0; c < width; ++c, sum += parts)
                    for (int column = 0; column < grid.columns; ++column) {
                        int32_t total = 0;
                        for (int a = 0; a < grid.across; ++a) total += levels[*pixel++];
                        sum[column] += total;
                    }
            }
        }
    }

    // The raw sums of a cell's parts: darkness 0 .. 255 times the samples of a part.
    const int32_t* Parts(int32_t cell) const {
        return sums.data() + static_cast<size_t>(cell) * grid.Parts();
    }
    int32_t Cell(int32_t cell) const {
        int32_t total = 0;
        for (int part = 0; part < grid.Parts(); ++part)
            total += sums[static_cast<size_t>(cell) * grid.Parts() + static_cast<size_t>(part)];
        return total * fraction / (grid.across * grid.down * grid.Parts());
    }

private:
    const Offscreen& raster;
    Grid grid;
    int16_t width;
    std::vector<int32_t> sums;
};

// The error of a cell passed on to the cells not yet drawn, in serpentine order: rows from the
// top, the even ones left to right and the odd ones back. Seven sixteenths go to the next cell
// of the row, three, five and one to the three cells below it (behind, under, ahead). Whatever
// the divisions leave goes to the cell ahead below, so no error is lost.
class Diffusion {
public:
    explicit Diffusion(int16_t width)
        : here(static_cast<size_t>(width) + 2), below(static_cast<size_t>(width) + 2) {}

    void NextRow() {
        here.swap(below);
        std::fill(below.begin(), below.end(), 0);
    }
    int32_t Carried(int32_t cell) const { return here[static_cast<size_t>(cell) + 1]; }
    void Pass(int32_t cell, int32_t step, int32_t error) {
        const size_t at = static_cast<size_t>(cell) + 1;
        const int32_t ahead = error * 7 / 16, behind = error * 3 / 16, under = error * 5 / 16;
        here[at + static_cast<size_t>(step)] += ahead;
        below[at - static_cast<size_t>(step)] += behind;
        below[at] += under;
        below[at + static_cast<size_t>(step)] += error - ahead - behind - under;
    }

private:
    std::vector<int32_t> here, below;
};

// How much more a difference in a cell's whole darkness weighs in Shapes than the same
// difference spread unevenly over its parts, in eighths: the shading of an area must hold
// while its edges are followed.
constexpr int64_t wholeWeightEighths = 64;

// The picture set for Shapes: its characters ordered by the darkness of their parts, so the
// search can start at the nearest and stop where darkness alone rules the rest out.
struct ShapeSet {
    struct Entry {
        uint8_t code;
        int64_t total; // the sum of its parts
        std::array<int32_t, shapeParts> parts;
    };
    std::vector<Entry> entries;

    // `samples`: how many samples a part of the picture is the sum of; the characters' parts
    // are scaled to the same, so the two compare without a division for every cell.
    ShapeSet(const std::vector<PictureGlyph>& glyphs, int32_t samples) {
        for (const PictureGlyph& glyph : glyphs) {
            Entry entry{glyph.code, 0, {}};
            for (int part = 0; part < shapeParts; ++part) {
                // Held to a few times the scale, so the costs below stay within 32 bits.
                entry.parts[static_cast<size_t>(part)] =
                    std::clamp<int32_t>(glyph.parts[static_cast<size_t>(part)], -2 * 255, 3 * 255) *
                    samples;
                entry.total += entry.parts[static_cast<size_t>(part)];
            }
            entries.push_back(entry);
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.total < b.total; });
    }

    // The difference of a whole cell's darkness alone: a floor for Cost.
    static int64_t Floor(int64_t difference) {
        return difference * difference * (8 + wholeWeightEighths) / (8 * shapeParts);
    }
    static int64_t Cost(const int32_t* cell, int64_t cellTotal, const Entry& entry) {
        // A picture's part is at most 255 times 8 samples and a character's lies within -510 to
        // 765 times as many, so a difference is below 6200 and eight squares fit 32 bits.
        int32_t parts = 0;
        for (size_t part = 0; part < shapeParts; ++part) {
            const int32_t d = cell[part] - entry.parts[part];
            parts += d * d;
        }
        const int64_t cost = parts;
        const int64_t whole = cellTotal - entry.total;
        return cost + whole * whole * wholeWeightEighths / (8 * shapeParts);
    }

    // The character whose parts are nearest; ties go to the one found first.
    uint8_t Nearest(const int32_t* cell) const {
        int64_t cellTotal = 0;
        for (size_t part = 0; part < shapeParts; ++part) cellTotal += cell[part];
        auto above =
            std::lower_bound(entries.begin(), entries.end(), cellTotal,
                             [](const Entry& entry, int64_t total) { return entry.total < total; });
        auto up = above;
        auto down = above;
        int64_t best = INT64_MAX;
        uint8_t code = entries.front().code;
        auto consider = [&](const Entry& entry) {
            const int64_t cost = Cost(cell, cellTotal, entry);
            if (cost < best) {
                best = cost;
                code = entry.code;
            }
        };
        while (up != entries.end() || down != entries.begin()) {
            bool any = false;
            if (up != entries.end() && Floor(up->total - cellTotal) < best) {
                consider(*up++);
                any = true;
            }
            if (down != entries.begin() && Floor(cellTotal - (down - 1)->total) < best) {
                consider(*--down);
                any = true;
            }
            if (!any) break;
        }
        return code;
    }
};

// The picture read at the grid's samples: one raster pixel for each.
Error SampleFine(Offscreen& raster, const PicturePlace& place, const uint8_t* picture,
                 uint32_t size, bool vector, const Grid& grid) {
    const int64_t fineWidth = int64_t{place.width} * grid.columns * grid.across;
    const int64_t fineHeight = int64_t{place.height} * grid.rows * grid.down;
    if (fineWidth > INT32_MAX || fineHeight > INT32_MAX) return ReportError(ENOMEM);
    if (Error error = MyCreateOffscreen(raster, static_cast<int32_t>(fineWidth),
                                        static_cast<int32_t>(fineHeight), 8))
        return error;
    return PictureReadGray(place, picture, size, vector, raster);
}

void DrawDither(Page& page, int atCol, int atRow, int16_t width, int16_t height, PartSums& sums,
                const std::array<uint8_t, 256>& levels, const PictureCharacters& characters) {
    std::array<int32_t, 256> darknessOf{};
    for (const PictureGlyph& glyph : characters.glyphs)
        darknessOf[glyph.code] = glyph.darkness * fraction;
    Diffusion diffusion(width);
    for (int32_t r = 0; r < height; ++r) {
        sums.Row(r, levels);
        const bool forward = r % 2 == 0;
        const int32_t step = forward ? 1 : -1;
        uint8_t* row = &page.At(atCol, atRow + r);
        for (int32_t k = 0; k < width; ++k) {
            const int32_t c = forward ? k : width - 1 - k;
            const int32_t wanted = sums.Cell(c) + diffusion.Carried(c);
            const int32_t level = std::clamp((wanted + fraction / 2) / fraction, 0, 255);
            const uint8_t code = characters.grayChars[static_cast<size_t>(level)];
            row[c] = code;
            diffusion.Pass(c, step, wanted - darknessOf[code]);
        }
        diffusion.NextRow();
    }
}

void DrawShapes(Page& page, int atCol, int atRow, int16_t width, int16_t height, PartSums& sums,
                int32_t samples, const std::array<uint8_t, 256>& levels,
                const PictureCharacters& characters) {
    const ShapeSet set(characters.glyphs, samples);
    for (int32_t r = 0; r < height; ++r) {
        sums.Row(r, levels);
        uint8_t* row = &page.At(atCol, atRow + r);
        for (int32_t c = 0; c < width; ++c) row[c] = set.Nearest(sums.Parts(c));
    }
}

} // namespace

std::array<uint8_t, 256> PictureLevels(const PictureDetail& detail) {
    const double contrast =
        (100.0 + std::clamp<int>(detail.contrast, minPictureLevel, maxPictureLevel)) / 100.0;
    const double brightness =
        std::clamp<int>(detail.brightness, minPictureLevel, maxPictureLevel) * 255.0 / 100.0;
    const int gamma = std::clamp<int>(detail.gamma, minPictureGamma, maxPictureGamma);
    std::array<uint8_t, 256> levels{};
    for (int darkness = 0; darkness < 256; ++darkness) {
        // Worked out on the lightness, which is what the words mean to the user.
        double light = (255 - darkness - 127.5) * contrast + 127.5 + brightness;
        light = std::clamp(light, 0.0, 255.0);
        if (gamma != plainPictureGamma) light = 255.0 * std::pow(light / 255.0, 100.0 / gamma);
        if (detail.invert) light = 255.0 - light;
        levels[static_cast<size_t>(darkness)] =
            static_cast<uint8_t>(255 - std::clamp<long>(std::lround(light), 0, 255));
    }
    return levels;
}

int PictureDetailPartColumns(const PictureDetail& detail) {
    return detail.kind == detailDither || detail.kind == detailShapes ? shapeColumns : 1;
}

int PictureDetailPartRows(const PictureDetail& detail) {
    return detail.kind == detailDither || detail.kind == detailShapes ? shapeRows : 1;
}

Error PictureOnPageDetailed(Page& page, const uint8_t* picture, uint32_t size, bool vector,
                            int squishMode, const PictureCharacters& characters,
                            const PictureDetail& detail) {
    const std::array<uint8_t, 256> levels = PictureLevels(detail);
    if (detail.kind != detailDither && detail.kind != detailShapes) {
        // Tone: the levels come between the stretch and the characters.
        std::array<uint8_t, 256> chars{};
        for (size_t level = 0; level < 256; ++level)
            chars[level] = characters.grayChars[levels[level]];
        return PictureOnPage(page, picture, size, vector, squishMode, chars);
    }

    PicturePlace place;
    if (Error error = PicturePlaceIn(page, picture, size, vector, squishMode, place)) return error;
    const int16_t width = place.width, height = place.height;
    if (width <= 0 || height <= 0) return 0;
    const int32_t pictureWidth = place.pictureWidth, pictureHeight = place.pictureHeight;

    const bool shapes = detail.kind == detailShapes && !characters.glyphs.empty();
    const Grid grid =
        shapes ? GridFor(shapeColumns, shapeRows, pictureWidth, pictureHeight, width, height)
               : GridFor(1, 1, pictureWidth, pictureHeight, width, height);
    Offscreen raster;
    if (Error error = SampleFine(raster, place, picture, size, vector, grid)) return error;
    const std::array<uint8_t, 256> stretch =
        PictureContrastMap(Tally(raster), raster.width * raster.height);
    std::array<uint8_t, 256> mapped{};
    for (size_t level = 0; level < 256; ++level) mapped[level] = levels[stretch[level]];

    PartSums sums(raster, width, grid);
    if (shapes)
        DrawShapes(page, place.atCol, place.atRow, width, height, sums, grid.across * grid.down,
                   mapped, characters);
    else
        DrawDither(page, place.atCol, place.atRow, width, height, sums, mapped, characters);
    return 0;
}
