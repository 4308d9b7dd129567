// The transition kernels on 128-bit SSE2 registers: four pixels, two doubles at a time.
#include "graphics/TransitionSets.h"

#if defined(__SSE2__)
#include "graphics/LanesSse2.h"
#include "graphics/TransitionRows.h"

namespace {

// The double lanes of the zoom: a pixel's four channels in two registers.
struct Sse2Doubles {
  static constexpr bool kOwnBilinear = false;
  static void Bilinear(const uint32_t*, int32_t, int32_t, uint32_t*, int32_t, double, int32_t, int32_t, int32_t,
                       int32_t) {}
  struct Q {
    __m128d lo, hi;
  };
  static Q QSet1(double v) { return {_mm_set1_pd(v), _mm_set1_pd(v)}; }
  static Q QLoad(const double* p) { return {_mm_loadu_pd(p), _mm_loadu_pd(p + 2)}; }
  static void QStore(double* p, Q v) {
    _mm_storeu_pd(p, v.lo);
    _mm_storeu_pd(p + 2, v.hi);
  }
  static Q QAdd(Q a, Q b) { return {_mm_add_pd(a.lo, b.lo), _mm_add_pd(a.hi, b.hi)}; }
  static Q QSub(Q a, Q b) { return {_mm_sub_pd(a.lo, b.lo), _mm_sub_pd(a.hi, b.hi)}; }
  static Q QMul(Q a, Q b) { return {_mm_mul_pd(a.lo, b.lo), _mm_mul_pd(a.hi, b.hi)}; }
  static Q QFromInts(__m128i v) { return {_mm_cvtepi32_pd(v), _mm_cvtepi32_pd(_mm_srli_si128(v, 8))}; }
  static __m128i QTrunc(Q v) { return _mm_unpacklo_epi64(_mm_cvttpd_epi32(v.lo), _mm_cvttpd_epi32(v.hi)); }
  // B, G, R, A of a pixel in four 32-bit lanes.
  static __m128i Channels(uint32_t p) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero), zero);
  }
};

}  // namespace

#include "graphics/TransitionFastMasks.h"
#include "graphics/TransitionFastWipes.h"
#include "graphics/TransitionFastZoom.h"

const TransitionKernelSet* Sse2TransitionTable() {
  static const TransitionKernelSet set = [] {
    TransitionKernelSet s{};
    s.name = "sse2";
    FastWipes<TransitionRows<Sse2>>::Fill(s);
    FastMasks<TransitionRows<Sse2>, Sse2>::Fill(s);
    FastZoom<Sse2, Sse2Doubles>::Fill(s);
    return s;
  }();
  return &set;
}

#else

const TransitionKernelSet* Sse2TransitionTable() { return nullptr; }

#endif
