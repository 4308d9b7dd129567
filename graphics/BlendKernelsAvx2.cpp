// The blend kernels on 256-bit AVX2 registers, eight pixels at a time.
#include "graphics/BlendKernels.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "graphics/BlendKernelsSimd.h"

namespace {

struct Avx2 {
  using Reg = __m256i;
  static constexpr size_t kPixels = 8;
  static Reg Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(uint32_t* p, Reg v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static Reg Zero() { return _mm256_setzero_si256(); }
  static Reg Set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static Reg Set32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
  static Reg Set64x16(uint64_t h3, uint64_t h2, uint64_t h1, uint64_t h0) {
    return _mm256_set1_epi64x(static_cast<long long>(h3 << 48 | h2 << 32 | h1 << 16 | h0));
  }
  static Reg Lo16(Reg v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
  static Reg Hi16(Reg v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
  static Reg Pack16(Reg lo, Reg hi) { return _mm256_packus_epi16(lo, hi); }
  // Each pixel's 32-bit value (below 65,536) into all four 16-bit lanes of its pixel, for
  // the two halves Lo16 and Hi16 make.
  static void Spread32To16(Reg v, Reg& lo, Reg& hi) {
    const Reg pairs = _mm256_unpacklo_epi16(_mm256_packs_epi32(v, v), _mm256_packs_epi32(v, v));
    lo = _mm256_unpacklo_epi32(pairs, pairs);
    hi = _mm256_unpackhi_epi32(pairs, pairs);
  }
  static Reg Mul16(Reg a, Reg b) { return _mm256_mullo_epi16(a, b); }
  static Reg Add16(Reg a, Reg b) { return _mm256_add_epi16(a, b); }
  static Reg Sub16(Reg a, Reg b) { return _mm256_sub_epi16(a, b); }
  static Reg Shr16(Reg a) { return _mm256_srli_epi16(a, 8); }
  static Reg Add32(Reg a, Reg b) { return _mm256_add_epi32(a, b); }
  static Reg Sub32(Reg a, Reg b) { return _mm256_sub_epi32(a, b); }
  static Reg Shr32By8(Reg a) { return _mm256_srli_epi32(a, 8); }
  static Reg Shr32By24(Reg a) { return _mm256_srli_epi32(a, 24); }
  static Reg Shl32By24(Reg a) { return _mm256_slli_epi32(a, 24); }
  static Reg CmpEq32(Reg a, Reg b) { return _mm256_cmpeq_epi32(a, b); }
  static Reg SubSatU8(Reg a, Reg b) { return _mm256_subs_epu8(a, b); }
  static Reg And(Reg a, Reg b) { return _mm256_and_si256(a, b); }
  static Reg AndNot(Reg a, Reg b) { return _mm256_andnot_si256(a, b); }
  static Reg Or(Reg a, Reg b) { return _mm256_or_si256(a, b); }
  static Reg Select(Reg mask, Reg a, Reg b) { return _mm256_blendv_epi8(b, a, mask); }
  static bool AllSet(Reg mask) { return _mm256_movemask_epi8(mask) == -1; }
};

constexpr BlendKernelSet kAvx2 = MakeKernelSet<Avx2>("avx2");

}  // namespace

// Whether the processor runs it is checked by the caller.
const BlendKernelSet* Avx2KernelTable() { return &kAvx2; }

#else

const BlendKernelSet* Avx2KernelTable() { return nullptr; }

#endif
