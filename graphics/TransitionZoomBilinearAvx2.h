#pragma once
// The zoom in with bilinear filtering on AVX2: four output columns a register, one
// register a colour channel (the alpha byte is written 0), the doubles of the mix
// computed as the reference computes them, in its order:
//   v = ((A + B dx) + C dy) + (D dx) dy
// with A = c00, B = c10 - c00, C = c01 - c00, D = c11 - c10 - c01 + c00.
// Every source row used gets a table once, over the output columns: A and B of its own
// (whole numbers, exact as doubles) and P = A + B dx. Two rows make a pair: C = A1 - A0
// and D = B1 - B0 are the same whole numbers as the reference's, so C, D dx and P are its
// doubles. The output is made a row at a time across a strip of columns, so that two
// tables stay in the first-level cache and a row with no fraction down is P of its
// upper row alone. Included only by the AVX2 kernel file.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/TransitionArgs.h"

namespace {

struct BilinearZoomAvx2 {
  // Output columns per strip (a multiple of 4).
  static constexpr int32_t kStripColumns = 128;
  // Doubles per group of four columns in a row table: A, B and P of three channels.
  static constexpr size_t kGroupDoubles = 36;

  // Where the output columns read: x0 and x1 (held inside the picture) and the fraction,
  // padded to whole groups of four by repeating the last column.
  struct Columns {
    Columns() = default;
    Columns(const Columns&) = delete;  // dx points into fractions
    Columns& operator=(const Columns&) = delete;
    std::vector<int32_t> x0, x1;
    std::vector<double> fractions;  // dx, with room to start on a cache line
    const double* dx = nullptr;
    // Per group: the first column read, whether its five pixels from there can be loaded
    // as two windows of four (every x1 = x0 + 1, all inside the row), and for each
    // channel the byte shuffle that takes the channel of each column's x0 out of a window.
    std::vector<int32_t> base;
    std::vector<uint8_t> window;
    std::vector<uint8_t> shuffle;  // 3 x 16 bytes per group
  };

  // The first 64-byte boundary at or after p (a buffer with 8 doubles to spare).
  static double* Aligned(double* p) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<double*>((at + 63) & ~uintptr_t{63});
  }

  static void MakeColumns(int32_t w, int32_t outW, double inv, int32_t ox, Columns& c) {
    const size_t groups = (static_cast<size_t>(outW) + 3) / 4;
    c.x0.resize(groups * 4);
    c.x1.resize(groups * 4);
    c.fractions.resize(groups * 4 + 8);
    double* dx = Aligned(c.fractions.data());
    c.dx = dx;
    for (size_t x = 0; x < groups * 4; ++x) {
      const int64_t at = static_cast<int64_t>(x) < outW ? static_cast<int64_t>(x) : outW - 1;
      transition_args::ZoomSplit(at * inv + ox, w, c.x0[x], c.x1[x], dx[x]);
    }
    c.base.resize(groups);
    c.window.resize(groups);
    c.shuffle.resize(groups * 48);
    for (size_t g = 0; g < groups; ++g) {
      const int32_t base = c.x0[4 * g];
      bool window = base + 4 < w;
      uint8_t bytes[3][16];
      std::memset(bytes, 0x80, sizeof bytes);  // 0x80: a zero byte
      for (size_t k = 0; k < 4; ++k) {
        const int32_t offset = c.x0[4 * g + k] - base;
        window = window && c.x1[4 * g + k] == c.x0[4 * g + k] + 1 && offset >= 0 && offset <= 3;
        for (int ch = 0; ch < 3; ++ch) bytes[ch][4 * k] = static_cast<uint8_t>(window ? 4 * offset + ch : 0x80);
      }
      c.base[g] = base;
      c.window[g] = window;
      std::memcpy(&c.shuffle[g * 48], bytes, sizeof bytes);
    }
  }

  // A, B and P of one channel of four columns, from the two windows of a row.
  static void ChannelTable(__m128i w0, __m128i w1, __m128i pick, __m256d dx, double* table) {
    const __m128i a = _mm_shuffle_epi8(w0, pick);
    const __m128i b = _mm_sub_epi32(_mm_shuffle_epi8(w1, pick), a);
    const __m256d av = _mm256_cvtepi32_pd(a), bv = _mm256_cvtepi32_pd(b);
    _mm256_storeu_pd(table, av);
    _mm256_storeu_pd(table + 12, bv);
    _mm256_storeu_pd(table + 24, _mm256_add_pd(av, _mm256_mul_pd(bv, dx)));
  }

  // The table of one source row over the groups [g0, g1), from table[0]. The same
  // columns of the row below (null: none) are asked into the cache meanwhile: the rows
  // are met a strip at a time, too far apart for the processor to guess.
  static void RowTable(const uint32_t* row, const uint32_t* below, const Columns& c, size_t g0, size_t g1,
                       double* table) {
    if (below) {
      const uint32_t* end = below + c.base[g1 - 1] + 5;
      for (const uint32_t* p = below + c.base[g0]; p < end; p += 16)
        _mm_prefetch(reinterpret_cast<const char*>(p), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char*>(end - 1), _MM_HINT_T0);
    }
    for (size_t g = g0; g < g1; ++g, table += kGroupDoubles) {
      const __m256d dx = _mm256_loadu_pd(&c.dx[4 * g]);
      if (!c.window[g]) {
        // Columns held at the picture's edges: one at a time, the same doubles.
        for (size_t k = 0; k < 4; ++k) {
          const uint32_t p0 = row[c.x0[4 * g + k]], p1 = row[c.x1[4 * g + k]];
          for (int ch = 0; ch < 3; ++ch) {
            const int32_t a = static_cast<int32_t>((p0 >> (8 * ch)) & 0xFF);
            const int32_t b = static_cast<int32_t>((p1 >> (8 * ch)) & 0xFF) - a;
            table[4 * ch + k] = a;
            table[12 + 4 * ch + k] = b;
            table[24 + 4 * ch + k] = static_cast<double>(a) + static_cast<double>(b) * c.dx[4 * g + k];
          }
        }
        continue;
      }
      const __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c.base[g]));
      const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c.base[g] + 1));
      const __m128i* pick = reinterpret_cast<const __m128i*>(&c.shuffle[g * 48]);
      ChannelTable(w0, w1, _mm_loadu_si128(pick), dx, table);
      ChannelTable(w0, w1, _mm_loadu_si128(pick + 1), dx, table + 4);
      ChannelTable(w0, w1, _mm_loadu_si128(pick + 2), dx, table + 8);
    }
  }

  // One channel of four columns of an output row: P of the upper row, C = A1 - A0 and
  // D dx = (B1 - B0) dx of the pair, then (P + C dy) + (D dx) dy.
  static __m256d Mix(const double* t0, const double* t1, int ch, __m256d dx, __m256d dy) {
    const __m256d p = _mm256_load_pd(t0 + 24 + 4 * ch);
    const __m256d c = _mm256_sub_pd(_mm256_load_pd(t1 + 4 * ch), _mm256_load_pd(t0 + 4 * ch));
    const __m256d ddx = _mm256_mul_pd(_mm256_sub_pd(_mm256_load_pd(t1 + 12 + 4 * ch), _mm256_load_pd(t0 + 12 + 4 * ch)), dx);
    return _mm256_add_pd(_mm256_add_pd(p, _mm256_mul_pd(c, dy)), _mm256_mul_pd(ddx, dy));
  }

  // Four pixels from the three channels' truncated values, alpha 0.
  static __m128i Pack(__m256d b, __m256d g, __m256d r) {
    const __m128i bg = _mm_packs_epi32(_mm256_cvttpd_epi32(b), _mm256_cvttpd_epi32(g));
    const __m128i rr = _mm_packs_epi32(_mm256_cvttpd_epi32(r), _mm_setzero_si128());
    const __m128i planes = _mm_packus_epi16(bg, rr);  // B0..B3 G0..G3 R0..R3 0 0 0 0
    return _mm_shuffle_epi8(planes, _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
  }

  // The pixels of groups [g0, g1) of an output row; the groups from full on are cut by
  // the row's end.
  template <class Pixels>
  static void Store(uint32_t* out, const Pixels& pixels, size_t g0, size_t full, size_t g1, int32_t outW) {
    for (size_t g = g0; g < full; ++g) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * g), pixels(g));
    for (size_t g = full; g < g1; ++g) {
      uint32_t rest[4];
      _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), pixels(g));
      std::memcpy(out + 4 * g, rest, (static_cast<size_t>(outW) - 4 * g) * 4);
    }
  }

  static void Run(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, double inv, int32_t ox,
                  int32_t oy, int32_t outW, int32_t outH) {
    Columns c;
    MakeColumns(w, outW, inv, ox, c);
    std::vector<int32_t> y0(static_cast<size_t>(outH)), y1(static_cast<size_t>(outH));
    std::vector<double> dy(static_cast<size_t>(outH));
    for (int64_t y = 0; y < outH; ++y) transition_args::ZoomSplit(y * inv + oy, h, y0[y], y1[y], dy[y]);
    const size_t groups = c.base.size();
    const size_t stripGroups = kStripColumns / 4;
    // The two tables in one buffer, each on a cache line of its own, so that no
    // register's load or store straddles two lines.
    std::vector<double> buffer(2 * stripGroups * kGroupDoubles + 8);
    double* const lines = Aligned(buffer.data());
    double* const tables[2] = {lines, lines + stripGroups * kGroupDoubles};
    for (size_t g0 = 0; g0 < groups; g0 += stripGroups) {
      const size_t g1 = g0 + stripGroups < groups ? g0 + stripGroups : groups;
      int32_t tableRow[2] = {-1, -1};
      // A row's table, made when it is not one of the two in hand (not the other row of
      // the pair, which stays).
      auto table = [&](int32_t row, int32_t other) -> const double* {
        for (int k = 0; k < 2; ++k) {
          if (tableRow[k] == row) return tables[k];
        }
        const int k = tableRow[0] == other ? 1 : 0;
        const uint32_t* at = src + static_cast<size_t>(row) * w;
        RowTable(at, row + 1 < h ? at + w : nullptr, c, g0, g1, tables[k]);
        tableRow[k] = row;
        return tables[k];
      };
      const size_t full = 4 * g1 <= static_cast<size_t>(outW) ? g1 : g1 - 1;  // groups of four columns
      for (int32_t y = 0; y < outH; ++y) {
        const double* t0 = table(y0[y], y1[y]);
        const double* t1 = table(y1[y], y0[y]);
        uint32_t* out = dst + static_cast<size_t>(y) * dw;
        // A row a whole number of source rows down is P of its upper row.
        if (dy[y] == 0.0) {
          auto pixels = [&](size_t g) {
            const double* t = t0 + (g - g0) * kGroupDoubles + 24;
            return Pack(_mm256_load_pd(t), _mm256_load_pd(t + 4), _mm256_load_pd(t + 8));
          };
          Store(out, pixels, g0, full, g1, outW);
        } else {
          const __m256d d = _mm256_set1_pd(dy[y]);
          auto pixels = [&](size_t g) {
            const size_t at = (g - g0) * kGroupDoubles;
            const __m256d dx = _mm256_load_pd(&c.dx[4 * g]);
            return Pack(Mix(t0 + at, t1 + at, 0, dx, d), Mix(t0 + at, t1 + at, 1, dx, d), Mix(t0 + at, t1 + at, 2, dx, d));
          };
          Store(out, pixels, g0, full, g1, outW);
        }
      }
    }
  }
};

}  // namespace
