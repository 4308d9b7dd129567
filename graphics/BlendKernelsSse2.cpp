// The blend kernels on 128-bit SSE2 registers, four pixels at a time.
#include "graphics/BlendKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "graphics/BlendKernelsSimd.h"

namespace {

struct Sse2 {
  using Reg = __m128i;
  static constexpr size_t kPixels = 4;
  static Reg Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(uint32_t* p, Reg v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static Reg Zero() { return _mm_setzero_si128(); }
  static Reg Set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static Reg Set32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
  static Reg Set64x16(uint64_t h3, uint64_t h2, uint64_t h1, uint64_t h0) {
    return _mm_set1_epi64x(static_cast<long long>(h3 << 48 | h2 << 32 | h1 << 16 | h0));
  }
  static Reg Lo16(Reg v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
  static Reg Hi16(Reg v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
  static Reg Pack16(Reg lo, Reg hi) { return _mm_packus_epi16(lo, hi); }
  // Each pixel's 32-bit value (below 65,536) into all four 16-bit lanes of its pixel, for
  // the two halves Lo16 and Hi16 make.
  static void Spread32To16(Reg v, Reg& lo, Reg& hi) {
    const Reg pairs = _mm_unpacklo_epi16(_mm_packs_epi32(v, v), _mm_packs_epi32(v, v));
    lo = _mm_unpacklo_epi32(pairs, pairs);
    hi = _mm_unpackhi_epi32(pairs, pairs);
  }
  static Reg Mul16(Reg a, Reg b) { return _mm_mullo_epi16(a, b); }
  static Reg Add16(Reg a, Reg b) { return _mm_add_epi16(a, b); }
  static Reg Sub16(Reg a, Reg b) { return _mm_sub_epi16(a, b); }
  static Reg Shr16(Reg a) { return _mm_srli_epi16(a, 8); }
  static Reg Add32(Reg a, Reg b) { return _mm_add_epi32(a, b); }
  static Reg Sub32(Reg a, Reg b) { return _mm_sub_epi32(a, b); }
  static Reg Shr32By8(Reg a) { return _mm_srli_epi32(a, 8); }
  static Reg Shr32By24(Reg a) { return _mm_srli_epi32(a, 24); }
  static Reg Shl32By24(Reg a) { return _mm_slli_epi32(a, 24); }
  static Reg CmpEq32(Reg a, Reg b) { return _mm_cmpeq_epi32(a, b); }
  static Reg SubSatU8(Reg a, Reg b) { return _mm_subs_epu8(a, b); }
  static Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
  static Reg AndNot(Reg a, Reg b) { return _mm_andnot_si128(a, b); }
  static Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
  static Reg Select(Reg mask, Reg a, Reg b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
  static bool AllSet(Reg mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
};

constexpr BlendKernelSet kSse2 = MakeKernelSet<Sse2>("sse2");

}  // namespace

// Whether the processor runs it is checked by the caller.
const BlendKernelSet* Sse2KernelTable() { return &kSse2; }

#else

const BlendKernelSet* Sse2KernelTable() { return nullptr; }

#endif
