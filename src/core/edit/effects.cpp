// The Effects menu: cells of the floating page rearranged or recoloured.
#include "edit/effects.h"

#include "edit/effect_kernels.h"

#include "document/document.h"
#include "prefs/fonts.h"
#include "tools/framework/tool.h"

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

void Implode(const EffectKernels& kernels, const Page& source, Page& result) {
    const int w = source.width, h = source.height, outWidth = result.width;
    if (w % 2 == 0) {
        // Pairs never straddle two rows: the whole page is one run of pairs.
        kernels.implodePairs(source.Cells(), static_cast<size_t>(outWidth) * h, result.Cells());
        return;
    }
    for (int r = 0; r < h; ++r) {
        const uint8_t* in = source.Cells() + static_cast<size_t>(r) * w;
        uint8_t* out = result.Cells() + static_cast<size_t>(r) * outWidth;
        kernels.implodePairs(in, w / 2, out);
        // The odd last cell has no partner and stands alone.
        out[outWidth - 1] = in[w - 1];
    }
}

} // namespace

Error PageTransformOn(EffectPath path, const Page& source, int16_t transformation, Page& result) {
    const int w = source.width, h = source.height;
    int outWidth = 0, outHeight = 0;
    if (!TransformedSize(w, h, transformation, outWidth, outHeight)) return ReportError(EINVAL);
    if (outWidth > INT16_MAX) return ReportError(EOVERFLOW);
    // Every effect writes every output cell, so a result that already holds as many cells and
    // is not the source takes them in its own block: no new one, and nothing left to fail.
    const bool reuse =
        &source != &result && result.data.size() == static_cast<size_t>(outWidth) * outHeight;
    Page made;
    if (!reuse) {
        if (Error error =
                PageNew(made, static_cast<int16_t>(outWidth), static_cast<int16_t>(outHeight)))
            return error;
    }
    Page& target = reuse ? result : made;
    target.width = static_cast<int16_t>(outWidth);
    target.height = static_cast<int16_t>(outHeight);
    const EffectKernels& kernels = KernelsOf(path);
    const uint8_t* src = source.Cells();
    uint8_t* out = target.Cells();
    const size_t cells = static_cast<size_t>(w) * h;
    switch (transformation) {
    case effectFlipHorizontal:
        for (int r = 0; r < h; ++r)
            kernels.reverse(src + static_cast<size_t>(r) * w, w, out + static_cast<size_t>(r) * w);
        break;
    case effectFlipVertical:
        for (int r = 0; r < h; ++r)
            if (w > 0)
                std::memcpy(out + static_cast<size_t>(r) * w,
                            src + static_cast<size_t>(h - 1 - r) * w, w);
        break;
    case effectRotate180:
        kernels.reverse(src, cells, out);
        break;
    case effectRotateRight:
    case effectRotateLeft:
        kernels.rotate(src, w, h, transformation == effectRotateRight, out);
        break;
    case effectExplode:
        kernels.explode(src, cells, out);
        break;
    case effectImplode:
        Implode(kernels, source, target);
        break;
    }
    if (!reuse) result = std::move(made);
    return 0;
}

Error PageTransform(const Page& source, int16_t transformation, Page& result) {
    return PageTransformOn(FastestEffectPath(), source, transformation, result);
}

void PageInvertOn(EffectPath path, Page& page, const std::array<uint8_t, 256>& charGrays,
                  const std::array<uint8_t, 256>& grayChars) {
    std::array<uint8_t, 256> inverse;
    for (int code = 0; code < 256; ++code) inverse[code] = grayChars[255 - charGrays[code]];
    KernelsOf(path).lookup(page.Cells(), page.data.size(), inverse.data());
}

void PageInvert(Page& page, const std::array<uint8_t, 256>& charGrays,
                const std::array<uint8_t, 256>& grayChars) {
    PageInvertOn(FastestEffectPath(), page, charGrays, grayChars);
}

void SelectionTransform(Document& document, int16_t transformation) {
    // Invert needs the characters' darkness: measured first, so that a failure (reported
    // there) leaves no undo step behind for a change that was never made.
    if (transformation == effectInvert && EnsureFontGrays() != 0) return;
    if (DocBeginAction(document) != 0) return;
    DocInvalFrontRect(document);
    ToolTemp(document, TempShow::hide, nullptr);
    DocState& now = document.now;
    if (transformation == effectInvert) {
        PageInvert(now.front, charGrays, grayChars);
    } else {
        // DocBeginAction has just copied the floating page into the undo snapshot. Read from
        // there, the effect can write over the floating page's own block: a flip or a turn
        // then needs no new one. On failure the floating page stays as it was, and so does
        // its marquee.
        const Page& copy = document.last.front;
        const bool copied = copy.width == now.front.width && copy.height == now.front.height &&
                            copy.data.size() == now.front.data.size();
        PageTransform(copied ? copy : now.front, transformation, now.front);
    }
    DocInvalFrontRect(document);
    ToolTemp(document, TempShow::show, nullptr);
}

int DocumentTransform(Document& document, int16_t transformation) {
    if (transformation == effectQuery)
        return document.now.tool == toolSelect && document.now.floating != 0;
    SelectionTransform(document, transformation);
    return 0;
}
