// The title screens on damaged or missing data: the unlock level of a damaged System.dat,
// a title picture, the logo animation, the title music or the whole system archive
// missing. The road goes on or says why, and the program can always be closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/ImageArchive.h"
#include "tests/support/PictureArchives.h"
#include "tests/tools/TitleGame.h"

namespace title_game {
namespace {

bool Boxed(TitleGame& game, const std::string& textUtf8) {
  const std::vector<std::string>& trace = game.Run().Trace();
  return std::any_of(trace.begin(), trace.end(), [&](const std::string& line) {
    return line.find(" box \"" + textUtf8 + "\"") != std::string::npos;
  });
}

// Escape asks, a yes closes.
void ExpectItCloses(TitleGame& game) {
  player::InputScript input;
  game.Run().Schedule(input.Answer(game.Frame(), host::IDYES));
  game.Key("escape");
  EXPECT_TRUE(Boxed(game, "終了しますか？"));
  EXPECT_FALSE(game.Run().Running());
}

// The sample's system pictures less the one of the group and item.
void WriteSystemPicturesWithout(const GameCopy& folder, const char* groupUtf8, const char* itemUtf8) {
  CImageArchive archive;
  ASSERT_TRUE(archive.Open(CORVANEL_GAME_FOLDER "/Image/Sys_c.pcd"));
  const std::string group = host::Utf8ToSjis(groupUtf8), item = host::Utf8ToSjis(itemUtf8);
  std::vector<archives::Picture> pictures;
  for (const ImageEntry& e : archive.Entries()) {
    const std::string asked = e.group.substr(0, e.group.size() - 4);  // less the stored suffix
    if (asked == group && e.item == item) continue;
    CMemImage image;
    ASSERT_GE(image.LoadFromArchive(archive, asked.c_str(), e.item.c_str()), 0);
    std::vector<uint32_t> pixels(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
    archives::Picture p = testing_support::ArchivePicture("", "", image.rect, std::move(pixels));
    p.group = asked;
    p.item = e.item;
    p.width = e.width;
    p.height = e.height;
    pictures.push_back(std::move(p));
  }
  testing_support::WritePictureArchive(folder.File("Image/Sys_c.pcd"), pictures);
}

TEST(TitleData, TheUnlockLevelOfADamagedSystemDatOpensOnlyWhatTheScreenShows) {
  struct Case {
    int32_t level;
    size_t bytes;  // of System.dat
    std::vector<uint32_t> hits;
    bool highlight;
  } cases[] = {
      {0, SIZE_MAX, {126, 127, 128, 129, 130, 131, 132}, false},
      {1, SIZE_MAX, {126, 127, 128, 129, 130, 131, 132, 133, 134}, true},
      {4, SIZE_MAX, {126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137}, true},
      {1000, SIZE_MAX, {126, 127, 128, 129, 130, 131, 132}, true},
      {4, 100, {126, 127, 128, 129, 130, 131, 132}, false},  // cut short: the defaults, level 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.bytes));
    GameCopy folder;
    folder.WriteSystemData(c.level, c.bytes);
    TitleGame game(folder.Path(), true);
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.ToTitle(1));
    EXPECT_EQ(game.HitIds(), c.hits);
    EXPECT_EQ(game.Game().Screen.TitleParts[TITLE_PART_FIRST_START_POINT].SpriteId != kNoSpriteId, c.highlight);
    uint32_t badges = 0;
    for (uint32_t k = 0; k < 4; ++k) badges += game.Game().Screen.TitleParts[TITLE_PART_FIRST_BADGE + k].SpriteId != kNoSpriteId;
    EXPECT_EQ(badges, c.hits.size() > 7 ? c.hits.size() - 8 : 0u);
    // A start point under the cursor of the keys draws only when it is open.
    game.Move(kNowhere);
    game.Key("up");
    EXPECT_EQ(game.Game().InputState.GetSelectedId(), static_cast<int32_t>(c.hits.size() > 7 ? c.hits.back() : 133));
    game.Step();
    const bool pressedShown =
        game.Game().Screen.TitleParts[TITLE_PART_FIRST_START_POINT + 2 * (c.hits.size() > 7 ? c.hits.size() - 8 : 0) + 1]
            .SpriteId != kNoSpriteId;
    EXPECT_EQ(pressedShown, c.hits.size() > 7);
  }
}

// The title of story 1 without its picture: the player is told, the title is black, its
// buttons still work.
TEST(TitleData, AMissingTitlePictureIsToldAndItsButtonsStillWork) {
  GameCopy folder({"Image/Sys_c.pcd"});
  WriteSystemPicturesWithout(folder, "スタート画面QK", "start0");
  TitleGame game(folder.Path(), true);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(0));
  EXPECT_TRUE(Boxed(game, "画像読み込みエラー"));
  EXPECT_EQ(game.Pixel(300, 200), 0xFF000000u);
  game.Move(kTitleButtons[0]);
  EXPECT_NE(game.Pixel(kTitleButtons[0].x, kTitleButtons[0].y), 0xFF000000u) << "the hovered new game";
  ASSERT_TRUE(game.ToStory());
  ExpectItCloses(game);
}

// No animation archive: the logo ends at once and the start select follows its fades.
TEST(TitleData, WithoutTheLogoAnimationTheStartSelectComesAtOnce) {
  GameCopy folder({"Image/Anime_c.pcd"});
  TitleGame game(folder.Path(), true);
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Step();
  EXPECT_EQ(game.State(), &CGame::StateTransition);
  ASSERT_TRUE(game.Until(&CGame::StateStartSelect, 30));
  EXPECT_EQ(game.Frame(), 11u + 11) << "the white fade from the first frame on, then the start select's";
  EXPECT_FALSE(Boxed(game, "画像読み込みエラー"));
  ExpectItCloses(game);
}

// No title music: the screens come in silence and no name of it is kept.
TEST(TitleData, WithoutTheTitleMusicTheTitleComesInSilence) {
  GameCopy folder({"BGM/M_01.dat"});
  TitleGame game(folder.Path(), true);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(2));
  std::string music = "?";
  game.Game().SoundManager.GetBGMName(music);
  EXPECT_EQ(music, "");
  EXPECT_EQ(game.Game().CurrentTrack, 0);
  ASSERT_TRUE(game.ToStory());
}

// Without any system picture the start select is black and says so; nothing can be
// pointed at, and the program still closes.
TEST(TitleData, WithoutTheSystemPicturesTheProgramCanStillBeClosed) {
  GameCopy folder({"Image/Sys_c.pcd"});
  TitleGame game(folder.Path(), true);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToStartSelect());
  EXPECT_TRUE(Boxed(game, "画像読み込みエラー"));
  EXPECT_EQ(game.Pixel(400, 300), 0xFF000000u);
  game.Click(kStoryCards[0]);
  EXPECT_EQ(game.State(), &CGame::StateStartSelect);
  ExpectItCloses(game);
}

}  // namespace
}  // namespace title_game
