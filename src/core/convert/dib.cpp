/*
 * Turns a packed bitmap into an 8-bit raster of darkness values in two steps. DibParse checks the
 * header against the block and records in a DibLayout where the rows lie, how colours are masked
 * and how dark each palette index is. DibStretchGray then picks one source pixel for each raster
 * pixel and looks up or computes its darkness. The second step does no bounds checks on the
 * source, so it relies on a layout filled by DibParse, and the block must stay in memory until it
 * is done because the layout points into it.
 */
#include "convert/dib.h"

#include "ports/pictures_port.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <vector>

namespace {

constexpr uint32_t coreHeaderSize = 12;
constexpr uint32_t infoHeaderSize = 40;
// The version 2 header and later ones carry the masks inside themselves.
constexpr uint32_t maskedHeaderSize = 52;

constexpr uint32_t uncompressed = 0;
constexpr uint32_t bitFields = 3;
constexpr uint32_t alphaBitFields = 6;

// Multi-byte fields are put together from single bytes, low byte first, so they may lie at any
// address and the result does not depend on the machine's byte order.
uint32_t Get16(const uint8_t* at) {
    return at[0] | static_cast<uint32_t>(at[1]) << 8;
}

uint32_t Get32(const uint8_t* at) {
    // The top byte is made unsigned before the shift, as a value of 128 or more moved up 24 bits
    // does not fit an int.
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

bool KnownBitCount(uint32_t bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

// A colour table of `entries` entries of `entryBytes` (blue, green, red first) at `table`.
void ReadPalette(DibLayout& layout, const uint8_t* table, uint32_t entries, uint32_t entryBytes) {
    layout.paletteDarkness.fill(0);
    // The header may claim more colours than an index can reach. At 4 bits at most 16 entries are
    // read, and at 8 bits at most 256, which is the size of paletteDarkness.
    const uint32_t used = std::min<uint32_t>(entries, 1u << layout.bitCount);
    for (uint32_t i = 0; i < used; ++i, table += entryBytes)
        layout.paletteDarkness[i] = NearestGrayDarkness(table[2], table[1], table[0]);
}

// One colour channel of a masked pixel, brought to 0..255.
struct Channel {
    // For the mask 0x03E0, shift is 5 and bits is 32 - 22 - 5 = 5.
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(uint32_t m) : mask(m) {
        // An empty mask keeps shift and bits at 0; counting its trailing zeros would give 32, too
        // far to shift a 32-bit pixel.
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = 32 - std::countl_zero(m) - shift;
    }
    uint32_t Value(uint32_t pixel) const {
        if (bits == 0) return 0;
        const uint32_t v = (pixel & mask) >> shift;
        // Wide channels keep their top eight bits, so 1023 of 10 bits becomes 255. Narrow ones are
        // scaled below, so 16 of 5 bits becomes 16 * 255 / 31 = 131. Taking wide ones first also
        // keeps the shift below from reaching 32.
        if (bits >= 8) return v >> (bits - 8);
        return v * 255 / ((1u << bits) - 1);
    }
};

// Source index under the centre of each of `count` destination cells over `sourceCount`.
std::vector<int32_t> Samples(int32_t count, int32_t sourceCount) {
    std::vector<int32_t> samples(static_cast<size_t>(count));
    // Four cells over ten pixels take pixels 1, 3, 6 and 8. Since 2i + 1 is less than 2 * count,
    // the index stays below sourceCount.
    for (int32_t i = 0; i < count; ++i)
        samples[static_cast<size_t>(i)] =
            static_cast<int32_t>((int64_t{2} * i + 1) * sourceCount / (int64_t{2} * count));
    return samples;
}

// Darkness of a pixel whose red, green and blue sum to s.
const std::array<uint8_t, 766>& SumDarkness() {
    static const std::array<uint8_t, 766> table = [] {
        std::array<uint8_t, 766> t{};
        // The whole sum is passed as red, which holds only while NearestGrayDarkness depends on
        // nothing but the sum of its arguments and accepts values up to 765.
        for (uint32_t s = 0; s < t.size(); ++s) t[s] = NearestGrayDarkness(s, 0, 0);
        return t;
    }();
    return table;
}

} // namespace

Error DibParse(const uint8_t* dib, uint32_t size, DibLayout& layout) {
    // The pixels pointer stays null until every check has passed, so DibStretchGray does nothing
    // with a layout whose parse failed.
    layout = DibLayout{};
    if (!dib || size < 4) return EINVAL;
    const uint32_t headerSize = Get32(dib);
    if (headerSize > size) return EINVAL;
    int64_t width = 0, height = 0;
    uint32_t bitCount = 0, compression = uncompressed, colours = 0, entryBytes = 4;
    // Offsets are kept in 64 bits so that adding masks and a huge claimed colour table cannot wrap
    // past the size check.
    uint64_t tableAt = headerSize;
    if (headerSize == coreHeaderSize) {
        width = Get16(dib + 4);
        height = Get16(dib + 6);
        bitCount = Get16(dib + 10);
        entryBytes = 3;
    } else if (headerSize >= infoHeaderSize) {
        width = static_cast<int32_t>(Get32(dib + 4));
        height = static_cast<int32_t>(Get32(dib + 8));
        bitCount = Get16(dib + 14);
        compression = Get32(dib + 16);
        colours = Get32(dib + 32);
    } else {
        return EINVAL;
    }
    if (!KnownBitCount(bitCount) || width <= 0 || height == 0) return EINVAL;
    if (height < 0) {
        layout.topDown = true;
        height = -height;
    }
    // Negating the lowest 32-bit height gives 2147483648, which fits the 64-bit variable but not
    // the layout's field.
    if (height > INT32_MAX) return EINVAL;
    layout.width = static_cast<int32_t>(width);
    layout.height = static_cast<int32_t>(height);
    layout.bitCount = static_cast<int32_t>(bitCount);

    if (compression == bitFields || compression == alphaBitFields) {
        if (bitCount != 16 && bitCount != 32) return EINVAL;
        const uint8_t* masks = dib + infoHeaderSize;
        // Shorter headers have the masks behind them, which pushes the colour table back by 12 or
        // 16 bytes. Longer ones hold them at byte 40, and the table directly follows the header.
        if (headerSize < maskedHeaderSize) {
            const uint32_t maskBytes = compression == bitFields ? 12 : 16;
            if (uint64_t{headerSize} + maskBytes > size) return EINVAL;
            masks = dib + headerSize;
            tableAt += maskBytes;
        }
        layout.masks = {Get32(masks), Get32(masks + 4), Get32(masks + 8)};
    } else if (compression != uncompressed) {
        return EINVAL; // run-length and embedded JPEG or PNG rows are not read
    } else if (bitCount == 16) {
        layout.masks = {0x7C00, 0x03E0, 0x001F};
    } else if (bitCount == 32) {
        layout.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }

    if (colours == 0 && bitCount < 16) colours = 1u << bitCount;
    // Counts every claimed entry, even those ReadPalette ignores, because the pixels start after
    // all of them. A 4-bit bitmap with a core header has 16 entries of 3 bytes, so its pixels
    // start at 12 + 48 = 60.
    const uint64_t pixelsAt = tableAt + uint64_t{colours} * entryBytes;
    if (pixelsAt > size) return EINVAL;
    // Rounds the row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which take 16
    // bytes.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
    // Divided rather than multiplied: the product of a hostile width and height can wrap.
    if (static_cast<uint64_t>(height) > (size - pixelsAt) / rowBytes) return EINVAL;
    layout.rowBytes = static_cast<uint32_t>(rowBytes);
    layout.pixels = dib + pixelsAt;
    if (bitCount <= 8) ReadPalette(layout, dib + tableAt, colours, entryBytes);
    return 0;
}

void DibStretchGray(const DibLayout& layout, Offscreen& raster) {
    if (raster.depth != 8 || raster.width <= 0 || raster.height <= 0 || !layout.pixels) return;
    const std::vector<int32_t> columns = Samples(raster.width, layout.width);
    const std::vector<int32_t> rows = Samples(raster.height, layout.height);
    const std::array<uint8_t, 766>& sumDarkness = SumDarkness();
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    // With these masks the three colour bytes can be summed directly and looked up, without
    // separating channels for each pixel.
    const bool plain32 = layout.masks == std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};

    for (int32_t y = 0; y < raster.height; ++y) {
        const int32_t sourceRow = rows[static_cast<size_t>(y)];
        const uint8_t* in =
            layout.pixels +
            static_cast<size_t>(layout.topDown ? sourceRow : layout.height - 1 - sourceRow) *
                layout.rowBytes;
        uint8_t* out = OffscreenRow(raster, y);
        switch (layout.bitCount) {
        case 1:
        case 4:
        case 8: {
            const int32_t bits = layout.bitCount;
            const int32_t perByte = 8 / bits;
            const uint32_t indexMask = (1u << bits) - 1;
            for (int32_t x = 0; x < raster.width; ++x) {
                const int32_t c = columns[static_cast<size_t>(x)];
                // The leftmost pixel sits in the highest bits. At 4 bits, column 5 is in byte 2
                // with shift 8 - 4 * 2 = 0, the low half.
                const int32_t shift = 8 - bits * (c % perByte + 1);
                out[x] = layout.paletteDarkness[(in[c / perByte] >> shift) & indexMask];
            }
            break;
        }
        case 24:
            for (int32_t x = 0; x < raster.width; ++x) {
                const uint8_t* p = in + static_cast<size_t>(columns[static_cast<size_t>(x)]) * 3;
                // The sum does not depend on the channel order and is at most 765, the table's
                // last index.
                out[x] = sumDarkness[p[0] + p[1] + p[2]];
            }
            break;
        case 16:
            for (int32_t x = 0; x < raster.width; ++x) {
                const uint8_t* p = in + static_cast<size_t>(columns[static_cast<size_t>(x)]) * 2;
                const uint32_t pixel = Get16(p);
                out[x] =
                    NearestGrayDarkness(red.Value(pixel), green.Value(pixel), blue.Value(pixel));
            }
            break;
        case 32:
            for (int32_t x = 0; x < raster.width; ++x) {
                const uint8_t* p = in + static_cast<size_t>(columns[static_cast<size_t>(x)]) * 4;
                if (plain32) {
                    out[x] = sumDarkness[p[0] + p[1] + p[2]];
                } else {
                    const uint32_t pixel = Get32(p);
                    out[x] = NearestGrayDarkness(red.Value(pixel), green.Value(pixel),
                                                 blue.Value(pixel));
                }
            }
            break;
        default:
            break;
        }
    }
}
