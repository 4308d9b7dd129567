// The config screen with the sample game's pictures, both variants, compared with golden
// pictures (tests/tools/data/config-*.png), and beside them a few pixels worked out from
// the page's own parts: a mark over its box, a knob at its level, a hover face, and the
// covers blended over the base. CORVANEL_UPDATE_GOLDENS=1 rewrites the pictures and fails.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Goldens.h"
#include "tests/tools/ConfigGame.h"

namespace {

using config_game::ConfigGame;

uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// A straight-alpha pixel over an opaque one: each channel d + floor((s - d) x a / 256).
uint32_t Over(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24;
  if (a == 255) return s;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int dc = int(Channel(d, shift)), sc = int(Channel(s, shift));
    const int diff = (sc - dc) * int(a);
    out |= uint32_t(dc + (diff >= 0 ? diff / 256 : -((-diff + 255) / 256))) << shift;
  }
  return out;
}

// A part's own pixel at a screen point, its rectangle placed at (left, top).
uint32_t PartPixel(const CImagePart& part, int32_t x, int32_t y, int32_t left, int32_t top) {
  const CMemImage& image = part.Image;
  return image.GetBits()[(y - top) * image.GetWidth() + (x - left)];
}
uint32_t OwnPixel(const CImagePart& part, int32_t x, int32_t y) {
  return PartPixel(part, x, y, part.Image.rect.left, part.Image.rect.top);
}

// The first fully opaque pixel of the check mark, as an offset into it.
POINT OpaqueMarkPixel(const CImagePart& mark) {
  const CMemImage& image = mark.Image;
  for (int32_t y = 0; y < int32_t(image.GetHeight()); ++y) {
    for (int32_t x = 0; x < int32_t(image.GetWidth()); ++x) {
      if ((image.GetBits()[y * image.GetWidth() + x] >> 24) == 0xFF) return POINT{x, y};
    }
  }
  return POINT{-1, -1};
}

class ConfigGolden : public ::testing::Test {
 protected:
  void Golden(const char* file) {
    testing_support::ExpectMatchesGolden(file, game.Run().Pixels(), 800, 600, true);
  }
  uint32_t Frame(int32_t x, int32_t y) { return game.Run().Pixels()[y * 800 + x] | 0xFF000000u; }
  const ConfigScreenState& Config() { return game.Screen().Config; }
  uint32_t Base(int32_t x, int32_t y) { return OwnPixel(Config().ConfigParts[CONFIG_BASE], x, y); }

  ConfigGame game;
};

// The in-game page as it opens on the sample's defaults (window, custom speeds, text without
// wait, all sounds on), the pointer on LOAD.
TEST_F(ConfigGolden, InGamePage) {
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.OpenInGame());
  const POINT load = game.At(HIT_CONFIG_LOAD);
  game.Move(load.x, load.y);
  game.Step();
  Golden("config-in-game.png");

  const CImagePart& mark = Config().ConfigParts[CONFIG_CHECK];
  const POINT at = OpaqueMarkPixel(mark);
  ASSERT_GE(at.x, 0);
  const RECT& window = Config().ConfigCheckRects[HIT_CONFIG_WINDOW - HIT_CONFIG_FIRST];
  const RECT& full = Config().ConfigCheckRects[HIT_CONFIG_FULL_SCREEN - HIT_CONFIG_FIRST];
  EXPECT_EQ(Frame(window.left + at.x, window.top + at.y), PartPixel(mark, at.x, at.y, 0, 0)) << "window: marked";
  EXPECT_EQ(Frame(full.left + at.x, full.top + at.y), Base(full.left + at.x, full.top + at.y)) << "full screen: not";

  // The music's knob at -20 on a bar of 360: 340 + 288 - 16 / 2 = 620, at the bar's top.
  RECT bar{};
  game.Screen().GetVolumeBarRect(&bar, 0);
  ASSERT_EQ(bar.left, 340);
  ASSERT_EQ(bar.right, 700);
  ASSERT_EQ(game.Settings().sound.bgmVolume, -20);
  const CImagePart& knob = Config().ConfigParts[CONFIG_KNOB];
  EXPECT_EQ(Frame(628, bar.top + 14), PartPixel(knob, 628, bar.top + 14, 620, bar.top));
  EXPECT_EQ(Frame(612, bar.top + 14), Base(612, bar.top + 14)) << "left of the knob, the bar";

  // The hovered button shows its face; the one beside it its idle look on the base.
  const CImagePart& face = Config().ConfigButtonParts[ConfigHoverPartOf(HIT_CONFIG_LOAD)];
  EXPECT_EQ(Frame(face.Image.rect.left + 10, load.y), OwnPixel(face, face.Image.rect.left + 10, load.y));
  const POINT save = game.At(HIT_CONFIG_SAVE);
  EXPECT_EQ(Frame(save.x - 78, save.y), Base(save.x - 78, save.y));
}

// 速度優先 chosen with the pointer still on it: its popup, and the cover over the speeds
// with the two marks it moved under it.
TEST_F(ConfigGolden, SpeedFirstWithItsPopupAndTheCover) {
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.OpenInGame());
  game.ClickOn(HIT_CONFIG_SPEED_FIRST);
  game.Step();
  Golden("config-speed-first.png");

  const CImagePart& cover = Config().ConfigParts[CONFIG_PRESET_COVER];
  const CImagePart& mark = Config().ConfigParts[CONFIG_CHECK];
  const POINT at = OpaqueMarkPixel(mark);
  const RECT& none = Config().ConfigCheckRects[HIT_CONFIG_EFFECT_NONE - HIT_CONFIG_FIRST];
  const RECT& normal = Config().ConfigCheckRects[HIT_CONFIG_EFFECT_NORMAL - HIT_CONFIG_FIRST];
  const int32_t nx = none.left + at.x, ny = none.top + at.y;
  EXPECT_EQ(Frame(nx, ny), Over(PartPixel(mark, nx, ny, none.left, none.top), OwnPixel(cover, nx, ny)))
      << "the mark on なし, under the cover";
  const int32_t ox = normal.left + at.x, oy = normal.top + at.y;
  EXPECT_EQ(Frame(ox, oy), Over(Base(ox, oy), OwnPixel(cover, ox, oy))) << "通常 lost its mark";

  const CImagePart& popup = Config().ConfigPopupParts[0];
  const int32_t px = popup.Image.rect.left + 20, py = popup.Image.rect.bottom - 6;
  EXPECT_EQ(Frame(px, py), Over(Base(px, py), OwnPixel(popup, px, py)));
}

// The title's page: the cover over SAVE and back-to-game, blended over their idle faces.
TEST_F(ConfigGolden, TitlePage) {
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.OpenFromTitle());
  game.Move(400, 580);
  game.Step();
  Golden("config-title.png");
  const CImagePart& cover = Config().ConfigButtonParts[kConfigUnavailableCover];
  for (uint32_t id : {HIT_CONFIG_SAVE, HIT_CONFIG_GAME}) {
    const POINT b = game.At(id);
    const int32_t x = b.x - 78, y = b.y;
    EXPECT_EQ(Frame(x, y), Over(Base(x, y), OwnPixel(cover, x, y))) << id;
  }
  const POINT load = game.At(HIT_CONFIG_LOAD);
  EXPECT_EQ(Frame(load.x - 78, load.y), Base(load.x - 78, load.y)) << "LOAD stays as it is";
}

}  // namespace
