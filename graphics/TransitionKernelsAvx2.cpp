// The transition kernels on 256-bit AVX2 registers: eight pixels, four doubles at a time.
// Only this file is built for AVX2; the set is used when the processor has it.
#include "graphics/TransitionSets.h"

#if defined(__AVX2__)
#include "graphics/LanesAvx2.h"
#include "graphics/TransitionRows.h"
#include "graphics/TransitionZoomBilinearAvx2.h"

namespace {

// The double lanes of the zoom: a pixel's four channels in one register; the bilinear
// zoom in has a kernel of its own.
struct Avx2Doubles {
  static constexpr bool kOwnBilinear = true;
  static void Bilinear(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, double inv, int32_t ox,
                       int32_t oy, int32_t outW, int32_t outH) {
    BilinearZoomAvx2::Run(src, w, h, dst, dw, inv, ox, oy, outW, outH);
  }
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
    FastMasks<TransitionRows<Avx2>, Avx2>::Fill(s);
    FastZoom<Avx2, Avx2Doubles>::Fill(s);
    return s;
  }();
  return &set;
}

#else

const TransitionKernelSet* Avx2TransitionTable() { return nullptr; }

#endif
