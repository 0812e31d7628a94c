// The Effects menu: cells of the floating page rearranged or recoloured.
#include "edit/effects.h"

#include "edit/cell_vectors.h"

#include "document/document.h"
#include "prefs/fonts.h"
#include "tools/tool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Output size of an effect; false when the code is not one of the page effects.
bool TransformedSize(int width, int height, int16_t transformation, int& outWidth, int& outHeight) {
    switch (transformation) {
    case effectFlipHorizontal:
    case effectFlipVertical:
    case effectRotate180:
        outWidth = width;
        outHeight = height;
        return true;
    case effectRotateRight:
    case effectRotateLeft:
        outWidth = height;
        outHeight = width;
        return true;
    case effectExplode:
        outWidth = 2 * width;
        outHeight = height;
        return true;
    case effectImplode:
        outWidth = (width + 1) / 2;
        outHeight = height;
        return true;
    default:
        return false;
    }
}

// Reverses `count` cells of `from` into `to`.
void ReverseRun(const uint8_t* from, size_t count, uint8_t* to) {
    size_t done = 0;
    for (; done + 16 <= count; done += 16)
        StoreCells(to + done, ReverseCells(LoadCells(from + count - done - 16)));
    for (; done < count; ++done) to[done] = from[count - 1 - done];
}

// Rotations go 16 x 16 blocks at a time: each block is read as 16 rows, transposed in
// registers and written as 16 rows; the cells left over at the edges go one by one.
constexpr int block = 16;

// Turning right, out(r, c) = src(h - 1 - c, r); turning left, out(r, c) = src(c, w - 1 - r).
// The result is h wide and w high.
template <bool right> void Rotate(const Page& source, Page& result) {
    const int w = source.width, h = source.height;
    const uint8_t* src = source.Cells();
    uint8_t* out = result.Cells();
    auto at = [&](int r, int c) -> uint8_t& { return out[static_cast<size_t>(r) * h + c]; };
    auto from = [&](int r, int c) {
        return right ? static_cast<size_t>(h - 1 - c) * w + r
                     : static_cast<size_t>(c) * w + (w - 1 - r);
    };
    const int wBlocks = w / block * block, hBlocks = h / block * block;
    for (int r = 0; r < wBlocks; r += block)
        for (int c = 0; c < hBlocks; c += block) {
            // Vector k holds the 16 source cells that output column c + k takes, leftmost
            // first: those of output rows r to r + 15 turning right, r + 15 down to r turning
            // left. After the transpose vector j is output row r + j, or r + 15 - j.
            Cells16 rows[block];
            for (int k = 0; k < block; ++k)
                rows[k] = LoadCells(src + from(right ? r : r + block - 1, c + k));
            TransposeCells(rows);
            for (int j = 0; j < block; ++j)
                StoreCells(&at(right ? r + j : r + block - 1 - j, c), rows[j]);
        }
    for (int r = 0; r < w; ++r)
        for (int c = (r < wBlocks ? hBlocks : 0); c < h; ++c) at(r, c) = src[from(r, c)];
}

void Explode(const Page& source, Page& result) {
    const size_t cells = source.data.size();
    const uint8_t* src = source.Cells();
    uint8_t* out = result.Cells();
    const Cells16 empty = {};
    size_t i = 0;
    for (; i + 16 <= cells; i += 16) {
        const Cells16 v = LoadCells(src + i);
        StoreCells(out + 2 * i, InterleaveLow(v, empty));
        StoreCells(out + 2 * i + 16, InterleaveHigh(v, empty));
    }
    // PageNew left the odd cells 0.
    for (; i < cells; ++i) out[2 * i] = src[i];
}

// `pairs` output cells from 2 * pairs source cells: the first of each pair, or the second
// when the first is a space.
void ImplodePairs(const uint8_t* in, size_t pairs, uint8_t* out) {
    const Cells16 space = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                           ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    size_t c = 0;
    for (; c + 16 <= pairs; c += 16) {
        const Cells16 a = LoadCells(in + 2 * c), b = LoadCells(in + 2 * c + 16);
        const Cells16 first = EvenCells(a, b), second = OddCells(a, b);
        const Cells16 isSpace = reinterpret_cast<Cells16>(first == space);
        StoreCells(out + c, (second & isSpace) | (first & ~isSpace));
    }
    for (; c < pairs; ++c) out[c] = in[2 * c] == ' ' ? in[2 * c + 1] : in[2 * c];
}

void Implode(const Page& source, Page& result) {
    const int w = source.width, h = source.height, outWidth = result.width;
    if (w % 2 == 0) {
        // Pairs never straddle two rows: the whole page is one run of pairs.
        ImplodePairs(source.Cells(), static_cast<size_t>(outWidth) * h, result.Cells());
        return;
    }
    for (int r = 0; r < h; ++r) {
        const uint8_t* in = source.Cells() + static_cast<size_t>(r) * w;
        uint8_t* out = result.Cells() + static_cast<size_t>(r) * outWidth;
        ImplodePairs(in, w / 2, out);
        // The odd last cell has no partner and stands alone.
        out[outWidth - 1] = in[w - 1];
    }
}

} // namespace

Error PageTransform(const Page& source, int16_t transformation, Page& result) {
    const int w = source.width, h = source.height;
    int outWidth = 0, outHeight = 0;
    if (!TransformedSize(w, h, transformation, outWidth, outHeight)) return ReportError(EINVAL);
    if (outWidth > INT16_MAX) return ReportError(EOVERFLOW);
    Page made;
    if (Error error =
            PageNew(made, static_cast<int16_t>(outWidth), static_cast<int16_t>(outHeight)))
        return error;
    const uint8_t* src = source.Cells();
    uint8_t* out = made.Cells();
    const size_t cells = static_cast<size_t>(w) * h;
    switch (transformation) {
    case effectFlipHorizontal:
        for (int r = 0; r < h; ++r)
            ReverseRun(src + static_cast<size_t>(r) * w, w, out + static_cast<size_t>(r) * w);
        break;
    case effectFlipVertical:
        for (int r = 0; r < h; ++r)
            if (w > 0)
                std::memcpy(out + static_cast<size_t>(r) * w,
                            src + static_cast<size_t>(h - 1 - r) * w, w);
        break;
    case effectRotate180:
        ReverseRun(src, cells, out);
        break;
    case effectRotateRight:
        Rotate<true>(source, made);
        break;
    case effectRotateLeft:
        Rotate<false>(source, made);
        break;
    case effectExplode:
        Explode(source, made);
        break;
    case effectImplode:
        Implode(source, made);
        break;
    }
    result = std::move(made);
    return 0;
}

void PageInvert(Page& page, const std::array<uint8_t, 256>& charGrays,
                const std::array<uint8_t, 256>& grayChars) {
    std::array<uint8_t, 256> inverse;
    for (int code = 0; code < 256; ++code) inverse[code] = grayChars[255 - charGrays[code]];
    for (uint8_t& cell : page.data) cell = inverse[cell];
}

void SelectionTransform(Document& document, int16_t transformation) {
    if (DocBeginAction(document) != 0) return;
    DocInvalFrontRect(document);
    ToolTemp(document, 1, nullptr);
    DocState& now = document.now;
    if (transformation == effectInvert) {
        if (EnsureFontGrays() == 0) PageInvert(now.front, charGrays, grayChars);
    } else {
        // On failure the floating page stays as it was, and so does its marquee.
        PageTransform(now.front, transformation, now.front);
    }
    DocInvalFrontRect(document);
    ToolTemp(document, 0, nullptr);
}

int DocumentTransform(Document& document, int16_t transformation) {
    if (transformation == effectQuery)
        return document.now.tool == toolSelect && document.now.floating != 0;
    SelectionTransform(document, transformation);
    return 0;
}
