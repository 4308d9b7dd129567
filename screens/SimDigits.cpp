// Numbers drawn from digit strips, and the bars of the simulation screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/BlendKernels.h"
#include "screens/Screen.h"

namespace {

// One cell of a number, from the right: k is its index, x its left edge.
struct DigitCell {
  int32_t k;
  int32_t cell;
  int32_t x;
};

// The cells of the number right-aligned in the area, and the index where the walk ended
// (the sign or "0" cell, the cell after the last digit, or the cell count).
int32_t WalkDigits(int32_t cells, int32_t value, int32_t cellWidth, const RECT& area, bool showPlus, DigitCell* out,
                   int32_t* count) {
  int32_t x = area.right - cellWidth;
  // 64 bits: the money has no bound, and |INT32_MIN| and 10^10 do not fit 32.
  const int64_t v = std::llabs(static_cast<int64_t>(value));
  int32_t k = 0;
  *count = 0;
  for (int64_t p = 1; p <= v; p *= 10, ++k) {
    out[(*count)++] = DigitCell{k, static_cast<int32_t>((v % (10 * p)) / p), x};
    x -= cellWidth;
    if (k + 1 == cells) return cells;
  }
  if (value == 0) {
    out[(*count)++] = DigitCell{0, 0, x};
  } else if (showPlus || value < 0) {
    out[(*count)++] = DigitCell{k, value < 0 ? kDigitMinusCell : kDigitPlusCell, x};
  }
  return k;
}

}  // namespace

void CScreen::DrawDigitStrip(int32_t lastCell, int32_t value, RECT size, RECT area, CMemImage* strip, uint32_t* ids,
                             uint32_t layer, bool showPlus) {
  // Drawing a still number is the rolling walk with every cell long in place.
  DrawRollingDigitStrip(lastCell, value, size, area, strip, ids, layer, INT32_MAX / 2, showPlus);
}

bool CScreen::DrawRollingDigitStrip(int32_t lastCell, int32_t value, RECT size, RECT area, CMemImage* strip,
                                    uint32_t* ids, uint32_t layer, int32_t roll, bool showPlus) {
  const int32_t cells = std::clamp(lastCell + 1, 1, kTotalSalaryCells);
  for (int32_t k = 0; k < cells; ++k) ReleaseSprite(&ids[k]);
  const int32_t cw = size.right, ch = size.bottom;
  DigitCell walk[kTotalSalaryCells];
  int32_t count = 0;
  const int32_t end = WalkDigits(cells, value, cw, area, showPlus, walk, &count);
  const bool drawable = strip && strip->HasPixels() && cw > 0 && ch > 0;
  for (int32_t i = 0; drawable && i < count; ++i) {
    const DigitCell& c = walk[i];
    const int32_t r = roll - c.k;
    if (r <= 0) continue;
    // The last three frames of a cell's drop: 3 pixels high, 1, then in place.
    const int32_t d = r == 1 ? -3 : r == 2 ? -1 : 0;
    ids[c.k] = MainScene.AddSprite(layer, c.x, area.top + d, cw, ch + d, strip, strip->rect.left + c.cell * cw,
                                   strip->rect.top, BLEND_ALPHA, 255);
  }
  return static_cast<int64_t>(roll) - end > 4;
}

uint32_t CScreen::AddSimBarSprite(int32_t max, int32_t value, RECT area, CMemImage* bar, uint32_t layer,
                                  bool fromLeft) {
  if (!bar || !bar->HasPixels() || max == 0) return kNoSpriteId;
  const int32_t width = area.right - area.left;
  const double exact = static_cast<double>(width) / max * std::fabs(static_cast<double>(value));
  // A value past the maximum fills the area and no more.
  const int32_t length = static_cast<int32_t>(std::min<double>(std::trunc(exact), std::max(width, 0)));
  if (length < 1) return kNoSpriteId;
  const int32_t height = area.bottom - area.top;
  if (fromLeft) {
    return MainScene.AddSprite(layer, area.left, area.top, length, height, bar, bar->rect.left, bar->rect.top,
                               BLEND_ALPHA, 255);
  }
  return MainScene.AddSprite(layer, area.right - length, area.top, length, height, bar, bar->rect.right - length,
                             bar->rect.top, BLEND_ALPHA, 255);
}

void CScreen::DrawParameterNumber(int k, int32_t value) {
  DrawDigitStrip(kParameterCells - 1, value, Sim.rects[SIM_SIZE_PARAMETER], Sim.rects[SIM_AREA_NUMBER + k],
                 &Sim.parts[SIM_DIGITS_PARAMETER].Image, Sim.ids.parameterDigits[k], 100, true);
}

void CScreen::DrawParameterBar(int k, int32_t value) {
  ReleaseSprite(&Sim.ids.parameterBars[k]);
  if (value <= 0) return;
  Sim.ids.parameterBars[k] =
      AddSimBarSprite(999, value, Sim.rects[SIM_AREA_BAR + k], &Sim.parts[SIM_BAR_PARAMETER].Image, 100, true);
}

void CScreen::DrawChangeBar(int k, int32_t value) {
  ReleaseSprite(&Sim.ids.changeBars[k]);
  if (value >= 0) {
    Sim.ids.changeBars[k] =
        AddSimBarSprite(100, value, Sim.rects[SIM_AREA_CHANGE_PLUS + k], &Sim.parts[SIM_BAR_PLUS].Image, 100, true);
  } else {
    Sim.ids.changeBars[k] =
        AddSimBarSprite(100, value, Sim.rects[SIM_AREA_CHANGE_MINUS + k], &Sim.parts[SIM_BAR_MINUS].Image, 100, false);
  }
}

void CScreen::DrawMoneyNumber(SimMoneyRow row, int32_t value) {
  // The layout crosses the size parts of today and yesterday; both are used as it names them.
  static const struct {
    SimRect size, area;
    SimPart strip;
  } kRows[] = {
      {SIM_SIZE_TOTAL, SIM_AREA_TOTAL, SIM_DIGITS_TOTAL},
      {SIM_SIZE_TODAY, SIM_AREA_YESTERDAY, SIM_DIGITS_YESTERDAY},
      {SIM_SIZE_YESTERDAY, SIM_AREA_TODAY, SIM_DIGITS_TODAY},
  };
  const auto& r = kRows[row];
  DrawDigitStrip(kMoneyCells - 1, value, Sim.rects[r.size], Sim.rects[r.area], &Sim.parts[r.strip].Image,
                 Sim.ids.moneyDigits[row], 100, true);
}
