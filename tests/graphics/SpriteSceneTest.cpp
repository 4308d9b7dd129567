// The sprite compositor: draw order, ids, the dirty area, banded and full redraws,
// presentation to the window and a composed frame against a golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/BlendKernels.h"
#include "graphics/Image.h"
#include "graphics/SpriteScene.h"
#include "host/Window.h"
#include "tests/support/Goldens.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<uint32_t> Ids(const CSpriteScene& scene) {
  std::vector<uint32_t> ids;
  for (const SpriteRec& s : scene.GetSprites()) ids.push_back(s.id);
  return ids;
}

std::vector<RECT> Dirty(const CSpriteScene& scene) {
  return {scene.GetDirty().Rects().begin(), scene.GetDirty().Rects().end()};
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

uint32_t& At(CImage& image, int32_t i, int32_t j) { return image.GetBits()[j * image.GetRectWidth() + i]; }

uint32_t WindowPixel(const host::Window& window, int x, int y) {
  return window.Pixels()[y * host::Window::kClientWidth + x];
}

TEST(SpriteScene, LayerOrderKeepsInsertionAmongEquals) {
  CMemImage image;
  image.Create(2, 2);
  CSpriteScene scene;
  const uint32_t a = scene.AddImageSprite(100, &image);
  const uint32_t b = scene.AddImageSprite(0, &image);
  const uint32_t c = scene.AddImageSprite(100, &image);
  const uint32_t d = scene.AddImageSprite(50, &image);
  EXPECT_EQ(Ids(scene), (std::vector<uint32_t>{b, d, a, c}));
}

TEST(SpriteScene, IdsStartAtOneAndTheLastFreedIsReusedFirst) {
  CMemImage image;
  image.Create(2, 2);
  CSpriteScene scene;
  uint32_t ids[3];
  for (uint32_t& id : ids) id = scene.AddImageSprite(0, &image);
  EXPECT_EQ(ids[0], 1u);
  EXPECT_EQ(ids[2], 3u);
  scene.RemoveSprite(&ids[1]);
  scene.RemoveSprite(&ids[2]);
  EXPECT_EQ(ids[1], kNoSpriteId);
  EXPECT_EQ(scene.AddImageSprite(0, &image), 3u);
  EXPECT_EQ(scene.AddImageSprite(0, &image), 2u);
  EXPECT_EQ(scene.AddImageSprite(0, &image), 4u);
  uint32_t unknown = 99;
  scene.RemoveSprite(&unknown);  // names nothing: only the caller's id is cleared
  EXPECT_EQ(unknown, kNoSpriteId);
  EXPECT_EQ(scene.GetSprites().size(), 4u);

  scene.ClearAll();
  EXPECT_EQ(scene.AddImageSprite(0, &image), 1u);
}

TEST(DirtyRectList, MergesOverlapsButNotTouches) {
  CSpriteScene scene;
  scene.AddDirtyRect(0, 0, 10, 10);
  scene.AddDirtyRect(10, 0, 20, 10);
  EXPECT_EQ(scene.GetDirty().Count(), 2u);
  scene.AddDirtyRect(5, 5, 15, 15);
  ASSERT_EQ(scene.GetDirty().Count(), 1u);
  EXPECT_TRUE(Same(Dirty(scene)[0], RECT{0, 0, 20, 15}));
}

TEST(DirtyRectList, EmptyAreasAreNotKept) {
  // A scene that is not rendered (no target yet) must not grow without bound from sprites
  // of empty images added frame after frame.
  CSpriteScene scene;
  for (int i = 0; i < 1000; ++i) scene.AddDirtyRect(5, 5, 5, 9);
  scene.AddDirtyRect(3, 8, 1, 9);
  EXPECT_EQ(scene.GetDirty().Count(), 0u);
}

TEST(DirtyRectList, EarlierNodesAreNotTestedAgainAfterGrowth) {
  CSpriteScene scene;
  scene.AddDirtyRect(100, 100, 110, 110);
  scene.AddDirtyRect(0, 0, 10, 10);
  scene.AddDirtyRect(5, 15, 25, 25);
  // Overlaps only the last; the union then covers the second, which stays.
  scene.AddDirtyRect(12, 5, 22, 20);
  const std::vector<RECT> rects = Dirty(scene);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_TRUE(Same(rects[0], RECT{100, 100, 110, 110}));
  EXPECT_TRUE(Same(rects[1], RECT{0, 0, 10, 10}));
  EXPECT_TRUE(Same(rects[2], RECT{5, 5, 25, 25}));

  CDirtyRectList list;
  list.Add(RECT{0, 0, 4, 4});
  list.Add(RECT{8, 8, 9, 9});
  list.Rewind();
  RECT r;
  ASSERT_TRUE(list.Next(&r));
  EXPECT_TRUE(Same(r, RECT{0, 0, 4, 4}));
  ASSERT_TRUE(list.Next(&r));
  EXPECT_FALSE(list.Next(&r));

  // A merge during a walk removes the node at the cursor: the walk goes on after it.
  list.Rewind();
  list.Add(RECT{2, 2, 6, 6});
  ASSERT_TRUE(list.Next(&r));
  EXPECT_TRUE(Same(r, RECT{8, 8, 9, 9}));
  ASSERT_TRUE(list.Next(&r));
  EXPECT_TRUE(Same(r, RECT{0, 0, 6, 6}));
  EXPECT_FALSE(list.Next(&r));
}

TEST(SpriteScene, ChangesMarkTheirAreaAndUnknownIdsNothing) {
  CMemImage image;
  image.Create(4, 4);
  CSpriteScene scene;
  const uint32_t id = scene.AddSprite(0, 10, 20, 4, 4, &image, 0, 0, 0, 255);
  ASSERT_EQ(Dirty(scene).size(), 1u);
  EXPECT_TRUE(Same(Dirty(scene)[0], RECT{10, 20, 14, 24}));
  scene.ClearDirty();
  EXPECT_EQ(scene.SetSpriteBlend(77, 3, 10), kNoSpriteId);
  EXPECT_EQ(scene.GetDirty().Count(), 0u);
  EXPECT_EQ(scene.SetSpriteBlend(id, 3, 10), id);
  EXPECT_EQ(scene.GetDirty().Count(), 1u);
  EXPECT_EQ(scene.GetSprites().front().flags, 3u);
  RECT r;
  scene.GetSpriteRect(&r, id);
  EXPECT_TRUE(Same(r, RECT{10, 20, 14, 24}));
  scene.GetSpriteRect(&r, 77);
  EXPECT_TRUE(Same(r, RECT{}));
  EXPECT_EQ(scene.AddColorSprite(0, 0xFF000000), kNoSpriteId);  // no target yet
}

// A 16 x 16 target under one opaque full-size sprite; the target and window start dark.
struct BandFixture {
  host::Window window{"test", nullptr};
  CDibImage target;
  CMemImage green, red;
  CSpriteScene scene;
  BandFixture() {
    target.Create(&window, 16, 16);
    target.ClearOpaque(0x111111);
    green.Create(16, 16);
    green.ClearOpaque(0x00FF00);
    red.Create(4, 4);
    red.ClearOpaque(0xFF0000);
    scene.SetTarget(&target);
    scene.AddImageSprite(0, &green);
    scene.ClearDirty();
  }
  int RowsDrawn() {
    int rows = 0;
    while (rows < 16 && At(target, 0, rows) == 0xFF00FF00u) ++rows;
    return rows;
  }
};

TEST(SpriteScene, BandsOfFourLinesMayReachPastTheRectangle) {
  BandFixture f;
  f.scene.AddDirtyRect(0, 0, 16, 6);
  EXPECT_TRUE(f.scene.Render(&f.window));
  EXPECT_EQ(f.RowsDrawn(), 8);  // two bands, the second two lines below
  EXPECT_EQ(WindowPixel(f.window, 15, 7), 0xFF00FF00u);
  EXPECT_EQ(WindowPixel(f.window, 15, 8), 0xFF000000u);
  EXPECT_EQ(f.scene.GetDirty().Count(), 0u);
  EXPECT_FALSE(f.scene.Render(&f.window));  // nothing dirty
}

TEST(SpriteScene, AnEffectSpriteAnywhereDrawsWholeRectangles) {
  BandFixture f;
  // A stripe sprite away from the dirty rectangle still switches to the full redraw.
  f.scene.AddSpriteRaw(5, 0, 12, 4, 16, 0, 0, 4, 4, &f.red, SPRITE_BLIND, 0);
  f.scene.ClearDirty();
  f.scene.AddDirtyRect(0, 0, 16, 6);
  EXPECT_TRUE(f.scene.Render(&f.window));
  EXPECT_EQ(f.RowsDrawn(), 6);
  EXPECT_EQ(At(f.target, 0, 12), 0xFF111111u);  // not dirty, not drawn
  EXPECT_EQ(WindowPixel(f.window, 0, 6), 0xFF000000u);
}

TEST(SpriteScene, OnlyTheDirtyAreaIsRedrawnAndPresented) {
  BandFixture f;
  f.scene.AddDirtyRect(0, 0, 16, 16);
  f.scene.Render(&f.window);
  f.window.TakeDamage();
  f.green.ClearOpaque(0x0000FF);  // the picture changes, but only a corner is marked
  f.scene.AddDirtyRect(2, 4, 6, 8);
  f.scene.Render(&f.window);
  EXPECT_EQ(At(f.target, 2, 4), 0xFF0000FFu);
  EXPECT_EQ(At(f.target, 5, 7), 0xFF0000FFu);
  EXPECT_EQ(At(f.target, 6, 4), 0xFF00FF00u);
  EXPECT_EQ(At(f.target, 2, 8), 0xFF00FF00u);
  EXPECT_EQ(WindowPixel(f.window, 2, 4), 0xFF0000FFu);
  EXPECT_EQ(WindowPixel(f.window, 6, 4), 0xFF00FF00u);
  const RECT damage = f.window.TakeDamage();
  EXPECT_TRUE(Same(damage, RECT{2, 4, 6, 8}));
}

TEST(SpriteScene, HigherLayersDrawOnTop) {
  BandFixture f;
  f.scene.AddSprite(9, 0, 0, 4, 4, &f.red, 0, 0, 0, 255);
  f.scene.AddSprite(1, 0, 0, 4, 4, &f.green, 0, 0, 0, 255);  // added later, drawn below
  f.scene.Render(&f.window);
  EXPECT_EQ(At(f.target, 1, 1), 0xFFFF0000u);
}

TEST(SpriteScene, ComposeDrawsWithoutPresentingAndReportsFalse) {
  BandFixture f;
  CSpriteScene none;
  none.AddDirtyRect(0, 0, 4, 4);
  EXPECT_FALSE(none.Render(&f.window));  // no target
  f.scene.AddDirtyRect(0, 0, 16, 16);
  f.window.TakeDamage();
  EXPECT_FALSE(f.scene.Compose());
  EXPECT_EQ(f.RowsDrawn(), 16);
  EXPECT_EQ(f.scene.GetDirty().Count(), 0u);
  EXPECT_TRUE(RectIsEmpty(f.window.TakeDamage()));

  CMemImage other;
  other.Create(16, 16);
  f.scene.AddDirtyRect(0, 0, 8, 8);
  EXPECT_FALSE(f.scene.ComposeTo(&other));
  EXPECT_EQ(At(other, 7, 7), 0xFF00FF00u);
  EXPECT_EQ(At(other, 8, 8), 0u);
}

TEST(SpriteScene, TiledSpritesRepeatAndZeroSizeTilesEnd) {
  BandFixture f;
  CMemImage tile;
  tile.Create(2, 2);
  At(tile, 0, 0) = 0xFF000001;
  At(tile, 1, 0) = 0xFF000002;
  At(tile, 0, 1) = 0xFF000003;
  At(tile, 1, 1) = 0xFF000004;
  f.scene.AddSpriteRaw(5, 1, 1, 6, 4, 0, 0, 2, 2, &tile, SPRITE_TILED, 255);
  f.scene.AddSpriteRaw(6, 0, 0, 16, 16, 0, 0, 0, 2, &tile, SPRITE_TILED, 255);  // zero-width tile
  f.scene.AddDirtyRect(0, 0, 16, 16);
  f.scene.Render(&f.window);
  for (int32_t j = 1; j < 4; ++j) {
    for (int32_t i = 1; i < 6; ++i) {
      EXPECT_EQ(At(f.target, i, j), 0xFF000000u | (1 + (i - 1) % 2 + 2 * ((j - 1) % 2))) << i << "," << j;
    }
  }
  EXPECT_EQ(At(f.target, 6, 1), 0xFF00FF00u);
  EXPECT_EQ(At(f.target, 1, 4), 0xFF00FF00u);
}

TEST(SpriteScene, ColourSpritesFillWhenOpaqueAndTintOtherwise) {
  BandFixture f;
  f.scene.AddColorSprite(1, 0x80FF0000);
  f.scene.Render(&f.window);
  EXPECT_EQ(At(f.target, 3, 3), blend_ref::Tint(0xFF00FF00, 0x80FF0000));
  const uint32_t id = f.scene.AddColorSprite(2, 0xFF0000FF);
  f.scene.Render(&f.window);
  EXPECT_EQ(At(f.target, 3, 3), 0xFF0000FFu);
  EXPECT_NE(id, kNoSpriteId);
}

// ---- A composed frame against the golden picture ----

// An opaque background, a soft-edged character, a translucent panel at an opacity, an
// additive highlight, a doubled icon and a dark tint over everything.
struct GoldenScene {
  host::Window window{"test", nullptr};
  CDibImage target;
  CMemImage background, character, panel, glow, icon;
  CSpriteScene scene;
  GoldenScene() {
    target.Create(&window, 32, 24);
    background.Create(32, 24);
    for (int32_t j = 0; j < 24; ++j) {
      for (int32_t i = 0; i < 32; ++i) {
        At(background, i, j) = 0xFF000000u | uint32_t(i * 8) << 16 | uint32_t(j * 10) << 8 | uint32_t((i + j) * 4);
      }
    }
    character.Create(12, 16);
    for (int32_t j = 0; j < 16; ++j) {
      for (int32_t i = 0; i < 12; ++i) {
        const uint32_t alpha = i < 2 || i > 9 ? uint32_t(i * 40 % 256) : 255;
        At(character, i, j) = alpha << 24 | 0xE0A080u;
      }
    }
    character.rect = RECT{6, 4, 18, 20};
    panel.Create(10, 10);
    for (int32_t j = 0; j < 10; ++j) {
      for (int32_t i = 0; i < 10; ++i) At(panel, i, j) = ((i + j) % 2 ? 0x80u : 0xFFu) << 24 | 0x2040F0u;
    }
    glow.Create(4, 4);
    glow.ClearBGRA(200, 30, 250, 190);
    icon.Create(4, 3);
    for (int32_t i = 0; i < 12; ++i) icon.GetBits()[i] = 0xFF000000u | uint32_t(i * 20) << 16 | 0x3399u;
    scene.SetTarget(&target);
    scene.AddImageSprite(0, &background);
    scene.AddImageSprite(10, &character);
    scene.AddSprite(20, 14, 6, 10, 10, &panel, 0, 0, BLEND_ALPHA_OPACITY, 160);
    scene.AddSprite(30, 24, 2, 4, 4, &glow, 0, 0, BLEND_ADD, 255);
    scene.AddScaledSprite(40, 1, 1, 8, 6, &icon, 0, 0, 4, 3, SPRITE_SCALED, 255);
    scene.AddColorSprite(50, 0x40000080);
  }
};

TEST(SpriteScene, ComposedFrameMatchesTheGoldenPicture) {
  GoldenScene g;
  g.scene.ClearDirty();
  // Two rectangles that only touch: drawn one after the other.
  g.scene.AddDirtyRect(0, 0, 20, 24);
  g.scene.AddDirtyRect(20, 0, 32, 24);
  ASSERT_EQ(g.scene.GetDirty().Count(), 2u);
  ASSERT_TRUE(g.scene.Render(&g.window));

  // A few pixels from the formulas: background only under the tint; the panel at opacity.
  const uint32_t tint = 0x40000080;
  EXPECT_EQ(At(g.target, 30, 22), blend_ref::Tint(At(g.background, 30, 22), tint));
  const uint32_t underPanel = blend_ref::Alpha(At(g.background, 15, 10), At(g.character, 9, 6));
  EXPECT_EQ(At(g.target, 15, 10), blend_ref::Tint(blend_ref::AlphaOpacity(underPanel, At(g.panel, 1, 4), 160), tint));
  EXPECT_EQ(At(g.target, 2, 2), blend_ref::Tint(At(g.icon, 0, 0), tint));  // doubled icon: (2,2) reads (0,0)
  EXPECT_EQ(At(g.target, 25, 3), blend_ref::Tint(blend_ref::Add(At(g.background, 25, 3), At(g.glow, 1, 1)), tint));

  // Two worked by hand. (30, 22): background R 240, G 220, B 208 under the tint's alpha 64
  // with blue 128: R (240 * 191) >> 8 = 179, G (220 * 191) >> 8 = 164, B (208 * 191 + 128 * 64)
  // >> 8 = 187.
  EXPECT_EQ(At(g.target, 30, 22), 0xFFB3A4BBu);
  // (25, 3): background R 200, G 30, B 112 plus the glow (R 250, G 30, B 200, alpha 190):
  // terms (c * 190 >> 8) & 0xFE = 184, 22, 148; blue 260 saturates and carries 1 into green
  // (22 + 30 + 1 = 53), red 384 saturates; alpha 255. Then the tint: R 190, G 39, B 222.
  EXPECT_EQ(At(g.target, 25, 3), 0xFFBE27DEu);

  testing_support::ExpectMatchesGolden("scene_golden.png", g.target.GetBits(), 32, 24);
  // The window shows the same frame.
  std::vector<uint32_t> shown(32 * 24);
  for (int32_t j = 0; j < 24; ++j) {
    for (int32_t i = 0; i < 32; ++i) shown[j * 32 + i] = WindowPixel(g.window, i, j);
  }
  EXPECT_EQ(shown, std::vector<uint32_t>(g.target.GetBits(), g.target.GetBits() + 32 * 24));
}

TEST(SpriteScene, BandedAndWholeRedrawsGiveTheSameFrame) {
  GoldenScene banded;
  // Without the doubled icon there is no effect sprite, so the frame is drawn in bands.
  uint32_t iconId = 5;
  banded.scene.RemoveSprite(&iconId);
  ASSERT_EQ(banded.scene.GetSprites().size(), 5u);
  banded.scene.AddDirtyRect(0, 0, 32, 24);
  banded.scene.Render(&banded.window);
  GoldenScene composed;
  iconId = 5;
  composed.scene.RemoveSprite(&iconId);
  composed.scene.AddDirtyRect(0, 0, 32, 24);
  composed.scene.Compose();
  for (int32_t i = 0; i < 32 * 24; ++i) ASSERT_EQ(banded.target.GetBits()[i], composed.target.GetBits()[i]) << i;
}

}  // namespace
