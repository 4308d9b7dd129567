// The backlog on the headless player over the test story of twenty-two pages: opened from
// the message window's button on the twenty-first, its pages, scrolling to both ends by
// keys, buttons and wheel, the voice icons, a replayed voice as the sound card renders it,
// the way back to the same wait, each story's animations, golden frames, a very long
// backlog and pages at the limits of their buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/Audio.h"
#include "host/RawInput.h"
#include "tests/support/Goldens.h"
#include "tests/tools/StoryGame.h"

namespace {

using testing_support::StoryGame;

const char kStory[] = "backlog_story.txt";
constexpr int32_t kLogButtonX = 714, kLogButtonY = 480;  // the message window's backlog button
// The backlog's buttons by hit id (200..206) and its rows' voice icons.
constexpr int32_t kButtonX = 700;
constexpr int32_t kButtonY[7] = {82, 134, 186, 414, 466, 518, 294};
int32_t RowIconY(int k) { return 46 + 72 * k; }
constexpr int32_t kRowIconX = 116;
// Pages with a voice, counted from 0 (lines 2, 5, 9, 14, 19 and 21).
const std::set<int32_t> kVoiced = {1, 4, 8, 13, 18, 20};

player::PlayerOptions Options(uint32_t startMode = 1) {
  player::PlayerOptions options = StoryGame::StoryOptions(0, kStory);
  options.startMode = startMode;
  return options;
}

// The story to the wait of page `pages` + 1, with `pages` pages filed.
void ReadPages(StoryGame& game, int pages) {
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  for (int i = 0; i < pages; ++i) game.NextPage();
  ASSERT_EQ(game.Game().Backlog.size(), static_cast<size_t>(pages));
}

// A click whose release lands in the frame after; the state then has acted on it.
void ClickAndRelease(StoryGame& game, int32_t x, int32_t y) {
  game.Click(x, y);
  game.Frames(1);
}

void OpenBacklog(StoryGame& game) {
  ClickAndRelease(game, kLogButtonX, kLogButtonY);
  ASSERT_TRUE(game.RunUntil(&CGame::StateBacklog, 40));
}

void Wheel(StoryGame& game, int32_t delta) {
  host::GetRawInput().wheel += delta;
  game.Frames(1);
}

// The rows that show a voice icon.
std::set<int32_t> IconRows(CGame& g) {
  std::set<int32_t> rows;
  for (int32_t k = 0; k < 8; ++k) {
    if (g.Screen.BacklogIconIds[k] != kNoSpriteId) rows.insert(k);
  }
  return rows;
}
std::set<int32_t> VoicedRowsFrom(int32_t top) {
  std::set<int32_t> rows;
  for (int32_t k = 0; k < 8; ++k) {
    if (kVoiced.count(top - k)) rows.insert(k);
  }
  return rows;
}

// The samples from the first one that is not silence, at most n of them.
std::vector<int16_t> FromFirstSound(const std::vector<int16_t>& samples, size_t n) {
  auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
  std::vector<int16_t> out(first, samples.end());
  if (out.size() > n) out.resize(n);
  return out;
}

TEST(BacklogGame, OpensAfterTwentyPagesOnTheNewestWithTheIconsOfTheVoicedPages) {
  StoryGame game(Options());
  ReadPages(game, 20);
  CGame& g = game.Game();
  const uint64_t sounds = g.SoundManager.GetSystemSoundPlays();
  OpenBacklog(game);
  EXPECT_EQ(g.SoundManager.GetSystemSoundName(sounds), "sys_002") << "the button's sound";
  EXPECT_EQ(g.BacklogTop, 19) << "rows 0..7: pages 19 down to 12";
  EXPECT_EQ(g.Screen.BacklogShownFirst, 19);
  EXPECT_EQ(IconRows(g), (std::set<int32_t>{1, 6}));
  for (uint32_t item : {MENU_SAVE, MENU_SKIP, MENU_HIDE}) EXPECT_FALSE(g.IsMenuItemEnabled(item)) << item;
  EXPECT_TRUE(g.IsMenuItemEnabled(MENU_LOAD));
  EXPECT_EQ(g.StateReturnStack.back(), &CGame::StateMessageEndWait);
}

TEST(BacklogGame, KeysButtonsAndWheelScrollWithinBothEnds) {
  StoryGame game(Options());
  ReadPages(game, 20);
  OpenBacklog(game);
  CGame& g = game.Game();
  enum Kind { KEY, BUTTON, WHEEL };
  const struct {
    const char* what;
    Kind kind;
    const char* key;
    int32_t value;  // hit id or wheel delta
    int32_t top;
  } steps[] = {
      {"page up", KEY, "pageup", 0, 12},
      {"page up again", KEY, "pageup", 0, 7},
      {"page up on the oldest page", KEY, "pageup", 0, 7},
      {"up on the oldest page", KEY, "up", 0, 7},
      {"page down", KEY, "pagedown", 0, 14},
      {"page down to the end", KEY, "pagedown", 0, 19},
      {"down at the end", KEY, "down", 0, 19},
      {"up", KEY, "up", 0, 18},
      {"down", KEY, "down", 0, 19},
      {"back one", BUTTON, nullptr, 202, 18},
      {"forward one", BUTTON, nullptr, 203, 19},
      {"back a page", BUTTON, nullptr, 201, 12},
      {"forward a page", BUTTON, nullptr, 204, 19},
      {"to the oldest", BUTTON, nullptr, 200, 7},
      {"to the newest", BUTTON, nullptr, 205, 19},
      {"a wheel of two notches back", WHEEL, nullptr, -240, 17},
      {"121 forward is two lines", WHEEL, nullptr, 121, 19},
      {"one notch back", WHEEL, nullptr, -120, 18},
      {"any forward movement is a line", WHEEL, nullptr, 1, 19},
      {"far back stops at the oldest page", WHEEL, nullptr, -1000000, 7},
      {"far forward stops at the newest", WHEEL, nullptr, 2147483647, 19},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    const uint64_t sounds = g.SoundManager.GetSystemSoundPlays();
    if (s.kind == KEY) game.Key(s.key);
    if (s.kind == BUTTON) ClickAndRelease(game, kButtonX, kButtonY[s.value - 200]);
    if (s.kind == WHEEL) Wheel(game, s.value);
    game.Frames(1);
    EXPECT_EQ(g.BacklogTop, s.top);
    EXPECT_EQ(g.Screen.BacklogShownFirst, s.top) << "the page is drawn from the top row";
    EXPECT_EQ(IconRows(g), VoicedRowsFrom(s.top));
    // Each key and button sounds, moved or not; the wheel does not.
    EXPECT_EQ(g.SoundManager.GetSystemSoundPlays() - sounds, s.kind == WHEEL ? 0u : 1u);
    EXPECT_EQ(game.State(), &CGame::StateBacklog);
  }
}

TEST(BacklogGame, AClickOnAVoicedRowReplaysThatVoiceAndOtherRowsPlayNothing) {
  StoryGame game(Options());
  CGame& g = game.Game();
  host::HeadlessAudioDevice& card = host::GetHeadlessAudioDevice();
  constexpr size_t kWindow = 44100 * 2;  // two seconds
  constexpr size_t kCompared = 44100;     // the first half second of the voice, stereo
  // Page 13 as the story plays it, with its voice.
  ReadPages(game, 12);
  game.Frames(20);  // the last voice is long over
  card.KeepRendered(kWindow);
  game.NextPage();
  game.Frames(40);
  const std::vector<int16_t> first = FromFirstSound(card.Captured(), kCompared);
  ASSERT_EQ(first.size(), kCompared) << "the page's voice played";

  for (int i = 13; i < 20; ++i) game.NextPage();
  game.Frames(70);  // page 21's own voice plays out
  OpenBacklog(game);
  game.Frames(30);
  // Page 13 is on row 6 of the newest page; row 5 (page 14) has no voice.
  const int64_t audible = card.AudibleSamples();
  ClickAndRelease(game, kRowIconX, RowIconY(5));
  game.Frames(30);
  EXPECT_EQ(card.AudibleSamples(), audible) << "a page without a voice plays nothing";
  card.KeepRendered(kWindow);
  ClickAndRelease(game, kRowIconX, RowIconY(6));
  game.Frames(40);
  EXPECT_EQ(FromFirstSound(card.Captured(), kCompared), first) << "the same voice, sample for sample";
  EXPECT_EQ(game.State(), &CGame::StateBacklog);
  std::string prepared;
  g.SoundManager.GetVoiceName(prepared);
  EXPECT_EQ(prepared, "voice_002") << "the replay leaves the interrupted page's voice name";
}

TEST(BacklogGame, ClosingReturnsToTheSameWaitWithItsVoicePreparedAgain) {
  const struct {
    const char* what;
    bool rightButton;
    bool closeButton;
  } ways[] = {{"Space", false, false}, {"the right button", true, false}, {"the close button", false, true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    StoryGame game(Options());
    ReadPages(game, 20);
    CGame& g = game.Game();
    game.Frames(70);  // page 21's voice has played out
    const std::vector<uint32_t> before = game.Picture();
    const std::string text = g.MessageBuffers.text;
    bool enabled[6];
    const uint32_t items[6] = {MENU_SAVE, MENU_LOAD, MENU_SKIP, MENU_HIDE, MENU_TITLE, MENU_START_OVER};
    for (int i = 0; i < 6; ++i) enabled[i] = g.IsMenuItemEnabled(items[i]);
    OpenBacklog(game);
    ClickAndRelease(game, kRowIconX, RowIconY(1));  // page 18's voice meanwhile
    game.Frames(2);
    const uint64_t sounds = g.SoundManager.GetSystemSoundPlays();
    if (way.closeButton) {
      ClickAndRelease(game, kButtonX, kButtonY[6]);
    } else if (way.rightButton) {
      player::InputScript r;
      player::InputEvent down;
      down.frame = game.Run().FrameNumber();
      down.kind = player::InputKind::ButtonDown;
      down.button = 1;
      down.x = 300;
      down.y = 300;
      player::InputEvent up = down;
      up.frame += 1;
      up.kind = player::InputKind::ButtonUp;
      r.Add(down);
      r.Add(up);
      game.Run().Schedule(r);
      game.Frames(1);
    } else {
      game.Key("space");
    }
    EXPECT_EQ(g.SoundManager.GetSystemSoundName(sounds), "sys_003");
    ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 40));
    EXPECT_EQ(std::string(g.MessageBuffers.text), text);
    EXPECT_EQ(g.Backlog.size(), 20u) << "closing files nothing";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.IsMenuItemEnabled(items[i]), enabled[i]) << items[i];
    EXPECT_EQ(g.SkipState.skipMode, 0);
    EXPECT_TRUE(g.StateReturnStack.empty());
    // The page's voice is prepared again but not played, with its speaker.
    std::string voice, speaker;
    g.SoundManager.GetVoiceName(voice);
    g.SoundManager.GetSpeakerName(speaker);
    EXPECT_EQ(voice, "voice_002");
    EXPECT_EQ(host::SjisToUtf8(speaker), "サキ");
    game.Frames(10);
    EXPECT_FALSE(g.SoundManager.VoiceChannel().IsPlaying());
    // The same screen: only the click-wait icon has moved on.
    const std::vector<uint32_t> after = game.Picture();
    size_t differing = 0;
    for (size_t i = 0; i < after.size(); ++i) {
      const int32_t x = static_cast<int32_t>(i % 800), y = static_cast<int32_t>(i / 800);
      const bool icon = x >= 662 && x < 678 && y >= 581 && y < 597;
      if (!icon && after[i] != before[i]) ++differing;
    }
    EXPECT_EQ(differing, 0u);
    // The page filed next keeps its speaker, so that its replay gets the speaker's volume.
    game.NextPage();
    EXPECT_EQ(host::SjisToUtf8(g.Backlog.back().speakerName), "サキ");
    EXPECT_EQ(g.Backlog.back().voiceName, "voice_002");
  }
}

TEST(BacklogGame, OpenedWhileALineTypesTheLineGoesOnTypingAfterwards) {
  player::PlayerOptions options = Options();
  options.messageSpeed = 3;
  StoryGame game(options);
  ReadPages(game, 1);
  game.Click();  // page 2 filed, page 3 starts typing
  game.Frames(3);
  ASSERT_EQ(game.State(), &CGame::StateTypeNamedText);
  OpenBacklog(game);
  EXPECT_EQ(game.Game().BacklogTop, 1);
  EXPECT_TRUE(game.Game().Screen.BacklogIconIds[0] != kNoSpriteId) << "page 1, on row 0, has a voice";
  game.Key("space");
  ASSERT_TRUE(game.RunUntil(&CGame::StateTypeNamedText, 40));
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 400)) << "the line types to its end";
  EXPECT_EQ(host::SjisToUtf8(game.Game().ExpandedText), "おはようございます、ミナさん。スープの仕込み、もう始めてますよ");
}

// Each story's own animation: eight frames in, eight out; at the fourth frame the first
// story's panel covers the left half, the second's the top half behind its bright edge, the
// third's the whole screen at half opacity.
TEST(BacklogGame, EachStoryOpensAndClosesByItsOwnAnimation) {
  const struct {
    uint32_t startMode;
    uint32_t panel;
  } stories[] = {{0, 0xFF1A2C2Cu}, {1, 0xFF18203Au}, {2, 0xFF2E1C18u}};
  for (const auto& story : stories) {
    SCOPED_TRACE("story " + std::to_string(story.startMode));
    StoryGame game(Options(story.startMode));
    ReadPages(game, 3);
    game.Frames(2);
    const std::vector<uint32_t> before = game.Picture();
    auto old = [&](int32_t x, int32_t y) { return before[y * 800 + x]; };
    ClickAndRelease(game, kLogButtonX, kLogButtonY);  // this frame shows the first step
    int frames = 1;
    for (; frames < 4; ++frames) game.Frames(1);
    switch (story.startMode) {
      case 0:  // x = -700 + 100 * 3
        EXPECT_EQ(game.Pixel(399, 300), story.panel);
        EXPECT_EQ(game.Pixel(400, 300), old(400, 300));
        break;
      case 1:  // y = -525 + 75 * 3, the edge below it
        EXPECT_EQ(game.Pixel(400, 299), story.panel);
        EXPECT_EQ(game.Pixel(400, 300), 0xFFB8C8E8u);
        EXPECT_EQ(game.Pixel(400, 306), old(400, 306));
        break;
      default: {  // opacity 32 + 223 * 3 / 7, rounded: 128; each channel d + (s - d) * 128 / 256, floored
        auto blend = [](uint32_t s, uint32_t d) {
          uint32_t out = 0xFF000000u;
          for (int shift = 0; shift < 24; shift += 8) {
            const int32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
            out |= static_cast<uint32_t>(dc + ((sc - dc) * 128 >> 8)) << shift;
          }
          return out;
        };
        for (const auto& p : {std::pair<int32_t, int32_t>{100, 100}, {400, 500}}) {
          EXPECT_EQ(game.Pixel(p.first, p.second), blend(story.panel, old(p.first, p.second)));
        }
      }
    }
    while (game.State() == &CGame::StateBacklogOpenWait && frames < 40) {
      game.Frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, 9) << "eight steps, the page in the ninth frame";
    EXPECT_EQ(game.State(), &CGame::StateBacklog);
    EXPECT_EQ(game.Pixel(20, 300), story.panel) << "the story's backlog picture";
    game.Key("space");
    frames = 1;
    while (game.State() == &CGame::StateBacklogCloseWait && frames < 40) {
      game.Frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(game.State(), &CGame::StateMessageEndWait);
  }
}

TEST(BacklogGame, GoldenFramesOfAPageAndOfTheOpeningsMiddle) {
  StoryGame game(Options());
  ReadPages(game, 20);
  game.Frames(2);
  const std::vector<uint32_t> before = game.Picture();
  ClickAndRelease(game, kLogButtonX, kLogButtonY);
  game.Frames(3);  // the fourth step: the panel down to y = 300, its edge below
  testing_support::ExpectMatchesGolden("backlog-opening-middle.png", game.Run().Pixels(), 800, 600, true);
  EXPECT_EQ(game.Pixel(400, 100), 0xFF18203Au);
  EXPECT_EQ(game.Pixel(10, 299), 0xFF18203Au);
  EXPECT_EQ(game.Pixel(400, 303), 0xFFB8C8E8u);
  EXPECT_EQ(game.Pixel(400, 306), before[306 * 800 + 400]) << "the game below the edge";
  EXPECT_EQ(game.Pixel(100, 520), before[520 * 800 + 100]);

  ASSERT_TRUE(game.RunUntil(&CGame::StateBacklog, 20));
  game.Frames(1);
  testing_support::ExpectMatchesGolden("backlog-page.png", game.Run().Pixels(), 800, 600, true);
  EXPECT_EQ(game.Pixel(20, 300), 0xFF18203Au) << "the picture's ground beside the rows";
  // The text is drawn in the settings' colour, white: its fully covered pixels are white.
  auto whiteIn = [&game](int32_t left, int32_t top, int32_t right, int32_t bottom) {
    int n = 0;
    for (int32_t y = top; y < bottom; ++y) {
      for (int32_t x = left; x < right; ++x) n += game.Pixel(x, y) == 0xFFFFFFFFu;
    }
    return n;
  };
  for (int32_t k = 0; k < 8; ++k) {
    SCOPED_TRACE("row " + std::to_string(k));
    const int32_t top = 15 + 72 * k;
    EXPECT_GT(whiteIn(233, top, 597, top + 62), 0) << "every row has its text";
    // Pages 19, 15 and 12 are the narrator's: no name.
    const bool narrator = k == 0 || k == 4 || k == 7;
    EXPECT_EQ(whiteIn(133, top, 232, top + 62) > 0, !narrator);
    EXPECT_EQ(whiteIn(233, top + 62, 597, top + 72), 0) << "nothing between the rows";
  }
  // The voice icons stand at rows 1 and 6 only: their pixels differ from the other rows'.
  for (int32_t k = 0; k < 8; ++k) {
    const bool icon = k == 1 || k == 6;
    EXPECT_EQ(game.Pixel(kRowIconX, RowIconY(k)) != game.Pixel(kRowIconX, RowIconY(0)), icon) << "row " << k;
  }
}

// The backlog keeps every page: a very long one opens on the newest and reaches the oldest.
TEST(BacklogGame, AVeryLongBacklogOpensOnTheNewestAndReachesTheOldest) {
  StoryGame game(Options());
  ReadPages(game, 2);
  CGame& g = game.Game();
  constexpr size_t kPages = 100000;
  while (g.Backlog.size() < kPages) {
    BacklogRecord r;
    r.speaker = SJ("ミナ");
    r.text = "page " + std::to_string(g.Backlog.size());
    g.Backlog.push_back(r);
  }
  OpenBacklog(game);
  EXPECT_EQ(g.BacklogTop, static_cast<int32_t>(kPages - 1));
  ClickAndRelease(game, kButtonX, kButtonY[0]);
  game.Frames(1);
  EXPECT_EQ(g.BacklogTop, 7);
  game.Key("down");
  EXPECT_EQ(g.BacklogTop, 8);
  ClickAndRelease(game, kButtonX, kButtonY[5]);
  game.Frames(1);
  EXPECT_EQ(g.BacklogTop, static_cast<int32_t>(kPages - 1));
  EXPECT_EQ(g.Backlog.size(), kPages) << "nothing is dropped";
}

// Pages at the limits of the message buffers (a 1023-byte text, a 63-byte name, both ending
// in half a character) and a voice no archive holds: each row is drawn as its text cut
// where the box ends, at a character, and the replay plays nothing.
TEST(BacklogGame, PagesAtTheBufferLimitsAreCutAtACharacterAndAMissingVoicePlaysNothing) {
  StoryGame game(Options());
  ReadPages(game, 1);
  CGame& g = game.Game();
  std::string text;
  while (text.size() < 1022) text += SJ("あ");
  text += '\x82';  // a lead byte whose trail byte the buffer had no room for
  std::string name;
  while (name.size() < 62) name += SJ("ミ");
  name += '\x83';
  BacklogRecord full;
  full.speaker = name;
  full.text = text;
  full.voiceName = "voice_that_no_archive_holds";
  full.speakerName = name;
  g.Backlog.push_back(full);

  // What fits: the renderer's stop offsets in the boxes, with the backlog's font and spacing.
  CDibImage scratch;
  scratch.Create(nullptr, 800, 600);
  g.Screen.SelectFont(6);
  g.Screen.TextRenderer.SetLineSpacing(4);
  const auto bytes = [](const std::string& s) { return reinterpret_cast<const uint8_t*>(s.c_str()); };
  const int32_t textStop = g.Screen.TextRenderer.DrawTextWrapped(233, 15, 364, 62, bytes(text), &scratch);
  const int32_t nameStop = g.Screen.TextRenderer.DrawTextWrapped(133, 15, 99, 62, bytes(name), &scratch);
  g.Screen.TextRenderer.SetLineSpacing(10);
  ASSERT_GT(textStop, 0);
  ASSERT_LT(textStop, 1022);
  ASSERT_LT(nameStop, 62);
  EXPECT_EQ(textStop % 2, 0) << "the box ends between two characters";
  EXPECT_EQ(nameStop % 2, 0);
  BacklogRecord cut = full;
  cut.text = text.substr(0, static_cast<size_t>(textStop));
  cut.speaker = name.substr(0, static_cast<size_t>(nameStop));
  g.Backlog.push_back(cut);

  OpenBacklog(game);
  ASSERT_EQ(g.BacklogTop, 2);
  game.Frames(1);
  auto row = [&](int32_t k) {
    std::vector<uint32_t> out;
    for (int32_t y = 15 + 72 * k; y < 77 + 72 * k; ++y) {
      for (int32_t x = 133; x < 597; ++x) out.push_back(g.Screen.BacklogImage.GetBits()[y * 800 + x]);
    }
    return out;
  };
  EXPECT_EQ(row(1), row(0)) << "the full page draws exactly its part that fits";
  EXPECT_TRUE(g.Screen.BacklogIconIds[1] != kNoSpriteId) << "the page names a voice";
  host::HeadlessAudioDevice& card = host::GetHeadlessAudioDevice();
  game.Frames(40);
  const int64_t audible = card.AudibleSamples();
  ClickAndRelease(game, kRowIconX, RowIconY(1));
  game.Frames(20);
  EXPECT_EQ(card.AudibleSamples(), audible);
  EXPECT_EQ(game.State(), &CGame::StateBacklog);
  game.Key("space");
  EXPECT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 40));
}

}  // namespace
