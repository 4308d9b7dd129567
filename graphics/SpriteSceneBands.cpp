// The banded redraw: each dirty rectangle drawn and presented 4 scan lines at a time, each
// band drawing, in draw order, only the sprites that reach into it.
#include <algorithm>
#include <iterator>
#include <vector>

#include "graphics/Image.h"
#include "graphics/SpriteScene.h"

namespace {

constexpr int64_t kBandHeight = 4;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0); }
int64_t CeilDiv(int64_t a, int64_t b) { return a / b + (a % b != 0 && a > 0); }

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Whether the sprite, drawn plainly from an opaque image, paints every pixel of the rows.
bool CoversRows(const SpriteRec& s, const RECT& rows) {
  if (!s.covers || !s.image || (s.flags & 0xFF) != 0 || !Contains(s.dest, rows)) return false;
  const int64_t dx = int64_t{s.src.left} - s.dest.left, dy = int64_t{s.src.top} - s.dest.top;
  const RECT& own = s.image->rect;
  return rows.left + dx >= own.left && rows.top + dy >= own.top && rows.right + dx <= own.right &&
         rows.bottom + dy <= own.bottom;
}

}  // namespace

void CSpriteScene::RenderBanded(host::Window* window) {
  std::vector<BandSprite>& reaching = bandReaching_;
  std::vector<BandSprite>& active = bandActive_;
  auto byOrder = [](const BandSprite& a, const BandSprite& b) { return a.order < b.order; };
  for (const RECT& d : dirty_.Rects()) {
    // Bands every 4 lines from the top; the last may reach up to three lines past the
    // rectangle. A band above or below the target draws and presents nothing, so only
    // the bands over the target's rows are taken.
    const int64_t bands = CeilDiv(int64_t{d.bottom} - d.top, kBandHeight);
    const int64_t firstBand = std::max<int64_t>(0, FloorDiv(int64_t{target_->rect.top} - d.top, kBandHeight));
    const int64_t endBand = std::min(bands, CeilDiv(int64_t{target_->rect.bottom} - d.top, kBandHeight));
    if (firstBand >= endBand) continue;
    const int64_t top = d.top + firstBand * kBandHeight;
    const int64_t bottom = std::min<int64_t>(d.top + endBand * kBandHeight, INT32_MAX);

    // A sprite that leaves nothing inside the bands draws nothing in any of them.
    const RECT area{d.left, static_cast<int32_t>(top), d.right, static_cast<int32_t>(bottom)};
    reaching.clear();
    uint32_t order = 0;
    for (const SpriteRec& s : sprites_) {
      ++order;
      ClippedSprite c;
      if (!ClipSpriteRect(s, area, c) || c.dest.right == c.dest.left || c.dest.bottom == c.dest.top) continue;
      BandSprite band{&s, order, (c.dest.top - d.top) / kBandHeight, (int64_t{c.dest.bottom} - 1 - d.top) / kBandHeight,
                      {}};
      // The blit of the sprite's mode (the effect bits are not looked at here).
      if (s.image && !s.image->PrepareBltMode(c.dest.left, c.dest.top, RectWidth(c.dest), RectHeight(c.dest), target_,
                                              c.src.left, c.src.top, static_cast<uint8_t>(s.flags & SPRITE_MODE_MASK),
                                              static_cast<uint8_t>(s.opacity), &band.rows)) {
        continue;  // clipping to the two images leaves nothing
      }
      reaching.push_back(band);
    }
    std::sort(reaching.begin(), reaching.end(), [](const BandSprite& a, const BandSprite& b) {
      return a.first != b.first ? a.first < b.first : a.order < b.order;
    });

    active.clear();
    size_t next = 0;
    for (int64_t band = firstBand; band < endBand; ++band) {
      // Sprites that ended above this band leave; those that start in it join in draw order.
      active.erase(std::remove_if(active.begin(), active.end(), [band](const BandSprite& a) { return a.last < band; }),
                   active.end());
      const size_t joinFrom = next;
      while (next < reaching.size() && reaching[next].first == band) ++next;
      if (next > joinFrom) {
        bandJoined_.clear();
        std::merge(active.begin(), active.end(), reaching.begin() + static_cast<std::ptrdiff_t>(joinFrom),
                   reaching.begin() + static_cast<std::ptrdiff_t>(next), std::back_inserter(bandJoined_), byOrder);
        active.swap(bandJoined_);
      }
      const int64_t y = d.top + band * kBandHeight;
      const RECT rows{d.left, static_cast<int32_t>(y), d.right,
                      static_cast<int32_t>(std::min<int64_t>(y + kBandHeight, INT32_MAX))};
      // What an opaque sprite hides over the whole band is not drawn.
      size_t from = active.size();
      while (from > 0 && !CoversRows(*active[from - 1].sprite, rows)) --from;
      from = from > 0 ? from - 1 : 0;
      for (size_t i = from; i < active.size(); ++i) {
        const BandSprite& a = active[i];
        if (a.sprite->image) {
          a.rows.Draw(rows.top, rows.bottom);
        } else {
          DrawSprite(*a.sprite, rows, target_, 0);
        }
      }
      BltImageRectToWindow(*target_, rows.left, rows.top, RectWidth(rows), RectHeight(rows), window, rows.left,
                           rows.top);
    }
  }
  dirty_.Clear();
}
