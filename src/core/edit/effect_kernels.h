#pragma once

// The inner loops of the effects, once for every instruction set they are written for. The
// processor is asked once which of them it runs; tests run each one the machine has.

#include "base/error.h"
#include "page/page.h"

#include <array>
#include <cstddef>
#include <cstdint>

enum class EffectPath {
    portable, // 16 cells at a time, the compiler's baseline (SSE2 on x86-64)
    avx2,     // 32 cells at a time, with byte shuffles inside each 16-cell half
    avx512,   // 64 cells at a time, with byte permutes (AVX-512 BW and VBMI)
};

struct EffectKernels {
    // Reverses `count` cells of `from` into `to` (apart).
    void (*reverse)(const uint8_t* from, size_t count, uint8_t* to);
    // The w x h cells of `src` turned a quarter right or left into the h x w cells of `out`.
    void (*rotate)(const uint8_t* src, int w, int h, bool right, uint8_t* out);
    // Every cell of `src` followed by an empty one: 2 * cells cells of `out`.
    void (*explode)(const uint8_t* src, size_t cells, uint8_t* out);
    // `pairs` cells of `out` from 2 * pairs cells of `in`: the first of each pair, or the
    // second when the first is a space.
    void (*implodePairs)(const uint8_t* in, size_t pairs, uint8_t* out);
    // Every one of `count` cells replaced by table[cell], in place.
    void (*lookup)(uint8_t* cells, size_t count, const uint8_t* table);
};

// Whether this processor (and this build) can run `path`.
bool EffectPathRuns(EffectPath path);
// The fastest path that runs here, chosen on the first call.
EffectPath FastestEffectPath();
// The loops of `path`; only for a path that runs.
const EffectKernels& KernelsOf(EffectPath path);

// The wider loops are built where the compiler can target them function by function.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TYPLOOM_EFFECTS_X86 1
const EffectKernels& Avx2Kernels();
const EffectKernels& Avx512Kernels();
#endif

// PageTransform and PageInvert with the loops of `path`, which must run here; they choose
// FastestEffectPath() themselves.
Error PageTransformOn(EffectPath path, const Page& source, int16_t transformation, Page& result);
void PageInvertOn(EffectPath path, Page& page, const std::array<uint8_t, 256>& charGrays,
                  const std::array<uint8_t, 256>& grayChars);
