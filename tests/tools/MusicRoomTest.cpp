// The music room with the sample game's four tracks: the panel over the gallery opening
// and closing in nine frames each, a track chosen playing its music and showing its
// title, the title following the music the replay list starts again, a track whose file
// is missing, the gallery with the track list built in, and a golden frame of the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/tools/ExtrasGame.h"

using extras_game::Centre;
using extras_game::ExtrasGame;
using extras_game::GameFolder;

namespace {

const std::vector<uint32_t> kPanelHits = {5000, 5100, 5101, 5102, 5103, 5200};

// Frames until the state is the one given (at most 100).
uint32_t FramesUntil(ExtrasGame& game, StateHandler state) {
  uint32_t n = 0;
  for (; game.State() != state && n < 100; ++n) game.Step();
  return n;
}

// The gallery from the extras menu, then a click on its music-room button.
void OpenPanel(ExtrasGame& game) {
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  game.Click(game.Extras().musicButton[MUSIC_BUTTON_CLOSED_HOVER].Image.rect);
  ASSERT_EQ(game.State(), &CGame::StateOpenMusicRoom);
}

void ChooseTrack(ExtrasGame& game, uint32_t k) { game.Click(game.Extras().tracks[k].hitRect); }

bool Playing(ExtrasGame& game) { return game.Game().SoundManager.BgmChannel().IsPlaying(); }

}  // namespace

TEST(MusicRoom, ThePanelOpensInNineFramesBeforeAnyTrackReacts) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  OpenPanel(game);
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_002"}));
  for (uint32_t frame = 0; frame < 8; ++frame) {
    game.Step();
    ASSERT_EQ(game.State(), &CGame::StateMusicRoomOpening) << frame;
    EXPECT_TRUE(game.HitIds().empty()) << frame;
  }
  game.Step();
  EXPECT_EQ(game.State(), &CGame::StateMusicRoom);
  EXPECT_EQ(game.HitIds(), kPanelHits);
}

TEST(MusicRoom, ATrackPlaysItsMusicOnceAndShowsItsTitle) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  OpenPanel(game);
  ASSERT_TRUE(game.UntilState(&CGame::StateMusicRoom));
  ChooseTrack(game, 1);
  EXPECT_EQ(game.Music(), "BGM/M_02.dat");
  EXPECT_TRUE(Playing(game));
  EXPECT_EQ(game.Game().CurrentTrack, 1);
  game.Step();
  EXPECT_EQ(game.Extras().shownTitle, 1);
  EXPECT_TRUE(game.HasSprite(game.Extras().titles[1].SpriteId));
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_002", "sys_002"}));
  // The current track again: nothing, not even a sound.
  ChooseTrack(game, 1);
  EXPECT_EQ(game.Sounds().size(), 2u);
  EXPECT_EQ(game.Music(), "BGM/M_02.dat");
  ChooseTrack(game, 3);
  EXPECT_EQ(game.Music(), "BGM/M_04.dat");
  EXPECT_EQ(game.Game().CurrentTrack, 3);
}

TEST(MusicRoom, ClosingTakesNineFramesAndGivesTheGalleryItsHitsBack) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.See("市場", "朝");
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  const std::vector<uint32_t> galleryHits = game.HitIds();
  game.Click(game.Extras().musicButton[MUSIC_BUTTON_CLOSED_HOVER].Image.rect);
  ASSERT_TRUE(game.UntilState(&CGame::StateMusicRoom));
  // Cancel closes without a sound; the button closes with the cancel sound.
  game.Cancel();
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_002"}));
  // Nine frames of the panel, 09 down to 01; the gallery takes over in the next.
  EXPECT_EQ(FramesUntil(game, &CGame::StateFinishMusicRoom), 9u);
  game.Step();
  EXPECT_EQ(game.State(), &CGame::StateGallery);
  EXPECT_EQ(game.HitIds(), galleryHits);
  EXPECT_EQ(game.Extras().panelSpriteId, kNoSpriteId);

  game.Click(game.Extras().musicButton[MUSIC_BUTTON_CLOSED_HOVER].Image.rect);
  ASSERT_TRUE(game.UntilState(&CGame::StateMusicRoom));
  game.Click(game.Extras().musicButton[MUSIC_BUTTON_CLOSED_HOVER].Image.rect);
  EXPECT_TRUE(game.UntilState(&CGame::StateGallery));
  EXPECT_EQ(game.Sounds().back(), "sys_003");
  EXPECT_EQ(game.HitIds(), galleryHits);
  // The return button leaves panel and gallery for the extras menu.
  game.Click(game.Extras().musicButton[MUSIC_BUTTON_CLOSED_HOVER].Image.rect);
  ASSERT_TRUE(game.UntilState(&CGame::StateMusicRoom));
  game.Click(game.Extras().returnHover.Image.rect);
  EXPECT_TRUE(game.UntilState(&CGame::StateExtrasMenu));
}

// The replay list's way back starts the title's music again: the title shown is that
// music's, and the track chosen before can be chosen again.
TEST(MusicRoom, TheTitleFollowsTheMusicAfterAReplay) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  OpenPanel(game);
  ASSERT_TRUE(game.UntilState(&CGame::StateMusicRoom));
  ChooseTrack(game, 2);
  ASSERT_EQ(game.Music(), "BGM/M_03.dat");
  // Back from a replay, as its end comes back to the list.
  game.Game().ReplayMode = 1;
  game.Game().EnterReplayList(game.Window());
  ASSERT_TRUE(game.UntilState(&CGame::StateReplayList));
  EXPECT_EQ(game.Music(), "BGM/M_01.dat");
  EXPECT_EQ(game.Game().CurrentTrack, 0);
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  game.Step();
  EXPECT_EQ(game.Extras().shownTitle, 0);
  game.Click(game.Extras().musicButton[MUSIC_BUTTON_CLOSED_HOVER].Image.rect);
  ASSERT_TRUE(game.UntilState(&CGame::StateMusicRoom));
  ChooseTrack(game, 2);
  EXPECT_EQ(game.Music(), "BGM/M_03.dat");
  EXPECT_EQ(game.Game().CurrentTrack, 2);
}

TEST(MusicRoom, ATrackWhoseFileIsMissingLeavesNoTrackCurrent) {
  ExtrasGame game(std::make_unique<GameFolder>(std::set<std::string>{"BGM/M_02.dat"},
                                               std::map<std::string, std::vector<uint8_t>>{}));
  ASSERT_TRUE(game.Started()) << game.Error();
  OpenPanel(game);
  ASSERT_TRUE(game.UntilState(&CGame::StateMusicRoom));
  ChooseTrack(game, 2);
  ASSERT_EQ(game.Game().CurrentTrack, 2);
  ChooseTrack(game, 1);
  EXPECT_EQ(game.State(), &CGame::StateMusicRoom);
  EXPECT_EQ(game.Game().CurrentTrack, -1);
  game.Step();
  EXPECT_EQ(game.Extras().shownTitle, -1);
  for (const CImagePart& title : game.Extras().titles) EXPECT_FALSE(game.HasSprite(title.SpriteId));
  // Any track can then be chosen, the one that failed too once it is there.
  ChooseTrack(game, 2);
  EXPECT_EQ(game.Game().CurrentTrack, 2);
  EXPECT_EQ(game.Music(), "BGM/M_03.dat");
}

TEST(MusicRoom, TheStartPointTitlesGalleryHasTheTracksAndNoPanel) {
  ExtrasGame game(nullptr, 2);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.Open(&CGame::EnterGallery, &CGame::StateGalleryWithTracks));
  const std::vector<uint32_t> hits = game.HitIds();
  EXPECT_EQ(std::count(hits.begin(), hits.end(), 5200u), 0);
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(std::count(hits.begin(), hits.end(), 5100u + k), 1) << k;
  for (const CImagePart& frame : game.Extras().panelFrames) EXPECT_FALSE(frame.Image.HasPixels());
  for (const CImagePart& face : game.Extras().musicButton) EXPECT_FALSE(face.Image.HasPixels());
  ChooseTrack(game, 3);
  EXPECT_EQ(game.State(), &CGame::StateGalleryWithTracks);
  EXPECT_EQ(game.Music(), "BGM/M_04.dat");
  // The mark follows the pointer over the list.
  const RECT& row = game.Extras().tracks[1].markRect;
  game.Move(Centre(row).x, Centre(row).y);
  game.Step();
  EXPECT_TRUE(game.HasSprite(game.Extras().mark.SpriteId));
}

// The panel open, the second track playing, the pointer on the third.
TEST(MusicRoomGolden, ThePanelOverTheGallery) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  OpenPanel(game);
  ASSERT_TRUE(game.UntilState(&CGame::StateMusicRoom));
  ChooseTrack(game, 1);
  const RECT& row = game.Extras().tracks[2].markRect;
  game.Move(Centre(row).x, Centre(row).y);
  game.Step();
  game.ExpectGolden("music-panel.png");
  // The last frame of the panel right of the list's text, the list's button in its
  // open-list hover face, the title of the track that plays.
  const CImagePart& panel = game.Extras().panelFrames[8];
  game.ExpectPart(panel, panel.Image.rect.right - 12, panel.Image.rect.top + 24);
  const CImagePart& title = game.Extras().titles[1];
  EXPECT_TRUE(game.HasSprite(title.SpriteId));
  EXPECT_FALSE(game.HasSprite(game.Extras().titles[0].SpriteId));
}

// A table of 35 tracks, more than the 32 pieces of the music table: the last track's
// number names no music, so choosing it plays nothing and leaves no track current.
TEST(MusicRoom, ATrackBeyondTheMusicTablePlaysNothing) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  auto table = std::make_unique<MusicTrackTable>();
  for (uint32_t k = 0; k < kMusicTrackCount; ++k) {
    MusicTrackRec& track = table->tracks[k];
    track = game.Extras().music->tracks[0];
    track.hitRect = NamedPart{track.hitRect.group, "none"};  // no place: no hit
  }
  table->tracks[kMusicTrackCount - 1] = game.Extras().music->tracks[1];
  game.Extras().music = table.get();
  OpenPanel(game);
  ASSERT_TRUE(game.UntilState(&CGame::StateMusicRoom));
  const std::vector<uint32_t> hits = game.HitIds();
  EXPECT_EQ(std::count(hits.begin(), hits.end(), 5100u + kMusicTrackCount - 1), 1);
  game.Click(game.Extras().tracks[kMusicTrackCount - 1].hitRect);
  EXPECT_EQ(game.Sounds().back(), "sys_002");
  EXPECT_EQ(game.Game().CurrentTrack, -1);
  EXPECT_EQ(game.Music(), "");
  game.Extras().music = &GameMusicTrackTable();
}
