// The extras as the sample game reaches them: the five-button title's gallery button opens
// the extras menu, and through it the gallery and the replay list; the start-point title's
// gallery button opens the gallery with the track list and its voice button the hidden
// list; each way back ends at the title it came from, its buttons registered again.
#include <gtest/gtest.h>

#include "tests/tools/TitleGame.h"

namespace {

title_game::Place Middle(const RECT& r) { return title_game::Place{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// From beside the place onto it, then a click there.
void ClickOn(title_game::TitleGame& game, title_game::Place p) {
  game.Move(title_game::Place{p.x + 1, p.y});
  game.Move(p);
  game.Click(p);
}

}  // namespace

TEST(ExtrasFromTitle, TheFiveButtonTitleLeadsThroughTheExtrasAndBack) {
  title_game::TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(0));
  const std::vector<uint32_t> titleHits = game.HitIds();
  ClickOn(game, title_game::kTitleButtons[3]);
  ASSERT_TRUE(game.Until(&CGame::StateExtrasMenu, 60));
  const ExtrasScreenState& x = game.Game().Screen.Extras;
  ClickOn(game, Middle(x.menu[EXTRAS_MENU_GALLERY].Image.rect));
  ASSERT_TRUE(game.Until(&CGame::StateGallery, 60));
  ClickOn(game, Middle(x.returnHover.Image.rect));
  ASSERT_TRUE(game.Until(&CGame::StateExtrasMenu, 60));
  ClickOn(game, Middle(x.menu[EXTRAS_MENU_REPLAY].Image.rect));
  ASSERT_TRUE(game.Until(&CGame::StateReplayList, 60));
  game.Key("space");
  ASSERT_TRUE(game.Until(&CGame::StateExtrasMenu, 60));
  ClickOn(game, Middle(x.menu[EXTRAS_MENU_RETURN].Image.rect));
  ASSERT_TRUE(game.Until(&CGame::StateTitleMenu, 60));
  EXPECT_EQ(game.HitIds(), titleHits);
}

TEST(ExtrasFromTitle, TheStartPointTitleOpensTheGalleryWithTracksAndTheHiddenList) {
  title_game::TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(1));
  ASSERT_EQ(game.Game().StartMode, 2u);
  const std::vector<uint32_t> titleHits = game.HitIds();
  ClickOn(game, title_game::kPointTitleButtons[3]);
  ASSERT_TRUE(game.Until(&CGame::StateGalleryWithTracks, 60));
  const ExtrasScreenState& x = game.Game().Screen.Extras;
  ClickOn(game, Middle(x.tracks[2].hitRect));
  EXPECT_EQ(game.Game().CurrentTrack, 2);
  ClickOn(game, Middle(x.returnHover.Image.rect));
  ASSERT_TRUE(game.Until(&CGame::StateVariant2TitleMenu, 60));
  EXPECT_EQ(game.HitIds(), titleHits);
  ClickOn(game, title_game::kPointTitleButtons[4]);
  ASSERT_TRUE(game.Until(&CGame::StateHiddenList, 60));
  game.Key("space");
  ASSERT_TRUE(game.Until(&CGame::StateVariant2TitleMenu, 60));
  EXPECT_EQ(game.HitIds(), titleHits);
}
