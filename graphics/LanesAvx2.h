// The lane operations on 256-bit AVX2 registers, eight pixels to a register, as the struct
// Avx2. Included once by each kernel file built for AVX2 (no include guard).
#include <immintrin.h>

#define LANES_NAME Avx2
#define LANES_REG __m256i
#define LANES_PIXELS 8
#define LANES_OP(op) _mm256_##op
#define LANES_SI(op) _mm256_##op##_si256
#define LANES_ALL_MASK -1
#define LANES_HAS_BLENDV
#include "graphics/BlendKernelsLanes.h"
