// The blend kernels on 256-bit AVX2 registers, eight pixels at a time. Only this file is
// built for AVX2; the set is used when the processor has it.
#include "graphics/BlendKernels.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "graphics/BlendKernelsSimd.h"

#define LANES_NAME Avx2
#define LANES_REG __m256i
#define LANES_PIXELS 8
#define LANES_OP(op) _mm256_##op
#define LANES_SI(op) _mm256_##op##_si256
#define LANES_ALL_MASK -1
#define LANES_HAS_BLENDV
#include "graphics/BlendKernelsLanes.h"

namespace {
constexpr BlendKernelSet kAvx2 = MakeKernelSet<Avx2>("avx2");
}  // namespace

// Whether the processor runs it is checked by the caller.
const BlendKernelSet* Avx2KernelTable() { return &kAvx2; }

#else

const BlendKernelSet* Avx2KernelTable() { return nullptr; }

#endif
