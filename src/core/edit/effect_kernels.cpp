// The portable loops of the effects, and the choice between them and the wider ones.
#include "edit/effect_kernels.h"

#include "edit/cell_vectors.h"

namespace {

void ReversePortable(const uint8_t* from, size_t count, uint8_t* to) {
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
template <bool right> void RotateTurn(const uint8_t* src, int w, int h, uint8_t* out) {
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

void RotatePortable(const uint8_t* src, int w, int h, bool right, uint8_t* out) {
    if (right)
        RotateTurn<true>(src, w, h, out);
    else
        RotateTurn<false>(src, w, h, out);
}

void ExplodePortable(const uint8_t* src, size_t cells, uint8_t* out) {
    const Cells16 empty = {};
    size_t i = 0;
    for (; i + 16 <= cells; i += 16) {
        const Cells16 v = LoadCells(src + i);
        StoreCells(out + 2 * i, InterleaveLow(v, empty));
        StoreCells(out + 2 * i + 16, InterleaveHigh(v, empty));
    }
    for (; i < cells; ++i) {
        out[2 * i] = src[i];
        out[2 * i + 1] = 0;
    }
}

void ImplodePairsPortable(const uint8_t* in, size_t pairs, uint8_t* out) {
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

void LookupPortable(uint8_t* cells, size_t count, const uint8_t* table) {
    for (size_t i = 0; i < count; ++i) cells[i] = table[cells[i]];
}

constexpr EffectKernels portableKernels = {ReversePortable, RotatePortable, ExplodePortable,
                                           ImplodePairsPortable, LookupPortable};

} // namespace

bool EffectPathRuns(EffectPath path) {
    switch (path) {
    case EffectPath::portable:
        return true;
    case EffectPath::avx2:
#if defined(TYPLOOM_EFFECTS_X86)
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    case EffectPath::avx512:
#if defined(TYPLOOM_EFFECTS_X86)
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
#else
        return false;
#endif
    }
    return false;
}

EffectPath FastestEffectPath() {
    static const EffectPath fastest = EffectPathRuns(EffectPath::avx512) ? EffectPath::avx512
                                      : EffectPathRuns(EffectPath::avx2) ? EffectPath::avx2
                                                                         : EffectPath::portable;
    return fastest;
}

const EffectKernels& KernelsOf(EffectPath path) {
#if defined(TYPLOOM_EFFECTS_X86)
    if (path == EffectPath::avx2) return Avx2Kernels();
    if (path == EffectPath::avx512) return Avx512Kernels();
#else
    (void)path;
#endif
    return portableKernels;
}
