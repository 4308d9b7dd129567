// The transition kernels on 256-bit AVX2 registers: eight pixels, four doubles at a time.
// Only this file is built for AVX2; the set is used when the processor has it.
#include "graphics/TransitionSets.h"

#if defined(__AVX2__)
#include "graphics/LanesAvx2.h"
#include "graphics/TransitionRows.h"

namespace {

// The double lanes of the zoom: a pixel's four channels in one register.
struct Avx2Doubles {
  using Q = __m256d;
  static Q QSet1(double v) { return _mm256_set1_pd(v); }
  static Q QLoad(const double* p) { return _mm256_loadu_pd(p); }
  static void QStore(double* p, Q v) { _mm256_storeu_pd(p, v); }
  static Q QAdd(Q a, Q b) { return _mm256_add_pd(a, b); }
  static Q QSub(Q a, Q b) { return _mm256_sub_pd(a, b); }
  static Q QMul(Q a, Q b) { return _mm256_mul_pd(a, b); }
  static Q QFromInts(__m128i v) { return _mm256_cvtepi32_pd(v); }
  static __m128i QTrunc(Q v) { return _mm256_cvttpd_epi32(v); }
  // B, G, R, A of a pixel in four 32-bit lanes.
  static __m128i Channels(uint32_t p) { return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(p))); }
};

}  // namespace

#include "graphics/TransitionFastMasks.h"
#include "graphics/TransitionFastWipes.h"
#include "graphics/TransitionFastZoom.h"

const TransitionKernelSet* Avx2TransitionTable() {
  static const TransitionKernelSet set = [] {
    TransitionKernelSet s{};
    s.name = "avx2";
    FastWipes<TransitionRows<Avx2>>::Fill(s);
    FastMasks<TransitionRows<Avx2>>::Fill(s);
    FastZoom<Avx2, Avx2Doubles>::Fill(s);
    return s;
  }();
  return &set;
}

#else

const TransitionKernelSet* Avx2TransitionTable() { return nullptr; }

#endif
