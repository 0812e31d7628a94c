// The effects 64 cells at a time. Byte permutes across the whole register do a reversal, a
// table lookup or a gather of even cells in one or two instructions; partial runs at the ends
// use masked loads and stores, which touch no byte outside the mask.
#include "edit/effect_kernels.h"

#if defined(TYPLOOM_EFFECTS_X86)

// GCC 12 warns about the deliberately undefined registers inside its own intrinsics when they
// are reached through a target attribute rather than -mavx512f.
#if defined(__clang__)
#include <immintrin.h>
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

#include <algorithm>

#define AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

namespace {

// The first `count` (at most 64) bits set.
inline __mmask64 FirstBits(size_t count) {
    return count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
}

// Byte indices for the permutes, cell i of the register taking byte rule(i).
struct IndexTable {
    uint8_t bytes[64];
};
template <typename Rule> constexpr IndexTable MakeIndex(Rule rule) {
    IndexTable table{};
    for (int i = 0; i < 64; ++i) table.bytes[i] = static_cast<uint8_t>(rule(i));
    return table;
}
constexpr IndexTable reversed = MakeIndex([](int i) { return 63 - i; });
constexpr IndexTable ascending = MakeIndex([](int i) { return i; });
// Of two registers side by side: the even cells, and the odd ones.
constexpr IndexTable evens = MakeIndex([](int i) { return 2 * i; });
constexpr IndexTable odds = MakeIndex([](int i) { return 2 * i + 1; });

AVX512 inline __m512i LoadIndex(const IndexTable& table) {
    return _mm512_loadu_si512(table.bytes);
}

AVX512 void ReverseAvx512(const uint8_t* from, size_t count, uint8_t* to) {
    const __m512i reverse = LoadIndex(reversed);
    size_t done = 0;
    for (; done + 64 <= count; done += 64) {
        const __m512i v = _mm512_loadu_si512(from + count - done - 64);
        _mm512_storeu_si512(to + done, _mm512_permutexvar_epi8(reverse, v));
    }
    const size_t left = count - done;
    if (left == 0) return;
    // The first `left` cells of the source, reversed into the first `left` of the register.
    const __mmask64 mask = FirstBits(left);
    const __m512i v = _mm512_maskz_loadu_epi8(mask, from);
    const __m512i index =
        _mm512_sub_epi8(_mm512_set1_epi8(static_cast<char>(left - 1)), LoadIndex(ascending));
    _mm512_mask_storeu_epi8(to + done, mask, _mm512_permutexvar_epi8(index, v));
}

AVX512 void ExplodeAvx512(const uint8_t* src, size_t cells, uint8_t* out) {
    size_t i = 0;
    for (; i + 32 <= cells; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        _mm512_storeu_si512(out + 2 * i, _mm512_cvtepu8_epi16(v));
    }
    const size_t left = cells - i;
    if (left == 0) return;
    const __m256i v = _mm256_maskz_loadu_epi8(static_cast<__mmask32>(FirstBits(left)), src + i);
    _mm512_mask_storeu_epi8(out + 2 * i, FirstBits(2 * left), _mm512_cvtepu8_epi16(v));
}

AVX512 inline __m512i ImplodeBlock(__m512i a, __m512i b) {
    const __m512i first = _mm512_permutex2var_epi8(a, LoadIndex(evens), b);
    const __m512i second = _mm512_permutex2var_epi8(a, LoadIndex(odds), b);
    const __mmask64 isSpace = _mm512_cmpeq_epi8_mask(first, _mm512_set1_epi8(' '));
    return _mm512_mask_blend_epi8(isSpace, first, second);
}

AVX512 void ImplodePairsAvx512(const uint8_t* in, size_t pairs, uint8_t* out) {
    size_t c = 0;
    for (; c + 64 <= pairs; c += 64) {
        const __m512i a = _mm512_loadu_si512(in + 2 * c), b = _mm512_loadu_si512(in + 2 * c + 64);
        _mm512_storeu_si512(out + c, ImplodeBlock(a, b));
    }
    const size_t left = pairs - c;
    if (left == 0) return;
    const __m512i a = _mm512_maskz_loadu_epi8(FirstBits(2 * left), in + 2 * c);
    const __m512i b =
        _mm512_maskz_loadu_epi8(FirstBits(left > 32 ? 2 * left - 64 : 0), in + 2 * c + 64);
    _mm512_mask_storeu_epi8(out + c, FirstBits(left), ImplodeBlock(a, b));
}

// Two 128-entry permutes cover the table; the cell's top bit picks between them.
AVX512 inline __m512i LookupBlock(__m512i v, const __m512i table[4]) {
    const __m512i low = _mm512_permutex2var_epi8(table[0], v, table[1]);
    const __m512i high = _mm512_permutex2var_epi8(table[2], v, table[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
}

AVX512 void LookupAvx512(uint8_t* cells, size_t count, const uint8_t* table) {
    const __m512i parts[4] = {_mm512_loadu_si512(table), _mm512_loadu_si512(table + 64),
                              _mm512_loadu_si512(table + 128), _mm512_loadu_si512(table + 192)};
    size_t i = 0;
    for (; i + 64 <= count; i += 64)
        _mm512_storeu_si512(cells + i, LookupBlock(_mm512_loadu_si512(cells + i), parts));
    const size_t left = count - i;
    if (left == 0) return;
    const __mmask64 mask = FirstBits(left);
    _mm512_mask_storeu_epi8(cells + i, mask,
                            LookupBlock(_mm512_maskz_loadu_epi8(mask, cells + i), parts));
}

// Rotations: a block is 32 source rows of 32 cells. Row k and row k + 16 share a register,
// their halves alternating lane by lane, so each 128-bit lane holds a 16 x 16 square of its
// own. Four rounds of interleaving register i with register i + 8 transpose every square at
// once (each round rotates the eight bits of a cell's row and column address by one); then
// register j holds source columns j and 16 + j of all 32 rows, one 32-cell run of an output
// row in each half. Consecutive blocks down the source continue the same output rows, so
// their cache lines are written whole.
AVX512 inline void TransposeSquares(__m512i rows[16]) {
#pragma GCC unroll 4
    for (int round = 0; round < 4; ++round) {
        __m512i next[16];
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            next[2 * i] = _mm512_unpacklo_epi8(rows[i], rows[i + 8]);
            next[2 * i + 1] = _mm512_unpackhi_epi8(rows[i], rows[i + 8]);
        }
#pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) rows[i] = next[i];
    }
}

struct Turn {
    const uint8_t* src;
    uint8_t* out;
    int w, h;
};

// 32 cells of a source row, or the first `columns` of them and zeros.
template <bool whole> AVX512 inline __m256i LoadRun(const uint8_t* from, __mmask32 columns) {
    if (whole) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    return _mm256_maskz_loadu_epi8(columns, from);
}

template <bool whole> AVX512 inline void StoreRun(uint8_t* to, __mmask32 cells, __m256i run) {
    if (whole)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), run);
    else
        _mm256_mask_storeu_epi8(to, cells, run);
}

// The block of `count` (at most 32) source rows from y0 and `columns` (at most 32) columns
// from x0; `whole` when that is the full 32 x 32. Output row x takes source column x bottom
// up turning right, output row w - 1 - x takes it top down turning left: so the p-th cell of
// each output run is source row y0 + count - 1 - p, or y0 + p.
template <bool right, bool whole>
AVX512 inline void TurnBlock(Turn t, int x0, int y0, int columns, int count) {
    const __mmask32 columnMask = static_cast<__mmask32>(FirstBits(static_cast<size_t>(columns)));
    const ptrdiff_t step = right ? -t.w : t.w;
    const uint8_t* first = t.src + static_cast<ptrdiff_t>(right ? y0 + count - 1 : y0) * t.w + x0;
    // Quadwords 0-1 of run k, 0-1 of run k + 16, 2-3 of run k, 2-3 of run k + 16.
    const __m512i halves = _mm512_set_epi64(11, 10, 3, 2, 9, 8, 1, 0);
    __m512i rows[16];
#pragma GCC unroll 16
    for (int k = 0; k < 16; ++k) {
        const __m256i upper = LoadRun<whole>(first + k * step, columnMask);
        const __m256i lower = !whole && k + 16 >= count
                                  ? _mm256_setzero_si256()
                                  : LoadRun<whole>(first + (k + 16) * step, columnMask);
        rows[k] = _mm512_permutex2var_epi64(_mm512_castsi256_si512(upper), halves,
                                            _mm512_castsi256_si512(lower));
        if (!whole && k + 1 >= count) {
            for (int rest = k + 1; rest < 16; ++rest) rows[rest] = _mm512_setzero_si512();
            break;
        }
    }
    TransposeSquares(rows);
    const int at = right ? t.h - y0 - count : y0;
    const __mmask32 runMask = static_cast<__mmask32>(FirstBits(static_cast<size_t>(count)));
    const ptrdiff_t outStep = right ? t.h : -t.h;
    uint8_t* const firstOut = t.out + static_cast<ptrdiff_t>(right ? x0 : t.w - 1 - x0) * t.h + at;
#pragma GCC unroll 16
    for (int j = 0; j < 16; ++j) {
        if (!whole && j >= columns) break;
        StoreRun<whole>(firstOut + j * outStep, runMask, _mm512_castsi512_si256(rows[j]));
        if (!whole && j + 16 >= columns) continue;
        StoreRun<whole>(firstOut + (j + 16) * outStep, runMask,
                        _mm512_extracti64x4_epi64(rows[j], 1));
    }
}

// Bands of 64 source columns, walked down 32 rows at a time: the cells read stay in the
// first-level cache for both blocks across, and the next block down continues the same 64
// output rows, whose lines are still there.
template <bool right> AVX512 void TurnAvx512(Turn t) {
    for (int band = 0; band < t.w; band += 64)
        for (int y0 = 0; y0 < t.h; y0 += 32) {
            const int count = std::min(32, t.h - y0);
            for (int x0 = band; x0 < std::min(band + 64, t.w); x0 += 32) {
                const int columns = std::min(32, t.w - x0);
                if (columns == 32 && count == 32)
                    TurnBlock<right, true>(t, x0, y0, 32, 32);
                else
                    TurnBlock<right, false>(t, x0, y0, columns, count);
            }
        }
}

AVX512 void RotateAvx512(const uint8_t* src, int w, int h, bool right, uint8_t* out) {
    const Turn t = {src, out, w, h};
    if (right)
        TurnAvx512<true>(t);
    else
        TurnAvx512<false>(t);
}

constexpr EffectKernels avx512Kernels = {ReverseAvx512, RotateAvx512, ExplodeAvx512,
                                         ImplodePairsAvx512, LookupAvx512};

} // namespace

const EffectKernels& Avx512Kernels() {
    return avx512Kernels;
}

#endif
