// The scene replay list with the sample game's scenes and endings: which persistent flags
// unlock what, a scene replayed from its label in replay mode, the list again after a
// replay with the title's music, the way back ending the replay; the hidden list; golden
// frames of both.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/ExtrasGame.h"

using extras_game::Centre;
using extras_game::ExtrasGame;

namespace {

int32_t* PersistentFlags(ExtrasGame& game) { return game.Game().Settings.PersistentFlags; }

bool OpenList(ExtrasGame& game) { return game.Open(&CGame::EnterReplayList, &CGame::StateReplayList); }

}  // namespace

TEST(ReplayList, PersistentFlagsUnlockTheirScenesAndEndings) {
  const struct {
    std::vector<uint32_t> flags;
    std::vector<uint32_t> hits;  // after the return button's 5700, in id order
  } cases[] = {
      {{}, {5700}},
      {{47}, {5507, 5700}},  // scene 7, label 36
      {{40, 41}, {5500, 5501, 5700}},
      {{10}, {5600, 5700}},
      {{11, 47}, {5507, 5601, 5700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    ExtrasGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    for (uint32_t flag : c.flags) PersistentFlags(game)[flag] = 1;
    ASSERT_TRUE(OpenList(game));
    std::vector<uint32_t> hits = game.HitIds();
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, c.hits);
    for (uint32_t i = 0; i < kReplaySlotCount; ++i) {
      const bool scene = std::count(c.hits.begin(), c.hits.end(), 5500 + i) != 0;
      const bool ending = std::count(c.hits.begin(), c.hits.end(), 5600 + i) != 0;
      EXPECT_EQ(game.Extras().scenes[i].unlocked != 0, scene) << i;
      EXPECT_EQ(game.Extras().endings[i].unlocked != 0, ending) << i;
    }
  }
}

TEST(ReplayList, WithNothingUnlockedOnlyReturnAndCancelReact) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(OpenList(game));
  game.Click(100, 150);  // where scene 0 would be
  EXPECT_EQ(game.State(), &CGame::StateReplayList);
  EXPECT_TRUE(game.Sounds().empty());
  game.Click(game.Extras().replayReturnHover.Image.rect);
  EXPECT_TRUE(game.UntilState(&CGame::StateExtrasMenu));
  ASSERT_TRUE(OpenList(game));
  game.Cancel();
  EXPECT_TRUE(game.UntilState(&CGame::StateExtrasMenu));
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_003", "sys_003"}));
}

TEST(ReplayList, ASceneIsReplayedFromItsLabelInReplayMode) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  PersistentFlags(game)[47] = 1;
  game.Game().NormalFlags[300] = 7;  // of the story played before: a replay starts clean
  ASSERT_TRUE(OpenList(game));
  game.Click(game.Extras().scenes[7].selectRect);
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_002"}));
  EXPECT_EQ(game.Game().ReplayMode, 1);
  EXPECT_EQ(game.Game().NormalFlags[31], 1);
  EXPECT_EQ(game.Game().NormalFlags[300], 0);
  // A replay cannot be saved.
  EXPECT_EQ(game.Game().MenuMasks.save, 0);
  ASSERT_TRUE(game.UntilState(&CGame::StateMessageEndWait));
  EXPECT_EQ(game.Game().ScriptPosition.label, 36u);
  EXPECT_EQ(game.Music(), "BGM/M_04.dat");
  EXPECT_EQ(game.Game().NormalFlags[300], 1);
}

// The scene's own end (the end-of-replay command) brings the list back with the title's
// music; the replayed scene's flags went with the reset, its persistent flag stays.
TEST(ReplayList, TheEndOfTheReplayedSceneComesBackToTheList) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  PersistentFlags(game)[47] = 1;
  ASSERT_TRUE(OpenList(game));
  game.Click(game.Extras().scenes[7].selectRect);
  ASSERT_TRUE(game.UntilState(&CGame::StateMessageEndWait));
  ASSERT_EQ(game.Game().NormalFlags[300], 1);
  game.Click(400, 300);
  ASSERT_TRUE(game.UntilState(&CGame::StateReplayList));
  EXPECT_EQ(game.Music(), "BGM/M_01.dat");
  EXPECT_EQ(game.Game().CurrentTrack, 0);
  EXPECT_EQ(game.Game().NormalFlags[300], 0);
  EXPECT_EQ(PersistentFlags(game)[47], 1);
  EXPECT_EQ(game.HitIds(), (std::vector<uint32_t>{5507, 5700}));
  game.Cancel();
  ASSERT_TRUE(game.UntilState(&CGame::StateExtrasMenu));
  EXPECT_EQ(game.Game().ReplayMode, 0);
  EXPECT_EQ(game.Game().NormalFlags[31], 0);
}

// The list reached at the end of a replay: the title's music comes back (it goes on when it
// plays already), and leaving the list ends the replay mode.
TEST(ReplayList, TheListAfterAReplayBringsBackTheTitlesMusicAndLeavingItEndsTheReplay) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Game().SoundManager.PlayBGM(game.Window(), "BGM/M_04.dat", 1, 0);
  // From the extras menu the music stays as it is.
  ASSERT_TRUE(OpenList(game));
  EXPECT_EQ(game.Music(), "BGM/M_04.dat");
  game.Cancel();
  ASSERT_TRUE(game.UntilState(&CGame::StateExtrasMenu));
  game.Game().ReplayMode = 1;
  game.Game().NormalFlags[31] = 1;
  ASSERT_TRUE(OpenList(game));
  EXPECT_EQ(game.Music(), "BGM/M_01.dat");
  EXPECT_TRUE(game.Game().SoundManager.BgmChannel().IsPlaying());
  EXPECT_EQ(game.HitIds(), (std::vector<uint32_t>{5700}));
  game.Cancel();
  ASSERT_TRUE(game.UntilState(&CGame::StateExtrasMenu));
  EXPECT_EQ(game.Game().ReplayMode, 0);
  EXPECT_EQ(game.Game().NormalFlags[31], 0);
  EXPECT_EQ(game.Music(), "BGM/M_01.dat");
}

TEST(HiddenList, ShowsItsEmptyBaseRegistersNothingAndCancelLeaves) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.Open(&CGame::EnterHiddenList, &CGame::StateHiddenList));
  EXPECT_TRUE(game.HitIds().empty());
  // Its one sprite, with nothing to show: the frame is black.
  EXPECT_EQ(game.Pixel(400, 300), 0xFF000000u);
  EXPECT_EQ(game.Pixel(10, 590), 0xFF000000u);
  game.Frames(5);
  EXPECT_EQ(game.State(), &CGame::StateHiddenList);
  game.Cancel();
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_003"}));
  EXPECT_TRUE(game.Screen().MainScene.GetSprites().empty());
}

// Scenes 1 and 8 and ending 1 unlocked, the pointer on scene 8.
TEST(ReplayGolden, AListOfScenesAndAnEnding) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  for (uint32_t flag : {40u, 47u, 10u}) PersistentFlags(game)[flag] = 1;
  ASSERT_TRUE(OpenList(game));
  const RECT scene = game.Extras().scenes[7].selectRect;
  game.Move(Centre(scene).x, Centre(scene).y);
  game.Step();
  game.ExpectGolden("replay-list.png");
  // The hover frame's ring inside the scene's place, the scene's picture inside it, the
  // ending in its normal face, the locked second scene's place showing the wallpaper.
  EXPECT_EQ(game.Pixel(scene.left + 1, Centre(scene).y), 0xFFFFE080u);
  game.ExpectPart(game.Extras().scenes[7].image, Centre(scene).x, Centre(scene).y);
  const CImagePart& ending = game.Extras().endings[0].normal;
  game.ExpectPart(ending, ending.Image.rect.left + 4, Centre(ending.Image.rect).y);
  game.ExpectPart(game.Extras().wallpaper, 250, 150);
}

TEST(ReplayGolden, TheHiddenList) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.Open(&CGame::EnterHiddenList, &CGame::StateHiddenList));
  game.ExpectGolden("hidden-list.png");
}
