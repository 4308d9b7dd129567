#pragma once
// The fast zoom: source positions worked out once per column and once per row with the
// same double arithmetic as the reference; the bilinear mix with the four channels of a
// pixel in the lanes of Q (D: the double lanes of one instruction set, V its integer
// lanes). Included only by the per-instruction-set kernel files; internal linkage.
//
// The mix c00 + (c10 - c00) dx + (c01 - c00) dy + (c11 - c10 - c01 + c00) dx dy is made
// from per-row tables of each source column's A = c(i) and B = c(i + 1) - c(i) as
// doubles: C = A1 - A0 = c01 - c00 and D = B1 - B0 = c11 - c10 - c01 + c00 are the same
// whole numbers, so the doubles multiplied and added are those of the reference, in its
// order.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/TransitionArgs.h"
#include "graphics/TransitionFastBoxes.h"
#include "graphics/TransitionFastMasks.h"
#include "graphics/TransitionKernels.h"
#include "graphics/TransitionRows.h"

namespace {

template <class V, class D>
struct FastZoom {
  using Q = typename D::Q;

  // An output column of the shrinking zoom: where it lands, its box's first source
  // column and how many columns the box takes.
  struct Column {
    int64_t out;
    int32_t x0, count;
  };

  struct Columns {
    std::vector<int32_t> x0, x1;
    std::vector<double> frac;
    bool nextToEachOther = true;  // every x1 is min(x0 + 1, w - 1)
  };

  // A and B of columns [first, last] of a row, 8 doubles a column (A's four channels, then B's).
  static void RowTable(const uint32_t* row, int32_t w, int32_t first, int32_t last, std::vector<double>& table) {
    table.resize(static_cast<size_t>(w) * 8);
    for (int32_t i = first; i <= last; ++i) {
      const __m128i a = D::Channels(row[i]);
      const __m128i next = D::Channels(row[i + 1 < w ? i + 1 : w - 1]);
      D::QStore(&table[static_cast<size_t>(i) * 8], D::QFromInts(a));
      D::QStore(&table[static_cast<size_t>(i) * 8 + 4], D::QFromInts(_mm_sub_epi32(next, a)));
    }
  }

  // ((A0 + B0 dx) + C dy) + (D dx) dy with C = A1 - A0 and D = B1 - B0.
  static __m128i Mix(const double* t0, const double* t1, Q dx, Q dy) {
    const Q a0 = D::QLoad(t0), b0 = D::QLoad(t0 + 4);
    const Q c = D::QSub(D::QLoad(t1), a0), d = D::QSub(D::QLoad(t1 + 4), b0);
    return D::QTrunc(D::QAdd(D::QAdd(D::QAdd(a0, D::QMul(b0, dx)), D::QMul(c, dy)), D::QMul(D::QMul(d, dx), dy)));
  }

  // Four pixels of four channels, held to bytes, the alpha byte 0.
  static __m128i Pack4(__m128i p0, __m128i p1, __m128i p2, __m128i p3) {
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
    return _mm_and_si128(packed, _mm_set1_epi32(0x00FFFFFF));
  }

  static void TableRow(uint32_t* out, const std::vector<double>& t0, const std::vector<double>& t1, const Columns& cols,
                       double dy, size_t n) {
    const Q dyv = D::QSet1(dy);
    auto mix = [&](size_t x) {
      const size_t i = static_cast<size_t>(cols.x0[x]) * 8;
      return Mix(&t0[i], &t1[i], D::QSet1(cols.frac[x]), dyv);
    };
    size_t x = 0;
    for (; x + 4 <= n; x += 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), Pack4(mix(x), mix(x + 1), mix(x + 2), mix(x + 3)));
    }
    if (x == n) return;
    __m128i p[4] = {};
    for (size_t k = 0; x + k < n; ++k) p[k] = mix(x + k);
    uint32_t rest[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), Pack4(p[0], p[1], p[2], p[3]));
    std::memcpy(out + x, rest, (n - x) * 4);
  }

  // The bilinear sample of any pair of rows and columns, one pixel at a time: for the
  // positions before the picture's start, where the neighbours are not next to each other.
  static void AnyRow(uint32_t* out, const uint32_t* r0, const uint32_t* r1, const Columns& cols, double dy, size_t n) {
    const Q dyv = D::QSet1(dy);
    for (size_t x = 0; x < n; ++x) {
      const __m128i c00 = D::Channels(r0[cols.x0[x]]), c10 = D::Channels(r0[cols.x1[x]]);
      const __m128i c01 = D::Channels(r1[cols.x0[x]]), c11 = D::Channels(r1[cols.x1[x]]);
      const __m128i d = _mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(c11, c10), c01), c00);
      const Q dx = D::QSet1(cols.frac[x]);
      const Q v = D::QAdd(D::QAdd(D::QAdd(D::QFromInts(c00), D::QMul(D::QFromInts(_mm_sub_epi32(c10, c00)), dx)),
                                  D::QMul(D::QFromInts(_mm_sub_epi32(c01, c00)), dyv)),
                          D::QMul(D::QMul(D::QFromInts(d), dx), dyv));
      const __m128i i = D::QTrunc(v);
      const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(i, i), _mm_setzero_si128());
      out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(packed)) & 0x00FFFFFFu;
    }
  }

  static void ZoomIn(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, double inv,
                     int32_t centreX, int32_t centreY, bool bilinear) {
    const int32_t ox = transition_args::ZoomInOrigin(centreX, inv);
    const int32_t oy = transition_args::ZoomInOrigin(centreY, inv);
    const int32_t outW = w < dw ? w : dw;
    const int32_t outH = h < dh ? h : dh;
    if constexpr (D::kOwnBilinear) {
      if (bilinear) {
        D::Bilinear(src, w, h, dst, dw, inv, ox, oy, outW, outH);
        return;
      }
    }
    const size_t n = static_cast<size_t>(outW);
    Columns cols;
    cols.x0.resize(n);
    cols.x1.resize(n);
    cols.frac.resize(n);
    for (int64_t x = 0; x < outW; ++x) {
      if (bilinear) {
        transition_args::ZoomSplit(x * inv + ox, w, cols.x0[x], cols.x1[x], cols.frac[x]);
        cols.nextToEachOther &= cols.x1[x] == (cols.x0[x] + 1 < w ? cols.x0[x] + 1 : w - 1);
      } else {
        cols.x0[x] = transition_args::Clamp(static_cast<int64_t>(x * inv) + ox, w);
      }
    }
    // The tables of the two rows of the pair in hand: a row's table is made once while
    // the rows move down.
    std::vector<double> tables[2];
    int32_t tableRow[2] = {-1, -1};
    const int32_t first = cols.x0.front(), last = cols.x0.back();
    auto table = [&](int32_t row, int32_t other) -> const std::vector<double>& {
      for (int k = 0; k < 2; ++k) {
        if (tableRow[k] == row) return tables[k];
      }
      const int k = tableRow[0] == other ? 1 : 0;
      RowTable(src + static_cast<size_t>(row) * w, w, first, last, tables[k]);
      tableRow[k] = row;
      return tables[k];
    };
    int32_t lastRow = -1;
    for (int64_t y = 0; y < outH; ++y) {
      uint32_t* out = dst + static_cast<size_t>(y) * dw;
      if (!bilinear) {
        // A row that shows the same source row as the one above is a copy of it.
        const int32_t sy = transition_args::Clamp(static_cast<int64_t>(y * inv + oy), h);
        if (sy == lastRow) {
          std::memcpy(out, out - dw, n * 4);
          continue;
        }
        lastRow = sy;
        const uint32_t* row = src + static_cast<size_t>(sy) * w;
        for (size_t x = 0; x < n; ++x) out[x] = row[cols.x0[x]];
        continue;
      }
      int32_t y0 = 0, y1 = 0;
      double dy = 0;
      transition_args::ZoomSplit(y * inv + oy, h, y0, y1, dy);
      if (cols.nextToEachOther && y1 == (y0 + 1 < h ? y0 + 1 : h - 1)) {
        const std::vector<double>& t0 = table(y0, y1);
        const std::vector<double>& t1 = table(y1, y0);
        TableRow(out, t0, t1, cols, dy, n);
      } else {
        AnyRow(out, src + static_cast<size_t>(y0) * w, src + static_cast<size_t>(y1) * w, cols, dy, n);
      }
    }
  }

  static void ZoomOut(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, double scale,
                      double inv, int32_t centreX, int32_t centreY, bool bilinear) {
    const int64_t left = transition_args::ZoomOutPlace(centreX, scale);
    const int64_t top = transition_args::ZoomOutPlace(centreY, scale);
    const int32_t box = transition_args::BoxSide(inv, w, h);
    // Every output column's first source column and how many the box takes, by the
    // reference's repeated addition; only those landing inside the destination are kept.
    std::vector<Column> columns;
    double fx = 0.0;
    for (int64_t x = 0; x < w * scale; ++x, fx += inv) {
      if (left + x < 0 || left + x >= dw) continue;
      int32_t count = 0;
      while (count < box && fx + count < w) ++count;
      columns.push_back({left + x, transition_args::Clamp(static_cast<int64_t>(fx), w), count});
    }
    if (bilinear && static_cast<uint32_t>(box) * static_cast<uint32_t>(box) <= kMostBoxPixels16) {
      BoxAverages16(src, w, h, dst, dw, dh, scale, inv, top, box, columns);
      return;
    }
    std::vector<uint32_t> sums(static_cast<size_t>(w) * 4);
    const BlockDivider whole(static_cast<uint64_t>(box) * static_cast<uint64_t>(box));
    double fy = 0.0;
    for (int64_t y = 0; y < h * scale; ++y, fy += inv) {
      if (top + y < 0 || top + y >= dh) continue;
      uint32_t* out = dst + static_cast<size_t>(top + y) * dw;
      const int64_t y0 = static_cast<int64_t>(fy);
      if (!bilinear) {
        const uint32_t* row = src + static_cast<size_t>(transition_args::Clamp(y0, h)) * w;
        for (const Column& c : columns) out[c.out] = row[c.x0];
        continue;
      }
      int32_t rows = 0;
      while (rows < box && fy + rows < h) ++rows;
      if (rows > 0) {
        TransitionRows<V>::SumColumns(src + static_cast<size_t>(y0) * w, static_cast<size_t>(w),
                                      static_cast<size_t>(rows), sums.data());
      }
      for (const Column& c : columns) {
        const uint64_t n = static_cast<uint64_t>(c.count) * static_cast<uint64_t>(rows);
        if (n == 0) {
          out[c.out] = 0xFF000000u;
          continue;
        }
        const __m128i sum = AddColumns(&sums[static_cast<size_t>(c.x0) * 4], c.count);
        out[c.out] = c.count == box && rows == box ? Average(sum, whole) : Average(sum, BlockDivider(n));
      }
    }
  }

  // The box averages of boxes of at most 256 pixels, with their sums in 16-bit lanes.
  // The columns kept lie side by side in the destination, and those whose box is whole
  // come first (a box is cut only at the picture's right edge): they are averaged
  // several at once, the few cut ones one by one. Boxes of 2 x 2 side by side (a scale
  // of one half) are summed straight from the two rows.
  static void BoxAverages16(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                            double scale, double inv, int64_t top, int32_t box, const std::vector<Column>& columns) {
    if (columns.empty()) return;
    std::vector<int32_t> starts;
    size_t whole = 0;
    bool sideBySide = true;
    while (whole < columns.size() && columns[whole].count == box) {
      starts.push_back(columns[whole].x0);
      sideBySide &= starts.back() == starts.front() + box * static_cast<int32_t>(whole);
      ++whole;
    }
    const int32_t from = whole > 0 ? starts.front() : 0;
    const int32_t to = whole > 0 ? starts.back() + box : 0;
    std::vector<uint16_t> sums(static_cast<size_t>(w) * 4);
    const int64_t first = columns.front().out;
    Divide16 divide;
    int32_t dividedRows = -1;
    double fy = 0.0;
    for (int64_t y = 0; y < h * scale; ++y, fy += inv) {
      if (top + y < 0 || top + y >= dh) continue;
      uint32_t* out = dst + static_cast<size_t>(top + y) * dw;
      const int64_t y0 = static_cast<int64_t>(fy);
      const uint32_t* row = src + static_cast<size_t>(y0) * w;
      int32_t rows = 0;
      while (rows < box && fy + rows < h) ++rows;
      if (whole > 0 && rows > 0) {
        if (box == 2 && rows == 2 && sideBySide) {
          FastBoxes<V>::TwoByTwo(row + from, row + w + from, whole, out + first);
        } else {
          FastBoxes<V>::ColumnSums(row, static_cast<size_t>(w), static_cast<size_t>(rows), static_cast<size_t>(from),
                                   static_cast<size_t>(to), sums.data());
          if (rows != dividedRows) {
            divide = MakeDivide16(static_cast<uint32_t>(box * rows));
            dividedRows = rows;
          }
          FastBoxes<V>::Averages(sums.data(), starts.data(), whole, box, divide, out + first);
        }
      }
      for (size_t i = rows > 0 ? whole : 0; i < columns.size(); ++i) {
        out[columns[i].out] = CutBoxAverage(row, w, columns[i].x0, columns[i].count, rows);
      }
    }
  }

  // The average of a box cut by the picture's edge (none of it left: opaque black).
  static uint32_t CutBoxAverage(const uint32_t* row, int32_t w, int32_t x0, int32_t count, int32_t rows) {
    const uint32_t n = static_cast<uint32_t>(count * rows);
    if (n == 0) return 0xFF000000u;
    uint32_t total[3] = {};
    for (int32_t y = 0; y < rows; ++y) {
      for (int32_t x = x0; x < x0 + count; ++x) {
        for (int k = 0; k < 3; ++k) total[k] += (row[static_cast<size_t>(y) * w + x] >> (8 * k)) & 0xFF;
      }
    }
    return 0xFF000000u | total[2] / n << 16 | total[1] / n << 8 | total[0] / n;
  }

  static bool ZoomImage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, double scale,
                        int32_t centreX, int32_t centreY, uint8_t bilinear) {
    if (!transition_args::Present(src, w, h) || !transition_args::Present(dst, dw, dh) ||
        !transition_args::UsableScale(scale)) {
      return false;
    }
    const double inv = 1 / scale;
    if (scale < 1) {
      ZoomOut(src, w, h, dst, dw, dh, scale, inv, centreX, centreY, bilinear != 0);
    } else {
      ZoomIn(src, w, h, dst, dw, dh, inv, centreX, centreY, bilinear != 0);
    }
    return true;
  }

  static void Fill(TransitionKernelSet& set) { set.zoomImage = ZoomImage; }
};

}  // namespace
