// The effects 32 cells at a time. AVX2 shuffles bytes only within each 16-cell half and has no
// byte masks, so runs that do not fill a register end with one more register overlapping the
// last (writing the same cells again), or go to the portable loops when shorter than one.
#include "edit/effect_kernels.h"

#if defined(TYPLOOM_EFFECTS_X86)

#include <immintrin.h>

#include <algorithm>

#define AVX2 __attribute__((target("avx2")))

namespace {

const EffectKernels& Portable() {
    return KernelsOf(EffectPath::portable);
}

AVX2 inline __m256i Load(const uint8_t* from) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}

AVX2 inline void Store(uint8_t* to, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), v);
}

// Each half reversed in place, then the halves swapped.
AVX2 inline __m256i Reverse32(__m256i v) {
    const __m256i inHalf = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0,
                                            15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, inHalf), 0x4E);
}

AVX2 void ReverseAvx2(const uint8_t* from, size_t count, uint8_t* to) {
    if (count < 32) return Portable().reverse(from, count, to);
    size_t done = 0;
    for (; done + 32 <= count; done += 32)
        Store(to + done, Reverse32(Load(from + count - done - 32)));
    if (done < count) Store(to + count - 32, Reverse32(Load(from)));
}

AVX2 void ExplodeAvx2(const uint8_t* src, size_t cells, uint8_t* out) {
    size_t i = 0;
    for (; i + 16 <= cells; i += 16)
        Store(out + 2 * i,
              _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))));
    Portable().explode(src + i, cells - i, out + 2 * i);
}

// 16 pairs to 16 words, each holding the cell the pair gives.
AVX2 inline __m256i ImplodeWords(__m256i pairs) {
    const __m256i first = _mm256_and_si256(pairs, _mm256_set1_epi16(0xFF));
    const __m256i second = _mm256_srli_epi16(pairs, 8);
    const __m256i isSpace = _mm256_cmpeq_epi16(first, _mm256_set1_epi16(' '));
    return _mm256_blendv_epi8(first, second, isSpace);
}

AVX2 void ImplodePairsAvx2(const uint8_t* in, size_t pairs, uint8_t* out) {
    size_t c = 0;
    for (; c + 32 <= pairs; c += 32) {
        // Packing works half by half: the quarters come out as a0 b0 a1 b1.
        const __m256i packed = _mm256_packus_epi16(ImplodeWords(Load(in + 2 * c)),
                                                   ImplodeWords(Load(in + 2 * c + 32)));
        Store(out + c, _mm256_permute4x64_epi64(packed, 0xD8));
    }
    Portable().implodePairs(in + 2 * c, pairs - c, out + c);
}

// The table as 16 runs of 16: the low four bits of a cell look it up in every run at once,
// then bits 4 to 7, each moved to the top of its byte, halve the candidates four times.
AVX2 inline __m256i Lookup32(__m256i cells, const uint8_t* table) {
    const __m256i low = _mm256_and_si256(cells, _mm256_set1_epi8(0x0F));
    __m256i level[16];
#pragma GCC unroll 16
    for (int run = 0; run < 16; ++run)
        level[run] = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(_mm_loadu_si128(
                                             reinterpret_cast<const __m128i*>(table + 16 * run))),
                                         low);
    const __m256i bits[4] = {_mm256_slli_epi16(cells, 3), _mm256_slli_epi16(cells, 2),
                             _mm256_add_epi8(cells, cells), cells};
#pragma GCC unroll 4
    for (int bit = 0; bit < 4; ++bit) {
        const int width = 8 >> bit;
#pragma GCC unroll 8
        for (int i = 0; i < width; ++i)
            level[i] = _mm256_blendv_epi8(level[2 * i], level[2 * i + 1], bits[bit]);
    }
    return level[0];
}

AVX2 void LookupAvx2(uint8_t* cells, size_t count, const uint8_t* table) {
    size_t i = 0;
    for (; i + 32 <= count; i += 32) Store(cells + i, Lookup32(Load(cells + i), table));
    Portable().lookup(cells + i, count - i, table);
}

// Rotations: a block is 16 source rows of 32 cells, each 128-bit half a 16 x 16 square. Four
// rounds of interleaving register i with register i + 8 transpose both squares; then each half
// of register j is a 16-cell run of an output row. A page edge that ends inside a block is
// covered by one more block overlapping the one before it.
AVX2 inline void TransposeSquares(__m256i rows[16]) {
#pragma GCC unroll 4
    for (int round = 0; round < 4; ++round) {
        __m256i next[16];
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            next[2 * i] = _mm256_unpacklo_epi8(rows[i], rows[i + 8]);
            next[2 * i + 1] = _mm256_unpackhi_epi8(rows[i], rows[i + 8]);
        }
#pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) rows[i] = next[i];
    }
}

// Source rows y0 to y0 + 15, columns x0 to x0 + 31. Output row x takes source column x bottom
// up turning right, output row w - 1 - x takes it top down turning left.
template <bool right>
AVX2 inline void TurnBlock(const uint8_t* src, int w, int h, uint8_t* out, int x0, int y0) {
    const ptrdiff_t step = right ? -w : w;
    const uint8_t* first = src + static_cast<ptrdiff_t>(right ? y0 + 15 : y0) * w + x0;
    __m256i rows[16];
#pragma GCC unroll 16
    for (int k = 0; k < 16; ++k) rows[k] = Load(first + k * step);
    TransposeSquares(rows);
    const int at = right ? h - y0 - 16 : y0;
    const ptrdiff_t outStep = right ? h : -h;
    uint8_t* const firstOut = out + static_cast<ptrdiff_t>(right ? x0 : w - 1 - x0) * h + at;
#pragma GCC unroll 16
    for (int j = 0; j < 16; ++j) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(firstOut + j * outStep),
                         _mm256_castsi256_si128(rows[j]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(firstOut + (j + 16) * outStep),
                         _mm256_extracti128_si256(rows[j], 1));
    }
}

// Bands of 32 source columns walked down: each block continues the same 32 output rows.
template <bool right> AVX2 void TurnAvx2(const uint8_t* src, int w, int h, uint8_t* out) {
    for (int band = 0; band < w; band += 32)
        for (int row = 0; row < h; row += 16)
            TurnBlock<right>(src, w, h, out, std::min(band, w - 32), std::min(row, h - 16));
}

AVX2 void RotateAvx2(const uint8_t* src, int w, int h, bool right, uint8_t* out) {
    if (w < 32 || h < 16) return Portable().rotate(src, w, h, right, out);
    if (right)
        TurnAvx2<true>(src, w, h, out);
    else
        TurnAvx2<false>(src, w, h, out);
}

constexpr EffectKernels avx2Kernels = {ReverseAvx2, RotateAvx2, ExplodeAvx2, ImplodePairsAvx2,
                                       LookupAvx2};

} // namespace

const EffectKernels& Avx2Kernels() {
    return avx2Kernels;
}

#endif
