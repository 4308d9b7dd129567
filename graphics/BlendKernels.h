#pragma once
#include <cstddef>
#include <cstdint>

// Per-row pixel kernels of the six blend modes. Pixels are 0xAARRGGBB with straight
// alpha. Each kernel combines n source pixels into n destination pixels in place.
enum BlendMode : uint8_t {
  BLEND_ALPHA = 0,
  BLEND_ADD = 1,
  BLEND_SUB = 2,
  BLEND_ALPHA_OPACITY = 3,
  BLEND_ADD_OPACITY = 4,
  BLEND_SUB_OPACITY = 5,
  BLEND_MODE_COUNT = 6,
};

using BlendRowFn = void (*)(uint32_t* dst, const uint32_t* src, size_t n, uint8_t opacity);
// The step of a cross-fade in one pass: old blended over dst (mode 0), then next over that
// at the opacity (mode 3), the same bytes as the two rows one after the other.
using CrossFadeRowFn = void (*)(uint32_t* dst, const uint32_t* old, const uint32_t* next, size_t n, uint8_t opacity);
// Blends one colour over every pixel whose alpha is non-zero; their alpha stays.
using TintRowFn = void (*)(uint32_t* pixels, size_t n, uint32_t colour);

struct BlendKernelSet {
  const char* name;
  BlendRowFn rows[BLEND_MODE_COUNT];
  TintRowFn tint;
  CrossFadeRowFn crossFade;
};

// Plain per-channel code written straight from the formulas; the fast sets must give the
// same bytes.
const BlendKernelSet& ScalarBlendKernels();
// Null when the processor (or the build) lacks the instruction set.
const BlendKernelSet* Sse2BlendKernels();
const BlendKernelSet* Avx2BlendKernels();
// The fastest set this processor runs, chosen once.
const BlendKernelSet& FastBlendKernels();

// Scalar per-pixel forms, shared by the reference rows and the tests.
namespace blend_ref {
uint32_t Alpha(uint32_t d, uint32_t s);
uint32_t Add(uint32_t d, uint32_t s);
uint32_t Sub(uint32_t d, uint32_t s);
uint32_t AlphaOpacity(uint32_t d, uint32_t s, uint8_t o);
uint32_t AddOpacity(uint32_t d, uint32_t s, uint8_t o);
uint32_t SubOpacity(uint32_t d, uint32_t s, uint8_t o);
uint32_t Tint(uint32_t p, uint32_t colour);
}  // namespace blend_ref
