// The banded redraw against drawing each dirty rectangle whole (reaching down to the end
// of its last band), over random scenes: every blend mode and opacity, colour fills and
// tints, sprites partly or wholly outside the target, reversed and empty ones, an image
// without pixels, opaque images whose sprites say they cover what lies under them, and
// dirty rectangles above, below and across a target that is not at the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "graphics/Image.h"
#include "graphics/SpriteScene.h"
#include "host/Window.h"

namespace {

constexpr int32_t kLeft = 10, kTop = 22, kW = 64, kH = 48;  // the target's place on the screen

struct RandomScene {
  std::vector<std::unique_ptr<CMemImage>> images;
  struct Sprite {
    uint32_t layer;
    RECT dest;
    CImage* image;  // null: a colour sprite
    POINT source;
    uint8_t mode, opacity;
    uint32_t colour;
  };
  std::vector<Sprite> sprites;
  std::vector<uint32_t> background;
  std::vector<RECT> dirty;

  explicit RandomScene(uint32_t seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int32_t from, int32_t to) { return from + static_cast<int32_t>(rng() % uint32_t(to - from + 1)); };
    background.resize(size_t{kW} * kH);
    for (uint32_t& p : background) p = rng();
    images.push_back(std::make_unique<CMemImage>());  // never created: no pixels
    for (int i = 0; i < 12; ++i) {
      auto image = std::make_unique<CMemImage>();
      image->Create(static_cast<uint32_t>(pick(1, 40)), static_cast<uint32_t>(pick(1, 40)));
      for (int32_t k = 0; k < image->GetRectWidth() * image->GetRectHeight(); ++k) {
        image->GetBits()[k] = rng() | (i % 3 == 0 ? 0xFF000000u : 0);  // every third opaque
      }
      image->rect = RECT{pick(-20, 80), pick(-20, 80), 0, 0};
      image->rect.right = image->rect.left + static_cast<int32_t>(image->GetWidth());
      image->rect.bottom = image->rect.top + static_cast<int32_t>(image->GetHeight());
      images.push_back(std::move(image));
    }
    for (int i = 0; i < 30; ++i) {
      Sprite s{};
      s.layer = static_cast<uint32_t>(pick(0, 5));
      const int32_t x = pick(-10, 90), y = pick(-10, 90);
      s.dest = RECT{x, y, x + pick(-3, 50), y + pick(-3, 50)};  // some reversed or empty
      s.mode = static_cast<uint8_t>(pick(0, 7));                // 6 and 7 draw as the alpha blend
      s.opacity = static_cast<uint8_t>(rng());
      if (rng() % 5 == 0) {
        s.colour = rng() % 2 ? rng() | 0xFF000000u : rng() & 0xFEFFFFFFu;  // a fill, or a tint
      } else {
        s.image = images[rng() % images.size()].get();
        s.source = POINT{pick(-5, 30), pick(-5, 30)};
      }
      sprites.push_back(s);
    }
    for (int i = 0; i < 6; ++i) {
      const int32_t x = pick(-10, 80), y = pick(-10, 90);
      dirty.push_back(RECT{x, y, x + pick(1, 40), y + pick(1, 30)});
    }
    dirty.push_back(RECT{0, -200, 100, -150});      // wholly above the target
    dirty.push_back(RECT{5, 10, 60, 1000000});       // down far below it
    dirty.push_back(RECT{20, INT32_MIN, 30, -1000});  // from the very top of the plane
  }

  void Build(CSpriteScene& scene, CDibImage& target, host::Window* window) const {
    target.Create(window, kW, kH);
    target.rect = RECT{kLeft, kTop, kLeft + kW, kTop + kH};
    std::copy(background.begin(), background.end(), target.GetBits());
    scene.SetTarget(&target);
    for (const Sprite& s : sprites) {
      if (s.image) {
        const uint32_t id = scene.AddSprite(s.layer, s.dest.left, s.dest.top, RectWidth(s.dest), RectHeight(s.dest),
                                            s.image, s.source.x, s.source.y, s.mode, s.opacity);
        // Told of the opaque images, whatever their mode and however their source lies.
        const bool opaque = s.image->HasPixels() && std::all_of(s.image->GetBits(), s.image->GetBits() +
                                                        s.image->GetRectWidth() * s.image->GetRectHeight(),
                                                        [](uint32_t p) { return p >= 0xFF000000u; });
        if (opaque) scene.SetSpriteCovers(id, true);
      } else {
        const uint32_t id = scene.AddColorSprite(s.layer, s.colour);
        ASSERT_NE(id, kNoSpriteId);
      }
    }
    scene.ClearDirty();
  }
};

TEST(SpriteSceneBands, BandsDrawWhatWholeRectanglesToTheirLastBandDraw) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    const RandomScene random(seed);
    host::Window window("bands", nullptr);
    CDibImage banded, whole;
    CSpriteScene scene, reference;
    random.Build(scene, banded, &window);
    random.Build(reference, whole, nullptr);
    for (const RECT& d : random.dirty) scene.AddDirtyRect(d.left, d.top, d.right, d.bottom);
    const std::vector<RECT> merged(scene.GetDirty().Rects().begin(), scene.GetDirty().Rects().end());
    ASSERT_TRUE(scene.Render(&window));

    // The reference: each merged rectangle, grown to the end of its last band, drawn whole.
    std::vector<RECT> presented;
    for (const RECT& d : merged) {
      const int64_t bands = (int64_t{d.bottom} - d.top + 3) / 4;
      const RECT grown{d.left, d.top, d.right, static_cast<int32_t>(std::min<int64_t>(d.top + bands * 4, INT32_MAX))};
      presented.push_back(grown);
      reference.AddDirtyRect(grown.left, grown.top, grown.right, grown.bottom);
      reference.ComposeTo(&whole);
    }
    for (int32_t i = 0; i < kW * kH; ++i) ASSERT_EQ(banded.GetBits()[i], whole.GetBits()[i]) << i;

    // The window shows the target wherever a band was presented, and nothing elsewhere.
    for (int32_t y = 0; y < kTop + kH + 20; ++y) {
      for (int32_t x = 0; x < kLeft + kW + 20; ++x) {
        const bool inTarget = x >= kLeft && x < kLeft + kW && y >= kTop && y < kTop + kH;
        const bool shown = inTarget && std::any_of(presented.begin(), presented.end(), [&](const RECT& r) {
                             return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                           });
        const uint32_t expected = shown ? banded.GetBits()[(y - kTop) * kW + (x - kLeft)] : 0xFF000000u;
        ASSERT_EQ(window.Pixels()[y * host::Window::kClientWidth + x], expected) << x << "," << y;
      }
    }
  }
}

// Where a sprite said to cover draws plainly over a whole band, nothing under it is drawn
// there: shown here with a sprite that says so of a transparent image.
TEST(SpriteSceneBands, ACoveringSpriteHidesWhatLiesUnderItInTheBandsItSpans) {
  host::Window window("covers", nullptr);
  CDibImage target;
  target.Create(&window, 40, 40);
  CMemImage red, clear;
  red.Create(40, 40);
  red.ClearOpaque(0xFF0000u);
  clear.Create(40, 16);
  clear.rect = RECT{0, 10, 40, 26};
  CSpriteScene scene;
  scene.SetTarget(&target);
  scene.AddImageSprite(0, &red);
  const uint32_t cover = scene.AddImageSprite(1, &clear);
  scene.SetSpriteCovers(cover, true);
  ASSERT_TRUE(scene.Render(&window));
  auto at = [&target](int32_t y) { return target.GetBits()[y * 40 + 20]; };
  EXPECT_EQ(at(9), 0xFFFF0000u);
  EXPECT_EQ(at(11), 0xFFFF0000u) << "the band of rows 8..11 is not all under it";
  EXPECT_EQ(at(12), 0u) << "rows 12..23: only the cover drew";
  EXPECT_EQ(at(23), 0u);
  EXPECT_EQ(at(24), 0xFFFF0000u);
  // Drawn in another mode than plainly, it hides nothing.
  scene.SetSpriteBlend(cover, 3, 128);
  scene.AddDirtyRect(0, 0, 40, 40);
  ASSERT_TRUE(scene.Render(&window));
  EXPECT_EQ(at(12), 0xFFFF0000u);
}

}  // namespace
