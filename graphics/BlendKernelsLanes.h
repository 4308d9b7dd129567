// The lane operations the vector blend code is written over, for one instruction set.
// The including file defines, before including this:
//   LANES_NAME      the struct's name
//   LANES_REG       the register type
//   LANES_PIXELS    pixels per register
//   LANES_OP(op)    an intrinsic of the set by its short name (_mm_##op, _mm256_##op)
//   LANES_SI(op)    a whole-register intrinsic (_mm_##op##_si128, _mm256_##op##_si256)
//   LANES_ALL_MASK  the byte mask of a register whose bytes are all set
// and LANES_HAS_BLENDV when a byte blend instruction exists.
// No include guard: each kernel file includes it once for its own set.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct LANES_NAME {
  using Reg = LANES_REG;
  static constexpr size_t kPixels = LANES_PIXELS;
  static Reg Load(const uint32_t* p) { return LANES_SI(loadu)(reinterpret_cast<const Reg*>(p)); }
  static void Store(uint32_t* p, Reg v) { LANES_SI(storeu)(reinterpret_cast<Reg*>(p), v); }
  static Reg Zero() { return LANES_SI(setzero)(); }
  static Reg Set16(int v) { return LANES_OP(set1_epi16)(static_cast<short>(v)); }
  static Reg Set32(uint32_t v) { return LANES_OP(set1_epi32)(static_cast<int>(v)); }
  static Reg Set64x16(uint64_t h3, uint64_t h2, uint64_t h1, uint64_t h0) {
    return LANES_OP(set1_epi64x)(static_cast<long long>(h3 << 48 | h2 << 32 | h1 << 16 | h0));
  }
  static Reg Lo16(Reg v) { return LANES_OP(unpacklo_epi8)(v, Zero()); }
  static Reg Hi16(Reg v) { return LANES_OP(unpackhi_epi8)(v, Zero()); }
  static Reg Pack16(Reg lo, Reg hi) { return LANES_OP(packus_epi16)(lo, hi); }
  // Each pixel's 32-bit value (below 65,536) into all four 16-bit lanes of its pixel, for
  // the two halves Lo16 and Hi16 make.
  static void Spread32To16(Reg v, Reg& lo, Reg& hi) {
    const Reg pairs = LANES_OP(unpacklo_epi16)(LANES_OP(packs_epi32)(v, v), LANES_OP(packs_epi32)(v, v));
    lo = LANES_OP(unpacklo_epi32)(pairs, pairs);
    hi = LANES_OP(unpackhi_epi32)(pairs, pairs);
  }
  static Reg Mul16(Reg a, Reg b) { return LANES_OP(mullo_epi16)(a, b); }
  static Reg Add16(Reg a, Reg b) { return LANES_OP(add_epi16)(a, b); }
  static Reg Sub16(Reg a, Reg b) { return LANES_OP(sub_epi16)(a, b); }
  static Reg Shr16(Reg a) { return LANES_OP(srli_epi16)(a, 8); }
  static Reg Add32(Reg a, Reg b) { return LANES_OP(add_epi32)(a, b); }
  static Reg Sub32(Reg a, Reg b) { return LANES_OP(sub_epi32)(a, b); }
  static Reg Shr32By8(Reg a) { return LANES_OP(srli_epi32)(a, 8); }
  static Reg Shr32By24(Reg a) { return LANES_OP(srli_epi32)(a, 24); }
  static Reg Shl32By24(Reg a) { return LANES_OP(slli_epi32)(a, 24); }
  static Reg CmpEq32(Reg a, Reg b) { return LANES_OP(cmpeq_epi32)(a, b); }
  static Reg SubSatU8(Reg a, Reg b) { return LANES_OP(subs_epu8)(a, b); }
  static Reg AddSatU8(Reg a, Reg b) { return LANES_OP(adds_epu8)(a, b); }
  static Reg Set8(uint8_t v) { return LANES_OP(set1_epi8)(static_cast<char>(v)); }
  static Reg MulHi16(Reg a, Reg b) { return LANES_OP(mulhi_epu16)(a, b); }
  // The high half of the signed product: floor(a * b / 65,536).
  static Reg MulHiSigned16(Reg a, Reg b) { return LANES_OP(mulhi_epi16)(a, b); }
  static Reg Shl16By8(Reg a) { return LANES_OP(slli_epi16)(a, 8); }
  static Reg Shr16By7(Reg a) { return LANES_OP(srli_epi16)(a, 7); }
  static Reg CmpGt32(Reg a, Reg b) { return LANES_OP(cmpgt_epi32)(a, b); }
  static Reg Xor(Reg a, Reg b) { return LANES_SI(xor)(a, b); }
  // Signed 32-bit lanes to signed 16-bit and 16-bit to unsigned 8-bit, both saturating,
  // within each 128-bit half.
  static Reg Packs32(Reg a, Reg b) { return LANES_OP(packs_epi32)(a, b); }
  static Reg UnpackLo8(Reg a, Reg b) { return LANES_OP(unpacklo_epi8)(a, b); }
  // The low or the high 64 bits of each 128-bit half of a and b, side by side.
  static Reg UnpackLo64(Reg a, Reg b) { return LANES_OP(unpacklo_epi64)(a, b); }
  static Reg UnpackHi64(Reg a, Reg b) { return LANES_OP(unpackhi_epi64)(a, b); }
  static Reg Shr16By2(Reg a) { return LANES_OP(srli_epi16)(a, 2); }
  // Each 128-bit half moved down by 8 bytes.
  static Reg HalfShr8Bytes(Reg a) { return LANES_SI(srli)(a, 8); }
  static Reg And(Reg a, Reg b) { return LANES_SI(and)(a, b); }
  static Reg AndNot(Reg a, Reg b) { return LANES_SI(andnot)(a, b); }
  static Reg Or(Reg a, Reg b) { return LANES_SI(or)(a, b); }
#if defined(LANES_HAS_BLENDV)
  static Reg Select(Reg mask, Reg a, Reg b) { return LANES_OP(blendv_epi8)(b, a, mask); }
#else
  static Reg Select(Reg mask, Reg a, Reg b) { return Or(And(mask, a), AndNot(mask, b)); }
#endif
  static bool AllSet(Reg mask) { return LANES_OP(movemask_epi8)(mask) == LANES_ALL_MASK; }
#if LANES_PIXELS == 8
  // Whether v has every bit of bits set.
  static bool HasAllBits(Reg v, Reg bits) { return _mm256_testc_si256(v, bits) != 0; }
#else
  static bool HasAllBits(Reg v, Reg bits) { return AllSet(LANES_OP(cmpeq_epi32)(LANES_SI(and)(v, bits), bits)); }
#endif
#if LANES_PIXELS == 8
  // kPixels bytes, one to each 32-bit lane.
  static Reg Bytes32(const uint8_t* p) {
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  }
  // The pixels reordered so that Lo16 and Hi16 hold the first and the second half in order.
  static Reg InOrderHalves(Reg v) { return _mm256_permute4x64_epi64(v, 0xD8); }
  // The low 64 bits of each 128-bit half, stored one after the other (kPixels / 2 pixels).
  static void StoreLowHalves(uint32_t* p, Reg v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(_mm256_permute4x64_epi64(v, 0x08)));
  }
#else
  static Reg Bytes32(const uint8_t* p) {
    int32_t four;
    std::memcpy(&four, p, 4);
    return LANES_OP(unpacklo_epi16)(LANES_OP(unpacklo_epi8)(_mm_cvtsi32_si128(four), Zero()), Zero());
  }
  static Reg InOrderHalves(Reg v) { return v; }
  static void StoreLowHalves(uint32_t* p, Reg v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
#endif
};

}  // namespace
