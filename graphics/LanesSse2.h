// The lane operations on 128-bit SSE2 registers, four pixels to a register, as the struct
// Sse2. Included once by each kernel file built for SSE2 (no include guard).
#include <emmintrin.h>

#define LANES_NAME Sse2
#define LANES_REG __m128i
#define LANES_PIXELS 4
#define LANES_OP(op) _mm_##op
#define LANES_SI(op) _mm_##op##_si128
#define LANES_ALL_MASK 0xFFFF
#include "graphics/BlendKernelsLanes.h"
