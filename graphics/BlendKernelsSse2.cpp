// The blend kernels on 128-bit SSE2 registers, four pixels at a time.
#include "graphics/BlendKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "graphics/BlendKernelsSimd.h"

#define LANES_NAME Sse2
#define LANES_REG __m128i
#define LANES_PIXELS 4
#define LANES_OP(op) _mm_##op
#define LANES_SI(op) _mm_##op##_si128
#define LANES_ALL_MASK 0xFFFF
#include "graphics/BlendKernelsLanes.h"

namespace {
constexpr BlendKernelSet kSse2 = MakeKernelSet<Sse2>("sse2");
}  // namespace

// Whether the processor runs it is checked by the caller.
const BlendKernelSet* Sse2KernelTable() { return &kSse2; }

#else

const BlendKernelSet* Sse2KernelTable() { return nullptr; }

#endif
