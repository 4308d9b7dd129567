#pragma once
// The vector form of the blend modes, written once over a small set of lane operations
// (V: one register of V::kPixels pixels). Included only by the per-instruction-set
// kernel files; everything here has internal linkage so code built for one instruction
// set never stands in for another at link time.
//
// Arithmetic, exact to the per-channel formulas:
//  - the alpha blend d + floor((s - d) * w / 256) equals (d * (256 - w) + s * w) >> 8,
//    at most 65,280, so it fits unsigned 16-bit lanes;
//  - every alpha result is ((dA * (255 - w)) >> 8) + w;
//  - a multiplier of 256 stands in for "unscaled" (an opaque source in modes 1 and 2,
//    the opacity itself in mode 3), because (c * 256) >> 8 == c.
// Each register goes through one expression: r = ((d * m1 + s * m2) >> 8) + (w in the
// alpha lane), with m1, m2 chosen per mode and lane.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/BlendKernels.h"

namespace {

enum class ModeKind { kBlend, kAdd, kSub };

constexpr ModeKind KindOf(int mode) {
  return mode == 0 || mode == 3 ? ModeKind::kBlend : (mode == 1 || mode == 4 ? ModeKind::kAdd : ModeKind::kSub);
}
constexpr bool UsesOpacity(int mode) { return mode >= 3; }

// One half (16-bit lanes) of the pixels.
template <class V, int Mode>
inline typename V::Reg CombineHalf(typename V::Reg d, typename V::Reg s, typename V::Reg o) {
  using R = typename V::Reg;
  const R a = V::BroadcastAlpha16(s);
  const R isOpaque = V::CmpEq16(a, V::Set16(255));
  R w, m;
  if (Mode == 0 || Mode == 1 || Mode == 2) {
    w = a;
    m = V::Sub16(a, isOpaque);  // 256 for an opaque source
  } else if (Mode == 3) {
    w = V::Shr16(V::Mul16(V::Sub16(a, isOpaque), o));  // o itself for an opaque source
    m = w;
  } else {
    w = V::Shr16(V::Mul16(a, o));  // (255 * o) >> 8 for an opaque source
    m = w;
  }
  const R alphaLane = V::AlphaLanes16();
  R m1, m2;
  if (KindOf(Mode) == ModeKind::kBlend) {
    m1 = V::Sub16(V::Sub16(V::Set16(256), w), V::And(alphaLane, V::Set16(1)));
    m2 = V::AndNot(alphaLane, w);
  } else {
    m1 = V::And(alphaLane, V::Sub16(V::Set16(255), w));
    m2 = V::AndNot(alphaLane, m);
  }
  const R sum = V::Add16(V::Mul16(d, m1), V::Mul16(s, m2));
  return V::Add16(V::Shr16(sum), V::And(alphaLane, w));
}

template <class V, int Mode>
inline typename V::Reg Combine(typename V::Reg d, typename V::Reg s, typename V::Reg o) {
  using R = typename V::Reg;
  const R p = V::Pack16(CombineHalf<V, Mode>(V::Lo16(d), V::Lo16(s), o),
                        CombineHalf<V, Mode>(V::Hi16(d), V::Hi16(s), o));
  const R alphaMask = V::Set32(0xFF000000u);
  R out;
  if (KindOf(Mode) == ModeKind::kBlend) {
    out = p;
    if (Mode == 0) out = V::Select(V::CmpEq32(V::And(s, alphaMask), alphaMask), s, out);
  } else if (KindOf(Mode) == ModeKind::kAdd) {
    const R low7 = V::Set32(0x00FEFEFEu);
    const R c = V::Add32(V::And(p, low7), V::And(d, low7));
    const R carries = V::And(c, V::Set32(0x01010100u));
    const R colour = V::And(V::Or(c, V::Sub32(carries, V::Shr32By8(carries))), V::Set32(0x00FFFFFFu));
    out = V::Or(colour, V::Or(V::And(p, alphaMask), V::And(c, V::Set32(0x01000000u))));
  } else {
    out = V::Or(V::AndNot(alphaMask, V::SubSatU8(d, p)), V::And(p, alphaMask));
  }
  return V::Select(V::CmpEq32(V::And(s, alphaMask), V::Zero()), d, out);
}

template <class V, int Mode>
void BlendRow(uint32_t* dst, const uint32_t* src, size_t n, uint8_t opacity) {
  using R = typename V::Reg;
  constexpr size_t kN = V::kPixels;
  const R o = V::Set16(UsesOpacity(Mode) ? opacity : 0);
  const R alphaMask = V::Set32(0xFF000000u);
  size_t i = 0;
  for (; i + kN <= n; i += kN) {
    const R s = V::Load(src + i);
    const R sa = V::And(s, alphaMask);
    if (V::AllSet(V::CmpEq32(sa, V::Zero()))) continue;
    if (Mode == 0 && V::AllSet(V::CmpEq32(sa, alphaMask))) {
      V::Store(dst + i, s);
      continue;
    }
    V::Store(dst + i, Combine<V, Mode>(V::Load(dst + i), s, o));
  }
  if (i < n) {
    // The last few pixels go through the same register code on a padded copy.
    uint32_t d[kN] = {}, s[kN] = {};
    const size_t rest = n - i;
    std::memcpy(d, dst + i, rest * 4);
    std::memcpy(s, src + i, rest * 4);
    V::Store(d, Combine<V, Mode>(V::Load(d), V::Load(s), o));
    std::memcpy(dst + i, d, rest * 4);
  }
}

template <class V>
inline typename V::Reg TintReg(typename V::Reg p, typename V::Reg m1, typename V::Reg k) {
  using R = typename V::Reg;
  const R lo = V::Shr16(V::Add16(V::Mul16(V::Lo16(p), m1), k));
  const R hi = V::Shr16(V::Add16(V::Mul16(V::Hi16(p), m1), k));
  return V::Select(V::CmpEq32(V::And(p, V::Set32(0xFF000000u)), V::Zero()), p, V::Pack16(lo, hi));
}

template <class V>
void TintRow(uint32_t* pixels, size_t n, uint32_t colour) {
  using R = typename V::Reg;
  constexpr size_t kN = V::kPixels;
  const uint32_t a = colour >> 24;
  // Colour lanes: p * (255 - a) + col * a; the alpha lane: p * 256 + 0, i.e. kept.
  const R m1 = V::Set64x16(256, 255 - a, 255 - a, 255 - a);
  const R k = V::Set64x16(0, ((colour >> 16) & 0xFF) * a, ((colour >> 8) & 0xFF) * a, (colour & 0xFF) * a);
  size_t i = 0;
  for (; i + kN <= n; i += kN) V::Store(pixels + i, TintReg<V>(V::Load(pixels + i), m1, k));
  if (i < n) {
    uint32_t p[kN] = {};
    const size_t rest = n - i;
    std::memcpy(p, pixels + i, rest * 4);
    V::Store(p, TintReg<V>(V::Load(p), m1, k));
    std::memcpy(pixels + i, p, rest * 4);
  }
}

template <class V>
constexpr BlendKernelSet MakeKernelSet(const char* name) {
  return BlendKernelSet{name,
                        {BlendRow<V, 0>, BlendRow<V, 1>, BlendRow<V, 2>, BlendRow<V, 3>, BlendRow<V, 4>,
                         BlendRow<V, 5>},
                        TintRow<V>};
}

}  // namespace
