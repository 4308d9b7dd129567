// Animations bound to a scene: reserved ids, cels shown, moved, re-weighted and hidden
// step by step, and what their removal gives back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "graphics/AnimeArchive.h"
#include "graphics/AnimeImage.h"
#include "graphics/BlendKernels.h"
#include "graphics/Image.h"
#include "graphics/SpriteScene.h"
#include "host/Files.h"
#include "host/Window.h"
#include "tests/support/TestSupport.h"
#include "tools/archives/ArchiveWriters.h"

namespace {

// One cel's state at one step. The second value is 1 for a shown cel, and a default PartRec stands
// for a hidden one.
PartRec Shown(int32_t x, int32_t y, uint32_t opacity) { return PartRec{0, 1, x, y, opacity}; }
PartRec Hidden() { return PartRec{}; }

// Three 2 x 2 cels over four steps:
//   cel 0: shown at (0,0), moved to (2,0), unchanged, hidden;
//   cel 1: hidden, shown at (4,4) with opacity 128, opacity 200, unchanged;
//   cel 2: shown at (8,8) throughout.
struct AnimFixture {
  // Members are destroyed in reverse order, so the scene goes before the images and the animation
  // it was given pointers to, and the archive goes before the folder that holds its file.
  testing_support::TempFolder folder;
  CAnimeArchive archive;
  CAnimeImage anime;
  CMemImage plainImage;
  CSpriteScene scene;
  AnimFixture() {
    archives::Animation a;
    a.name = "WAVE";
    a.width = 16;
    a.height = 16;
    a.markStep = 2;
    // One time per step, so each cel's track below needs four entries as well.
    a.stepTimes = {3, 10, 2, 4};
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (uint32_t colour : colours) {
      archives::Cel cel;
      // The rect starts at (0,0) and is 2 x 2, so a cel shown at (x, y) is expected at {x, y, x +
      // 2, y + 2}.
      cel.rect = RECT{0, 0, 2, 2};
      cel.pixels.assign(4, colour);
      a.cels.push_back(cel);
    }
    a.cels[0].track = {Shown(0, 0, 255), Shown(2, 0, 255), Shown(2, 0, 255), Hidden()};
    a.cels[1].track = {Hidden(), Shown(4, 4, 128), Shown(4, 4, 200), Shown(4, 4, 200)};
    a.cels[2].track = {Shown(8, 8, 255), Shown(8, 8, 255), Shown(8, 8, 255), Shown(8, 8, 255)};
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(archives::BuildAnimeArchive({a}, container::Format::Stored, bytes, &error)) << error;
    const std::string path = folder.File("anime.pcd");
    EXPECT_TRUE(host::WriteFileAtomically(path, bytes.data(), bytes.size()));
    EXPECT_TRUE(archive.Open(path.c_str()));
    EXPECT_TRUE(anime.Load(&archive, "WAVE"));
    plainImage.Create(2, 2);
  }
  // Ids in the order of the scene's sprite list, which the tests compare with the expected layer
  // order.
  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (const SpriteRec& s : scene.GetSprites()) ids.push_back(s.id);
    return ids;
  }
  // Null when the id is not in the list, as for a reserved cel that is hidden. Look the sprite up
  // again after each step, since steps add and remove list entries.
  const SpriteRec* Sprite(uint32_t id) const {
    for (const SpriteRec& s : scene.GetSprites()) {
      if (s.id == id) return &s;
    }
    return nullptr;
  }
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(SpriteSceneAnim, AddingReservesIdsAndShowsNothing) {
  AnimFixture f;
  ASSERT_EQ(f.anime.GetCelCount(), 3u);
  const uint32_t plain = f.scene.AddImageSprite(10, &f.plainImage);
  f.scene.ClearDirty();
  const uint32_t anim = f.scene.AddAnim(10, &f.anime);
  EXPECT_EQ(anim, 1u);
  // Animations and sprites are numbered separately: the animation is 1 although the plain sprite
  // already has 1, and its three cels reserve the next sprite ids while none of them is listed
  // yet.
  EXPECT_EQ(f.scene.GetAnims().front().spriteIds, (std::vector<uint32_t>{2, 3, 4}));
  EXPECT_EQ(f.Ids(), (std::vector<uint32_t>{plain}));
  EXPECT_EQ(f.scene.GetDirty().Count(), 0u);
  // The reserved ids 2 to 4 are skipped even though no sprite uses them so far.
  EXPECT_EQ(f.scene.AddImageSprite(0, &f.plainImage), 5u);
  EXPECT_EQ(f.scene.GetAnimStepCount(anim), 4u);
  EXPECT_EQ(f.scene.GetAnimMarkStep(anim), 2u);
  EXPECT_EQ(f.scene.GetAnimStepTime(anim, 1), 10u);
  EXPECT_EQ(f.scene.GetAnimStepTime(anim, 4), 0u);  // past the end: the animation stops
  EXPECT_EQ(f.scene.GetAnimStepTime(99, 0), 0u);
  EXPECT_EQ(f.scene.GetAnimStepCount(99), 0u);
  EXPECT_EQ(f.scene.SetAnimFrame(99, 0), 0u);
}

TEST(SpriteSceneAnim, StepsShowMoveReweightAndHideCels) {
  AnimFixture f;
  const uint32_t plain = f.scene.AddImageSprite(10, &f.plainImage);
  const uint32_t low = f.scene.AddImageSprite(0, &f.plainImage);
  const uint32_t anim = f.scene.AddAnim(10, &f.anime);  // cels get ids 3, 4, 5
  // Adding the plain sprites may have marked areas; clearing here makes the later count cover the
  // first step alone.
  f.scene.ClearDirty();

  ASSERT_EQ(f.scene.SetAnimFrame(anim, 0), anim);
  // Cels of a layer lie below the plain sprites of that layer, in cel order.
  EXPECT_EQ(f.Ids(), (std::vector<uint32_t>{low, 3, 5, plain}));
  EXPECT_TRUE(Same(f.Sprite(3)->dest, RECT{0, 0, 2, 2}));
  EXPECT_EQ(f.Sprite(3)->flags, 0u);
  // Cels 0 and 2 each mark their own place, {0,0,2,2} and {8,8,10,10}, which are too far apart to
  // merge.
  EXPECT_EQ(f.scene.GetDirty().Count(), 2u);

  f.scene.ClearDirty();
  f.scene.SetAnimFrame(anim, 1);
  EXPECT_EQ(f.Ids(), (std::vector<uint32_t>{low, 3, 4, 5, plain}));
  EXPECT_TRUE(Same(f.Sprite(3)->dest, RECT{2, 0, 4, 2}));
  // Opacity 255 gave flags 0 at step 0; the 128 of this cel selects the opacity blend instead.
  EXPECT_EQ(f.Sprite(4)->flags, uint32_t{BLEND_ALPHA_OPACITY});
  EXPECT_EQ(f.Sprite(4)->opacity, 128u);
  // The move marks the old and the new place (they only touch), then the new cel.
  const std::vector<RECT> dirty(f.scene.GetDirty().Rects().begin(), f.scene.GetDirty().Rects().end());
  // Cel 2 has the same place and opacity in both steps and so marks nothing. Had the two touching
  // places of cel 0 been merged into {0,0,4,2}, the count would be 2.
  ASSERT_EQ(dirty.size(), 3u);
  EXPECT_TRUE(Same(dirty[0], RECT{0, 0, 2, 2}));
  EXPECT_TRUE(Same(dirty[1], RECT{2, 0, 4, 2}));
  EXPECT_TRUE(Same(dirty[2], RECT{4, 4, 6, 6}));

  f.scene.ClearDirty();
  f.scene.SetAnimFrame(anim, 2);
  EXPECT_EQ(f.Sprite(4)->opacity, 200u);
  EXPECT_TRUE(Same(f.scene.GetDirty().Rects().front(), RECT{4, 4, 6, 6}));

  f.scene.SetAnimFrame(anim, 3);
  // Hiding cel 0 takes its id 3 out of the list; the other two cels are unchanged and keep their
  // order.
  EXPECT_EQ(f.Ids(), (std::vector<uint32_t>{low, 4, 5, plain}));
}

TEST(SpriteSceneAnim, RemovalReturnsOnlyTheVisibleCelsIds) {
  AnimFixture f;
  uint32_t anim = f.scene.AddAnim(0, &f.anime);  // cels 1, 2, 3
  f.scene.SetAnimFrame(anim, 0);  // cels 0 and 2 visible: ids 1 and 3
  f.scene.ClearDirty();
  // Takes the id by pointer because it also resets the caller's copy to kNoSpriteId.
  f.scene.RemoveAnim(&anim);
  EXPECT_EQ(anim, kNoSpriteId);
  EXPECT_TRUE(f.scene.GetSprites().empty());
  EXPECT_TRUE(f.scene.GetAnims().empty());
  EXPECT_GT(f.scene.GetDirty().Count(), 0u);
  // Freed in cel order 1, 3: the last freed comes back first; the hidden cel's 2 does not.
  EXPECT_EQ(f.scene.AddImageSprite(0, &f.plainImage), 3u);
  EXPECT_EQ(f.scene.AddImageSprite(0, &f.plainImage), 1u);
  // With 3 and 1 handed out again the free ids are used up, so numbering goes on after the highest
  // id reserved, and 2 stays unused.
  EXPECT_EQ(f.scene.AddImageSprite(0, &f.plainImage), 4u);
  EXPECT_EQ(f.scene.AddAnim(0, &f.anime), 1u);  // the animation id is reused
}

TEST(SpriteSceneAnim, ShowingAStepAgainNeverDoublesASprite) {
  AnimFixture f;
  const uint32_t anim = f.scene.AddAnim(0, &f.anime);
  f.scene.SetAnimFrame(anim, 0);
  f.scene.SetAnimFrame(anim, 1);
  f.scene.SetAnimFrame(anim, 0);  // out of order: cels 0 and 2 "become visible" again
  const std::vector<uint32_t> ids = f.Ids();
  EXPECT_EQ(std::set<uint32_t>(ids.begin(), ids.end()).size(), ids.size());
  // All three cels are listed, although the track of cel 1 hides it at step 0: it was shown at
  // step 1, and going back does not take it out. Steps are applied as changes to what is already
  // shown.
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_TRUE(Same(f.Sprite(1)->dest, RECT{0, 0, 2, 2}));  // moved back, not copied
  uint32_t id = anim;
  f.scene.RemoveAnim(&id);
  // Removal also takes out cel 1, which was left over from step 1.
  EXPECT_TRUE(f.scene.GetSprites().empty());
}

TEST(SpriteSceneAnim, ClearAnimsKeepsPlainSprites) {
  AnimFixture f;
  const uint32_t plain = f.scene.AddImageSprite(0, &f.plainImage);
  const uint32_t anim = f.scene.AddAnim(0, &f.anime);
  f.scene.SetAnimFrame(anim, 0);
  f.scene.ClearDirty();
  f.scene.ClearAnims();
  EXPECT_EQ(f.Ids(), (std::vector<uint32_t>{plain}));
  // The places the cels occupied are marked, so the next redraw can paint over them.
  EXPECT_GT(f.scene.GetDirty().Count(), 0u);
  EXPECT_EQ(f.scene.AddAnim(0, &f.anime), 1u);  // animation ids start over
}

TEST(SpriteSceneAnim, CelsAreDrawnWithTheirOpacity) {
  AnimFixture f;
  host::Window window("test", nullptr);
  CDibImage target;
  target.Create(&window, 16, 16);
  target.ClearOpaque(0x808080);
  CMemImage background;
  background.Create(16, 16);
  background.ClearOpaque(0x808080);
  f.scene.SetTarget(&target);
  f.scene.AddImageSprite(0, &background);
  const uint32_t anim = f.scene.AddAnim(5, &f.anime);
  f.scene.SetAnimFrame(anim, 0);
  // Nothing was rendered or cleared since the sprites were added, so the single Render below draws
  // the outcome of both steps.
  f.scene.SetAnimFrame(anim, 1);
  ASSERT_TRUE(f.scene.Render(&window));
  const uint32_t* px = target.GetBits();
  EXPECT_EQ(px[0 * 16 + 1], 0xFF808080u);  // cel 0 moved away from here
  EXPECT_EQ(px[0 * 16 + 2], 0xFFFF0000u);
  // Cel 1 is green at opacity 128 over the grey background; the reference function takes the pixel
  // underneath first, then the cel's pixel, then the opacity.
  EXPECT_EQ(px[4 * 16 + 4], blend_ref::AlphaOpacity(0xFF808080, 0xFF00FF00, 128));
  EXPECT_EQ(px[9 * 16 + 9], 0xFF0000FFu);
  // The target sits at the window's origin, so (4,4) is the same point in both, but a window row
  // is 800 pixels long and a target row 16.
  EXPECT_EQ(window.Pixels()[4 * 800 + 4], px[4 * 16 + 4]);
}

}  // namespace
