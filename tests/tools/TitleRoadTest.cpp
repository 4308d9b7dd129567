// The sample game from the start as a player meets it: the logo, the start select, the
// title of each story and the story's first line, with golden frames of the logo's middle,
// the start select and the titles (tests/tools/data/title-*.png) and pixels worked out
// from the parts they must show. CORVANEL_UPDATE_GOLDENS=1 rewrites them and fails.
#include <gtest/gtest.h>

#include "graphics/ImageArchive.h"
#include "tests/support/Goldens.h"
#include "tests/tools/TitleGame.h"

namespace title_game {
namespace {

// The logo's steps, 100 ms eight times, 1,500 ms, 100 ms eight times and 500 ms, each shown
// for ceil(t / 33) frames: 8 * 4 + 46 + 8 * 4 + 16.
constexpr uint32_t kLogoFrames = 126;

void ExpectGolden(TitleGame& game, const char* file) {
  testing_support::ExpectMatchesGolden(file, game.Run().Pixels(), 800, 600, true);
}

// A part of the sample's system pictures, as the archive holds it.
CMemImage SystemPart(const char* groupUtf8, const char* itemUtf8) {
  CImageArchive archive;
  CMemImage image;
  EXPECT_TRUE(archive.Open(CORVANEL_GAME_FOLDER "/Image/Sys_c.pcd"));
  EXPECT_GE(image.LoadFromArchive(archive, host::Utf8ToSjis(groupUtf8).c_str(), host::Utf8ToSjis(itemUtf8).c_str()), 0)
      << itemUtf8;
  return image;
}

// Where an opaque part stands on top, the frame shows the part's own pixel.
void ExpectShows(TitleGame& game, const CMemImage& part, Place p) {
  ASSERT_TRUE(part.HasPixels());
  const RECT& r = part.rect;
  const uint32_t own = part.GetBits()[(p.y - r.top) * part.GetWidth() + (p.x - r.left)];
  ASSERT_EQ(own >> 24, 0xFFu) << "an opaque pixel of the part";
  EXPECT_EQ(game.Pixel(p.x, p.y), own) << "(" << p.x << ", " << p.y << ")";
}

struct Story {
  uint32_t card;
  uint32_t startMode;
  const char* titleGroup;
  const char* picture;
  const char* golden;  // the title's golden frame
};
const Story kStories[] = {
    {0, 0, "スタート画面QK", "start0", "title-story-1.png"},
    {1, 2, "スタート画面18", "start", "title-story-1.8.png"},
    {2, 1, "スタート画面2", "start0", "title-story-2.png"},
};

TEST(TitleRoad, TheLogoPlaysWithItsSoundThenTheStartSelectComes) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  for (uint32_t id : {135u, 137u, 130u, 131u, 132u, 1100u}) EXPECT_FALSE(game.Game().IsMenuItemEnabled(id)) << id;
  game.Frames(50);
  EXPECT_TRUE(game.Traced("0 sound \"sys_001\""));
  // The middle of the logo: held at full opacity on black. The logo picture (400 x 120 at
  // 200, 240): a gold ring of radius 44 to 52 round (55, 60), a night-blue disc of 40, the
  // letters cream on a grid of 6 from (108, 39).
  ExpectGolden(game, "title-logo-middle.png");
  EXPECT_EQ(game.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(game.Pixel(200 + 55 + 48, 240 + 60), 0xFFE0B050u) << "the ring";
  EXPECT_EQ(game.Pixel(200 + 55, 240 + 60 + 30), 0xFF202848u) << "the disc below the crescent";
  EXPECT_EQ(game.Pixel(200 + 108 + 9, 240 + 39 + 3), 0xFFF4E6C8u) << "the top of the C";
  game.Frames(kLogoFrames - 50);
  EXPECT_EQ(game.State(), &CGame::StateLogoAnimation);
  game.Step();
  EXPECT_EQ(game.State(), &CGame::StateTransition) << "the fade to white after the last step";
  ASSERT_TRUE(game.Until(&CGame::StateStartSelect, 40));
  // White fade of ten frames, then the start select's own fade of ten.
  EXPECT_EQ(game.Frame(), kLogoFrames + 11 + 11);
  ExpectGolden(game, "title-start-select.png");
  const CMemImage picture = SystemPart("スタート", "レイヤー 1");
  for (Place p : {Place{5, 5}, Place{160, 250}, Place{400, 590}}) ExpectShows(game, picture, p);
  std::string music;
  game.Game().SoundManager.GetBGMName(music);
  EXPECT_EQ(music, "BGM/M_01.dat");
  EXPECT_EQ(game.Game().CurrentTrack, 0);
  for (uint32_t id : {135u, 137u, 130u, 131u, 132u, 1100u}) EXPECT_FALSE(game.Game().IsMenuItemEnabled(id)) << id;
  EXPECT_EQ(game.HitIds(), (std::vector<uint32_t>{126, 127, 128, 129}));
}

TEST(TitleRoad, AClickEndsTheLogoAndTheHideInputRunsItUnpaced) {
  {
    TitleGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    game.Frames(20);
    game.Click(kNowhere);
    // The press that ends the logo also skips the fade to white that follows it.
    EXPECT_TRUE(game.Traced("20 state StateStartSelectFade")) << "ended in the frame of the press";
  }
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  player::InputScript hold;
  game.Run().Schedule(hold.Hold(0, player::KeyScanCode("space"), 100));
  // One step a frame: the eighteen steps, then the end.
  game.Frames(18);
  EXPECT_EQ(game.State(), &CGame::StateLogoAnimation);
  game.Step();
  EXPECT_EQ(game.State(), &CGame::StateTransition);
}

// Each story card leads to its title with the title's music, and the title's new game to
// the story in that story's layout.
TEST(TitleRoad, EachStoryLeadsThroughItsTitleToItsFirstLine) {
  for (const Story& s : kStories) {
    SCOPED_TRACE(s.titleGroup);
    TitleGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.ToStartSelect());
    // The hovered story's logo over the heading.
    game.Move(kStoryCards[s.card]);
    const char* logos[] = {"logo1", "logo1.8", "logo2"};
    ExpectShows(game, SystemPart("スタート", logos[s.card]), Place{400, 123});
    const char* faces[] = {"sct_1", "sct_1.8", "sct_2"};
    ExpectShows(game, SystemPart("スタート", faces[s.card]), Place{kStoryCards[s.card].x, 400});
    game.Click(kStoryCards[s.card]);
    EXPECT_EQ(game.Game().StartMode, s.startMode);
    ASSERT_TRUE(game.Until(s.startMode == 2 ? &CGame::StateVariant2TitleMenu : &CGame::StateTitleMenu));
    ExpectGolden(game, s.golden);
    ExpectShows(game, SystemPart(s.titleGroup, s.picture), Place{300, 200});
    std::string music;
    game.Game().SoundManager.GetBGMName(music);
    EXPECT_EQ(music, "BGM/M_01.dat");
    // Load may be used from a title; the game's other items not.
    EXPECT_TRUE(game.Game().IsMenuItemEnabled(137u));
    for (uint32_t id : {135u, 130u, 131u, 132u, 1100u}) EXPECT_FALSE(game.Game().IsMenuItemEnabled(id)) << id;
    // The new game's button hovered, then decided.
    game.Move(s.startMode == 2 ? kPointTitleButtons[0] : kTitleButtons[0]);
    ExpectShows(game, SystemPart(s.titleGroup, "sct_start"),
                s.startMode == 2 ? kPointTitleButtons[0] : kTitleButtons[0]);
    ASSERT_TRUE(game.ToStory());
    EXPECT_EQ(game.Game().StartMode, s.startMode);
    std::string name = game.Game().HeroSurname;
    EXPECT_EQ(name, cast::DefaultHeroSurname(s.startMode));
    // The text stands where this story's layout puts it.
    const SpriteRec* text = nullptr;
    for (const SpriteRec& sprite : game.Game().Screen.MainScene.GetSprites()) {
      if (sprite.id == game.Game().Screen.TextSpriteId) text = &sprite;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->dest.left, TextRect(s.startMode).left);
    EXPECT_EQ(text->dest.top, TextRect(s.startMode).top);
    EXPECT_TRUE(game.Game().IsMenuItemEnabled(132u)) << "the way back to the title";
  }
}

// The start-point title with start points open: the golden frame of level 2, the chosen
// point highlighted, and the point becoming the game's start point.
TEST(TitleRoad, TheStartPointTitleOpensItsPointsAndTheChosenOneStartsTheGame) {
  GameCopy folder;
  folder.WriteSystemData(2);
  TitleGame game(folder.Path(), true);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(1));
  EXPECT_EQ(game.HitIds(), (std::vector<uint32_t>{126, 127, 128, 129, 130, 131, 132, 133, 134, 135}));
  game.Click(kStartPoints[2]);
  EXPECT_EQ(game.Game().TitleStartPoint, 2u);
  game.Move(kNowhere);
  ExpectGolden(game, "title-start-points.png");
  ExpectShows(game, SystemPart("スタート画面18", "start2"), Place{300, 200});
  ExpectShows(game, SystemPart("スタート画面18", "base_181"), Place{190, 540});
  // The frame round the chosen point.
  ExpectShows(game, SystemPart("スタート画面18", "sct_185"), Place{247, 540});
  ASSERT_TRUE(game.ToStory());
  EXPECT_EQ(game.Game().StartPoint, 2u);
}

}  // namespace
}  // namespace title_game
