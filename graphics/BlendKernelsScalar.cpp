// Reference forms of the blend modes: one pixel at a time, channel by channel, in the
// order the arithmetic is defined. Slow on purpose; the vector kernels are checked
// against these byte for byte.
#include "graphics/BlendKernels.h"

namespace blend_ref {
namespace {

uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }
uint32_t AlphaOf(uint32_t p) { return p >> 24; }

// Floor division by 256 of a possibly negative product.
int FloorDiv256(int v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); }

// Rounding down costs a level: an opaque destination at weight 0 gives (255 * 255) >> 8 = 254,
// while weight 255 gives exactly 255.
uint32_t BlendedAlpha(uint32_t dA, uint32_t w) { return (((dA * (255 - w)) >> 8) + w) & 0xFF; }

uint32_t AlphaPartial(uint32_t d, uint32_t s, uint32_t w) {
  uint32_t out = BlendedAlpha(AlphaOf(d), w) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const int dc = static_cast<int>(Channel(d, shift));
    const int sc = static_cast<int>(Channel(s, shift));
    // The floor matters when the source is darker: from 10 towards 9 at weight 1, -1 / 256 floors
    // to -1 and gives 9, where plain division would leave 10. The result stays between dc and sc,
    // so it needs no mask before the shift.
    const int c = dc + FloorDiv256((sc - dc) * static_cast<int>(w));
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

// Saturating add of the packed terms with the lowest bit of every term and destination
// channel dropped and each carry fed into the next channel up.
uint32_t AddPartial(uint32_t d, uint32_t terms, uint32_t w, bool opaque) {
  // With the low bits clear, a channel's carry lands in the empty lowest bit of its neighbour.
  // Blue 0xF0 + 0x20 makes 0x110; m is 0x100, m - (m >> 8) is 0xFF, and the OR saturates blue to
  // 0xFF while green keeps the carry as its lowest bit.
  const uint32_t c = terms + (d & 0x00FEFEFEu);
  const uint32_t m = c & 0x01010100u;
  const uint32_t colour = (c | (m - (m >> 8))) & 0x00FFFFFFu;
  uint32_t alpha = opaque ? 255u : BlendedAlpha(AlphaOf(d), w);
  // Red's carry falls into bit 24, so it sets the lowest bit of alpha in the same way.
  if (c & 0x01000000u) alpha |= 1u;
  return (alpha << 24) | colour;
}

uint32_t ScaledTerms(uint32_t s, uint32_t w) {
  uint32_t terms = 0;
  // The 0xFE mask keeps free the bit that AddPartial needs for carries.
  for (int shift = 0; shift < 24; shift += 8) terms |= (((Channel(s, shift) * w) >> 8) & 0xFE) << shift;
  return terms;
}

uint32_t SubTerms(uint32_t d, uint32_t s, uint32_t w, bool scale, uint32_t alpha) {
  uint32_t out = alpha << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    // An opaque source skips the scaling because (200 * 255) >> 8 is 199, one level short.
    const int term = static_cast<int>(scale ? (Channel(s, shift) * w) >> 8 : Channel(s, shift));
    int c = static_cast<int>(Channel(d, shift)) - term;
    if (c < 0) c = 0;
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

// An opaque source at opacity 255 weighs 254 here, whereas AlphaOpacity gives it the full 255.
uint32_t OpacityWeight(uint32_t sA, uint8_t o) { return sA == 255 ? (255u * o) >> 8 : (sA * o) >> 8; }

}  // namespace

uint32_t Alpha(uint32_t d, uint32_t s) {
  const uint32_t sA = AlphaOf(s);
  // Both shortcuts change the bytes, not just the speed: AlphaPartial at weight 255 turns 0 under
  // 255 into 254, and at weight 0 it lowers an alpha of 255 to 254.
  if (sA == 255) return s;
  if (sA == 0) return d;
  return AlphaPartial(d, s, sA);
}

uint32_t AlphaOpacity(uint32_t d, uint32_t s, uint8_t o) {
  const uint32_t sA = AlphaOf(s);
  // Only the source alpha is tested. Opacity 0 over a visible source still goes through
  // AlphaPartial, which keeps the colours but can lower the destination alpha by one.
  if (sA == 0) return d;
  const uint32_t w = sA == 255 ? o : (sA * o) >> 8;
  return AlphaPartial(d, s, w);
}

uint32_t Add(uint32_t d, uint32_t s) {
  const uint32_t sA = AlphaOf(s);
  if (sA == 0) return d;
  // With opaque set, the result's alpha is 255 whatever the destination held, and the weight goes
  // unused.
  if (sA == 255) return AddPartial(d, s & 0x00FEFEFEu, 255, true);
  return AddPartial(d, ScaledTerms(s, sA), sA, false);
}

uint32_t AddOpacity(uint32_t d, uint32_t s, uint8_t o) {
  const uint32_t sA = AlphaOf(s);
  if (sA == 0) return d;
  const uint32_t w = OpacityWeight(sA, o);
  return AddPartial(d, ScaledTerms(s, w), w, false);
}

uint32_t Sub(uint32_t d, uint32_t s) {
  const uint32_t sA = AlphaOf(s);
  if (sA == 0) return d;
  if (sA == 255) return SubTerms(d, s, 255, false, 255);
  return SubTerms(d, s, sA, true, BlendedAlpha(AlphaOf(d), sA));
}

uint32_t SubOpacity(uint32_t d, uint32_t s, uint8_t o) {
  const uint32_t sA = AlphaOf(s);
  if (sA == 0) return d;
  const uint32_t w = OpacityWeight(sA, o);
  return SubTerms(d, s, w, true, BlendedAlpha(AlphaOf(d), w));
}

uint32_t Tint(uint32_t p, uint32_t colour) {
  if (AlphaOf(p) == 0) return p;
  const uint32_t a = AlphaOf(colour);
  uint32_t out = p & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    // The weights add up to 255 but the divisor is 256, so even a colour with alpha 0 takes a
    // channel of 200 down to 199.
    out |= ((Channel(p, shift) * (255 - a) + Channel(colour, shift) * a) >> 8) << shift;
  }
  return out;
}

}  // namespace blend_ref

namespace {

// The unnamed opacity parameter gives these rows the BlendRowFn signature, so both kinds fit one
// table.
template <uint32_t (*Op)(uint32_t, uint32_t)>
void PlainRow(uint32_t* dst, const uint32_t* src, size_t n, uint8_t) {
  for (size_t i = 0; i < n; ++i) dst[i] = Op(dst[i], src[i]);
}

template <uint32_t (*Op)(uint32_t, uint32_t, uint8_t)>
void OpacityRow(uint32_t* dst, const uint32_t* src, size_t n, uint8_t o) {
  for (size_t i = 0; i < n; ++i) dst[i] = Op(dst[i], src[i], o);
}

void TintRow(uint32_t* pixels, size_t n, uint32_t colour) {
  for (size_t i = 0; i < n; ++i) pixels[i] = blend_ref::Tint(pixels[i], colour);
}

void CrossFadeRow(uint32_t* dst, const uint32_t* old, const uint32_t* next, size_t n, uint8_t o) {
  // The old pixel must go first, as the next one is blended over its result.
  for (size_t i = 0; i < n; ++i) dst[i] = blend_ref::AlphaOpacity(blend_ref::Alpha(dst[i], old[i]), next[i], o);
}

// The rows stand in the order of the BlendMode values, 0 to 5; reordering one means reordering the
// other.
const BlendKernelSet kScalar = {
    "scalar",
    {PlainRow<blend_ref::Alpha>, PlainRow<blend_ref::Add>, PlainRow<blend_ref::Sub>,
     OpacityRow<blend_ref::AlphaOpacity>, OpacityRow<blend_ref::AddOpacity>, OpacityRow<blend_ref::SubOpacity>},
    TintRow,
    CrossFadeRow,
};

}  // namespace

const BlendKernelSet& ScalarBlendKernels() { return kScalar; }
