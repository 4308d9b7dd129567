// The screen update and the picture change as the script runs them: how many frames each
// takes (from the script's count, the settings, skipping and the resume after a load), the
// masked wipe and what it falls back on, and the change under an animation timed on the
// manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/PictureGameFixture.h"
#include "tools/archives/ArchiveWriters.h"

namespace picture_test {
namespace {

// Frames the game runs until the script sets flag 10 (at most 400).
int FramesUntilFlag(CGame& game) {
  int frames = 0;
  while (game.NormalFlags[10] == 0 && frames < 400) {
    game.Frame(nullptr);
    ++frames;
  }
  return frames;
}

class TransitionStateTest : public PictureGameTest {
 protected:
  // The body as label 0 with the default settings, no frame run yet.
  void Start(const std::string& body) {
    game->SetDefaultSettings();
    Load(body);
  }
  void WriteArchives() {
    archives::Mask mask;
    mask.name = "grad";
    for (int i = 0; i < 800 * 600; ++i) mask.levels.push_back(static_cast<uint8_t>(i % 800 * 256 / 800));
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(archives::BuildMaskArchive({mask}, container::Format::Zlib, bytes, &error)) << error;
    ASSERT_TRUE(host::WriteFileAtomically("Image/mask_c.dat", bytes.data(), bytes.size()));
    archives::Animation anim;
    anim.name = host::Utf8ToSjis("変化");
    anim.stepTimes = {10};  // 100 ms
    archives::Cel cel;
    cel.rect = RECT{0, 0, 4, 4};
    cel.pixels.assign(16, 0xFF123456u);
    PartRec at;
    at.visible = 1;
    at.opacity = 255;
    cel.track = {at};
    anim.cels = {cel};
    ASSERT_TRUE(archives::BuildAnimeArchive({anim}, container::Format::Zlib, bytes, &error)) << error;
    ASSERT_TRUE(host::WriteFileAtomically("Image/Anime_c.pcd", bytes.data(), bytes.size()));
    Fresh();
  }
  uint32_t Pixel(int32_t x, int32_t y) const { return game->VirtualScreen.GetBits()[y * 800 + x]; }
};

TEST_F(TransitionStateTest, AnUpdateLastsTheFramesItsCountGives) {
  const struct {
    const char* what;
    const char* lines;
    int effectSpeed;
    bool skipping;
    uint8_t resume;
    int frames;          // until the next instruction has run: the fade's steps and one
    uint8_t resumeAfter;
  } cases[] = {
      {"the settings' effect speed 5: 6 fade frames, 7 steps", "", 5, false, 0, 8, 0},
      {"the script's count of 3", "SetTransitionFrames 2\n", 5, false, 0, 4, 0},
      {"a count of 256 reads as none set", "SetTransitionFrames 255\n", 5, false, 0, 8, 0},
      {"skipping: one frame", "SetTransitionFrames 20\n", 5, true, 0, 2, 0},
      {"after a load the script's count gives one frame", "SetTransitionFrames 20\n", 5, false, 1, 2, 0},
      {"after a load the settings' count stays, and so does the flag", "", 5, false, 1, 8, 1},
      {"an effect speed of 255 counts 0 frames: one", "", 255, false, 0, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Start(std::string(c.lines) + "ShowImage 0, (\"部屋\", \"昼\")\nUpdateScreen\nPush 1\nPopFlag 10\n");
    game->Settings.text.effectSpeed = static_cast<uint8_t>(c.effectSpeed);
    game->Settings.option.skipUnread = c.skipping ? 1 : 0;
    game->SkipState.skipMode = c.skipping ? 1 : 0;
    game->SkipState.resume = c.resume;
    EXPECT_EQ(FramesUntilFlag(*game), c.frames);
    EXPECT_EQ(game->TransitionSettings.frames, 0u) << "the count is used once";
    EXPECT_EQ(game->SkipState.resume, c.resumeAfter);
    EXPECT_EQ(Pixel(400, 300), 0xFF336699u) << "the new background on screen";
  }
}

TEST_F(TransitionStateTest, AMaskedUpdateWipesAndFallsBackWhenItCannot) {
  WriteArchives();
  const struct {
    const char* what;
    const char* effect;
    int frames;
  } cases[] = {
      {"a threshold wipe of the settings' 6 frames", "Effect 0, (\"1\", \"grad\")\n", 7},
      {"a wipe of the script's 3 frames", "Effect 0, (\"0\", \"0\", \"3\", \"grad\")\n", 4},
      {"a mask that is not there ends at once", "Effect 0, (\"1\", \"none\")\n", 2},
      {"an effect above 5 ends at once", "Effect 0, (\"6\", \"grad\")\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Start(std::string(c.effect) + "ShowImage 0, (\"部屋\", \"昼\")\nUpdateScreen\nPush 1\nPopFlag 10\n");
    EXPECT_EQ(FramesUntilFlag(*game), c.frames);
    EXPECT_EQ(game->TransitionSettings.masked, 0u) << "the next update is a plain one again";
    EXPECT_EQ(game->TransitionSettings.maskName, "");
    // What the next state draws (a message, say) shows the new pictures in every case.
    game->Screen.MainScene.Render(nullptr);
    EXPECT_EQ(Pixel(400, 300), 0xFF336699u) << "the new background on screen";
  }
}

TEST_F(TransitionStateTest, APictureChangeWaitsForItsAnimationOnTheClock) {
  WriteArchives();
  Start("SceneCommand 0, (\"変化\", \"部屋\", \"昼\", \"ミナ\", \"制服\", \"笑顔\")\nPush 1\nPopFlag 10\n");
  const double start = hostEnv.clock.NowMs();
  // The step of 100 ms stays for four frames; the fifth ends the change and goes on.
  EXPECT_EQ(FramesUntilFlag(*game), 5);
  EXPECT_NEAR(hostEnv.clock.NowMs() - start, 4 * 33.33, 0.01) << "four paced frames";
  EXPECT_TRUE(game->Screen.MainScene.GetAnims().empty()) << "the animation is taken away";
  EXPECT_EQ(Shown(game->Screen.BgPart), "部屋/昼");
  EXPECT_EQ(Shown(game->Screen.ChrPart), "ミナ・制服/笑顔");
  EXPECT_EQ(Seen(game->CharacterSeenList), std::vector<std::string>{"ミナ・制服/笑顔"});
}

TEST_F(TransitionStateTest, ASkippedPictureChangeRunsWithoutPacing) {
  WriteArchives();
  game->SkipState.skipMode = 1;
  Start("SceneCommand 0, (\"変化\")\nPush 1\nPopFlag 10\n");
  game->Settings.option.skipUnread = 1;
  game->SkipState.skipMode = 1;
  const double start = hostEnv.clock.NowMs();
  EXPECT_EQ(FramesUntilFlag(*game), 2) << "the skip moves to the end of the step at once";
  EXPECT_EQ(hostEnv.clock.NowMs(), start) << "no frame was paced";
  EXPECT_EQ(Shown(game->Screen.BgPart), "") << "fewer than three arguments clear the slots";
}

}  // namespace
}  // namespace picture_test
