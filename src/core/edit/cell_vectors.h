#pragma once

// Sixteen cells at a time, in the compiler's portable vector types (SSE2 on x86-64, NEON on
// ARM): the effects move every cell of a selection, and byte-at-a-time loops are many times
// slower than a copy, which is what users compare them with.

#include <cstdint>
#include <cstring>

using Cells16 = uint8_t __attribute__((vector_size(16)));

inline Cells16 LoadCells(const uint8_t* from) {
    Cells16 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void StoreCells(uint8_t* to, Cells16 v) {
    std::memcpy(to, &v, sizeof v);
}

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Reversed: the bytes swapped in each 16-bit word, then the words reversed. SSE2 has no byte
// shuffle, and the compilers' lowering of a generic one is many times slower than these four
// steps; elsewhere two byte-swapped halves do it.
inline Cells16 ReverseCells(Cells16 v) {
#if defined(__SSE2__)
    __m128i x = reinterpret_cast<__m128i>(v);
    x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
    x = _mm_shufflelo_epi16(x, 0x1B);
    x = _mm_shufflehi_epi16(x, 0x1B);
    return reinterpret_cast<Cells16>(_mm_shuffle_epi32(x, 0x4E));
#else
    uint64_t halves[2];
    std::memcpy(halves, &v, sizeof v);
    const uint64_t reversed[2] = {__builtin_bswap64(halves[1]), __builtin_bswap64(halves[0])};
    std::memcpy(&v, reversed, sizeof v);
    return v;
#endif
}

// The first (or last) eight cells of each, interleaved: a0 b0 a1 b1 ...
inline Cells16 InterleaveLow(Cells16 a, Cells16 b) {
    return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}
inline Cells16 InterleaveHigh(Cells16 a, Cells16 b) {
    return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15,
                                   31);
}

// The even-numbered (or odd-numbered) cells of a then b.
inline Cells16 EvenCells(Cells16 a, Cells16 b) {
    return __builtin_shufflevector(a, b, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
}
inline Cells16 OddCells(Cells16 a, Cells16 b) {
    return __builtin_shufflevector(a, b, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
}

// Transposes a 16 x 16 block held as 16 rows: four rounds of interleaving row i with row i + 8
// each rotate the eight bits of a cell's (row, column) address by one, and four rotations swap
// row and column.
inline void TransposeCells(Cells16 rows[16]) {
#pragma GCC unroll 4
    for (int round = 0; round < 4; ++round) {
        Cells16 next[16];
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            next[2 * i] = InterleaveLow(rows[i], rows[i + 8]);
            next[2 * i + 1] = InterleaveHigh(rows[i], rows[i + 8]);
        }
#pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) rows[i] = next[i];
    }
}
