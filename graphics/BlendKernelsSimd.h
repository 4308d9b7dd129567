#pragma once
// The vector form of the blend modes, written once over a small set of lane operations
// (V: one register of V::kPixels pixels). Included only by the per-instruction-set
// kernel files; everything here has internal linkage so code built for one instruction
// set never stands in for another at link time.
//
// Arithmetic, exact to the per-channel formulas:
//  - the alpha blend d + floor((s - d) * w / 256) equals (d * (256 - w) + s * w) >> 8,
//    at most 65,280, so colours fit unsigned 16-bit lanes;
//  - every alpha result is ((dA * (255 - w)) >> 8) + w, made in 32-bit lanes (one per
//    pixel) whose values stay below 65,536, so 16-bit multiplies serve there too;
//  - a multiplier of 256 stands in for "unscaled" (an opaque source in modes 1 and 2,
//    the opacity itself in mode 3), because (c * 256) >> 8 == c.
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

// Colour lanes of one half (16-bit lanes): the blend, or the scaled source term.
template <class V, int Mode>
inline typename V::Reg ColourHalf(typename V::Reg d, typename V::Reg s, typename V::Reg k) {
  if (KindOf(Mode) == ModeKind::kBlend) {
    return V::Shr16(V::Add16(V::Mul16(d, V::Sub16(V::Set16(256), k)), V::Mul16(s, k)));
  }
  return V::Shr16(V::Mul16(s, k));
}

template <class V>
inline typename V::Reg BlendedAlpha(typename V::Reg d, typename V::Reg w) {
  return V::Shl32By24(V::Add32(V::Shr32By8(V::Mul16(V::Shr32By24(d), V::Sub32(V::Set32(255), w))), w));
}

// The destination from the packed colour lanes p and the alpha byte (in place).
template <class V, int Mode>
inline typename V::Reg Finish(typename V::Reg d, typename V::Reg p, typename V::Reg alpha) {
  using R = typename V::Reg;
  const R alphaMask = V::Set32(0xFF000000u);
  if (KindOf(Mode) == ModeKind::kBlend) return V::Or(V::AndNot(alphaMask, p), alpha);
  if (KindOf(Mode) == ModeKind::kSub) return V::Or(V::AndNot(alphaMask, V::SubSatU8(d, p)), alpha);
  const R low7 = V::Set32(0x00FEFEFEu);
  const R c = V::Add32(V::And(p, low7), V::And(d, low7));
  const R carries = V::And(c, V::Set32(0x01010100u));
  const R colour = V::And(V::Or(c, V::Sub32(carries, V::Shr32By8(carries))), V::Set32(0x00FFFFFFu));
  return V::Or(colour, V::Or(alpha, V::And(c, V::Set32(0x01000000u))));
}

template <class V, int Mode>
inline typename V::Reg Combine(typename V::Reg d, typename V::Reg s, typename V::Reg o) {
  using R = typename V::Reg;
  const R a = V::Shr32By24(s);
  const R plusOpaque = V::Sub32(a, V::CmpEq32(a, V::Set32(255)));  // 256 for an opaque source
  // w weighs the alpha; k scales the colours.
  R w, k;
  if (Mode == 0) {
    w = k = a;
  } else if (Mode == 3) {
    w = k = V::Shr32By8(V::Mul16(plusOpaque, o));  // o itself for an opaque source
  } else if (Mode == 1 || Mode == 2) {
    w = a;
    k = plusOpaque;
  } else {
    w = k = V::Shr32By8(V::Mul16(a, o));  // (255 * o) >> 8 for an opaque source
  }
  R kLo, kHi;
  V::Spread32To16(k, kLo, kHi);
  const R p = V::Pack16(ColourHalf<V, Mode>(V::Lo16(d), V::Lo16(s), kLo),
                        ColourHalf<V, Mode>(V::Hi16(d), V::Hi16(s), kHi));
  R out = Finish<V, Mode>(d, p, BlendedAlpha<V>(d, w));
  if (Mode == 0) out = V::Select(V::CmpEq32(a, V::Set32(255)), s, out);
  return V::Select(V::CmpEq32(a, V::Zero()), d, out);
}

// The same for a register of opaque source pixels only, whose weight is one constant
// (modes 1 to 5): w32 in 32-bit lanes, k16 in 16-bit lanes.
template <class V, int Mode>
inline typename V::Reg CombineOpaque(typename V::Reg d, typename V::Reg s, typename V::Reg w32,
                                     typename V::Reg k16) {
  if (Mode == 1 || Mode == 2) return Finish<V, Mode>(d, s, V::Set32(0xFF000000u));  // unscaled, alpha 255
  const typename V::Reg p =
      V::Pack16(ColourHalf<V, Mode>(V::Lo16(d), V::Lo16(s), k16), ColourHalf<V, Mode>(V::Hi16(d), V::Hi16(s), k16));
  return Finish<V, Mode>(d, p, BlendedAlpha<V>(d, w32));
}

// What one mode needs besides the pixels: the opacity, and for the opaque source pixels
// their one weight (w32 in 32-bit lanes, k16 in 16-bit lanes).
template <class V, int Mode>
struct ModeWeights {
  explicit ModeWeights(uint8_t opacity)
      : o(V::Set32(UsesOpacity(Mode) ? opacity : 0)),
        w32(V::Set32(OpaqueWeight(opacity))),
        k16(V::Set16(static_cast<int>(OpaqueWeight(opacity)))) {}
  static uint32_t OpaqueWeight(uint8_t opacity) { return Mode == 3 ? opacity : (255u * opacity) >> 8; }
  typename V::Reg o, w32, k16;
};

// One register of the destination after the source's pixels are blended over it.
template <class V, int Mode>
inline typename V::Reg BlendReg(typename V::Reg d, typename V::Reg s, const ModeWeights<V, Mode>& k) {
  using R = typename V::Reg;
  const R alphaMask = V::Set32(0xFF000000u);
  const R sa = V::And(s, alphaMask);
  if (V::AllSet(V::CmpEq32(sa, V::Zero()))) return d;
  if (V::AllSet(V::CmpEq32(sa, alphaMask))) return Mode == 0 ? s : CombineOpaque<V, Mode>(d, s, k.w32, k.k16);
  return Combine<V, Mode>(d, s, k.o);
}

template <class V, int Mode>
void BlendRow(uint32_t* dst, const uint32_t* src, size_t n, uint8_t opacity) {
  constexpr size_t kN = V::kPixels;
  const ModeWeights<V, Mode> k(opacity);
  size_t i = 0;
  for (; i + kN <= n; i += kN) V::Store(dst + i, BlendReg<V, Mode>(V::Load(dst + i), V::Load(src + i), k));
  if (i < n) {
    // The last few pixels go through the same register code on a padded copy.
    uint32_t d[kN] = {}, s[kN] = {};
    const size_t rest = n - i;
    std::memcpy(d, dst + i, rest * 4);
    std::memcpy(s, src + i, rest * 4);
    V::Store(d, Combine<V, Mode>(V::Load(d), V::Load(s), k.o));
    std::memcpy(dst + i, d, rest * 4);
  }
}

// The cross-fade of a register whose old and new pixels are all opaque: the old pixel
// covers the destination, so this is mode 3 of the new over the old. Each byte sits in a
// 16-bit lane (the even bytes B and R, then the odd ones G and A), where
// d + floor((s - d) * o / 256) is one signed high-half product of 2 (s - d) and 128 o.
// The alpha lane gives 255 that way; the blend's alpha, ((255 * (255 - o)) >> 8) + o, is
// the same for every pixel and put in its place by one exclusive or.
template <class V>
struct OpaqueCrossFade {
  using R = typename V::Reg;
  explicit OpaqueCrossFade(uint8_t opacity)
      : weight(V::Set16(128 * opacity)),
        alphaFix(V::Set32((0xFFu ^ ((((255u * (255u - opacity)) >> 8) + opacity) & 0xFF)) << 24)),
        evenBytes(V::Set16(0x00FF)) {}
  R Half(R d, R s) const {
    const R diff = V::Sub16(s, d);
    return V::Add16(d, V::MulHiSigned16(V::Add16(diff, diff), weight));
  }
  R operator()(R d, R s) const {
    const R even = Half(V::And(d, evenBytes), V::And(s, evenBytes));
    const R odd = Half(V::Shr16(d), V::Shr16(s));
    return V::Xor(V::Or(even, V::Shl16By8(odd)), alphaFix);
  }
  R weight, alphaFix, evenBytes;
};

template <class V>
void CrossFadeRow(uint32_t* dst, const uint32_t* old, const uint32_t* next, size_t n, uint8_t opacity) {
  using R = typename V::Reg;
  constexpr size_t kN = V::kPixels;
  const OpaqueCrossFade<V> opaque(opacity);
  const R alphaMask = V::Set32(0xFF000000u);
  size_t i = 0;
  // Screens are mostly opaque; there the destination is not even read. Two registers a
  // turn; from the first pair that is not all opaque, the rest of the row takes the
  // loop that does both cases.
  for (; i + 2 * kN <= n; i += 2 * kN) {
    const R o0 = V::Load(old + i), s0 = V::Load(next + i);
    const R o1 = V::Load(old + i + kN), s1 = V::Load(next + i + kN);
    if (!V::HasAllBits(V::And(V::And(o0, s0), V::And(o1, s1)), alphaMask)) break;
    V::Store(dst + i, opaque(o0, s0));
    V::Store(dst + i + kN, opaque(o1, s1));
  }
  const ModeWeights<V, 0> plain(0);
  const ModeWeights<V, 3> faded(opacity);
  for (; i + kN <= n; i += kN) {
    const R o = V::Load(old + i), s = V::Load(next + i);
    if (V::HasAllBits(V::And(o, s), alphaMask)) {
      V::Store(dst + i, opaque(o, s));
    } else {
      V::Store(dst + i, BlendReg<V, 3>(BlendReg<V, 0>(V::Load(dst + i), o, plain), s, faded));
    }
  }
  if (i < n) {
    uint32_t d[kN] = {}, s[kN] = {}, t[kN] = {};
    const size_t rest = n - i;
    std::memcpy(d, dst + i, rest * 4);
    std::memcpy(s, old + i, rest * 4);
    std::memcpy(t, next + i, rest * 4);
    V::Store(d, Combine<V, 3>(Combine<V, 0>(V::Load(d), V::Load(s), plain.o), V::Load(t), faded.o));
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
                        TintRow<V>, CrossFadeRow<V>};
}

}  // namespace
