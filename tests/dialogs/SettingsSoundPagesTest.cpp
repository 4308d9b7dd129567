/*
 * Covers the sound page (tab 2), the voice page (tab 3) and the costume page (tab 5). The tests
 * act on the open dialog through Run and compare with the sound manager, the cast's tables and the
 * stored settings. Playback is moved on by hand with the headless audio device's Advance, and
 * SelectTab closes a page while the dialog stays open. On the voice page the ids of a row's check
 * and trackbar follow from the row number.
 */
#include <string>

#include "dialogs/SettingsPageVoice.h"
#include "host/Text.h"
#include "host/Audio.h"
#include "resources/Cast.h"
#include "tests/dialogs/SettingsFixture.h"

namespace {

using dialogs_test::SettingsFixture;
using SoundPages = SettingsFixture;

constexpr uint32_t kVoiceOff = 1014;
// Row 0 is check 1015 and trackbar 1092; row 14, the other speakers, is 1029 and 1106.
uint32_t CheckOfRow(int row) { return 1015 + static_cast<uint32_t>(row); }
uint32_t TrackbarOfRow(int row) { return 1092 + static_cast<uint32_t>(row); }

TEST_F(SoundPages, TheSampleVoicePlaysUnderTheStartModesSpeakerAndStopsWithThePage) {
  // Modes 1 and 2 have samples of their own; 0 and 7 both fall to entry 0 of the sample table.
  for (uint32_t mode : {0u, 1u, 2u, 7u}) {
    SCOPED_TRACE(mode);
    game.StartMode = mode;
    // Another speaker is set first, so that the click has one to replace.
    game.SoundManager.SetSpeaker(SJ("語り手"));
    int32_t group = -1;
    bool playing = false, playingAfter = true;
    std::string prepared = "unchanged";
    Run(2, [&](host::Dialog& d) {
      PageOf(d).UserClick(1011);
      group = game.SoundManager.GetSpeakerGroup();
      host::GetHeadlessAudioDevice().Advance(100);
      playing = game.SoundManager.VoiceChannel().IsPlaying();
      SelectTab(d, 0);  // leaving the page stops it
      host::GetHeadlessAudioDevice().Advance(200);
      playingAfter = game.SoundManager.VoiceChannel().IsPlaying();
      game.SoundManager.GetSpeakerName(prepared);
      d.UserClick(2);
    });
    const cast::SampleVoice& sample = cast::SampleVoiceTable()[mode == 1 || mode == 2 ? mode : 0];
    EXPECT_EQ(group, FindSpeakerGroup(DefaultSpeakerVoiceTable(), sample.speaker));
    EXPECT_TRUE(playing);
    EXPECT_FALSE(playingAfter);
    EXPECT_TRUE(prepared.empty()) << "the page's close forgets the prepared speaker";
  }
  Run(2, [](host::Dialog& d) {
    PageOf(d).UserClick(1027);
    d.UserClick(2);
  });
  EXPECT_EQ(game.SoundManager.GetSEName(), "se_091");
}

TEST_F(SoundPages, VoicesOffGreysTheRowsKeepingTheirChecksAndBackOnRechecksTheStoredOnes) {
  game.Settings.voice.speakerOn[1] = 0;
  Run(3, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    page.UserClick(CheckOfRow(0));  // row 0 off, not yet stored
    page.UserClick(kVoiceOff);
    for (int row : {0, 1, 2, 14}) {
      EXPECT_FALSE(page.Item(CheckOfRow(row))->enabled) << row;
      EXPECT_FALSE(page.Item(TrackbarOfRow(row))->enabled) << row;
    }
    EXPECT_EQ(page.GetCheck(CheckOfRow(0)), host::BST_UNCHECKED);
    EXPECT_EQ(page.GetCheck(CheckOfRow(2)), host::BST_CHECKED);
    // The second click turns the voices back on. Row 0 was unchecked on the page but is stored as
    // on, so its check returns; row 1 is stored as off and stays unchecked.
    page.UserClick(kVoiceOff);
    for (int row : {0, 1, 2, 14}) EXPECT_TRUE(page.Item(CheckOfRow(row))->enabled) << row;
    // Rows are checked again from what is stored; none is unchecked.
    EXPECT_EQ(page.GetCheck(CheckOfRow(0)), host::BST_CHECKED);
    EXPECT_EQ(page.GetCheck(CheckOfRow(1)), host::BST_UNCHECKED);
    // Rows with no speaker stay greyed.
    for (int row : {3, 8, 13, 15, 23}) EXPECT_FALSE(page.Item(CheckOfRow(row))->enabled) << row;
    d.UserClick(2);
  });
}

TEST_F(SoundPages, TheRowsAreTheCastsSpeakersAndTheOthers) {
  std::string labels[kVoiceRows];
  Run(3, [&](host::Dialog& d) {
    for (int r = 0; r < kVoiceRows; ++r) labels[r] = host::SjisToUtf8(PageOf(d).Item(CheckOfRow(r))->text);
    d.UserClick(2);
  });
  EXPECT_EQ(labels[0], cast::kHeroineMina);
  EXPECT_EQ(labels[1], cast::kHeroineSaki);
  EXPECT_EQ(labels[2], cast::kNarrator);
  EXPECT_EQ(labels[3], "");
  EXPECT_EQ(labels[14], "その他");
}

TEST_F(SoundPages, ASpeakerTableWithGroupsOutsideTheSettingsEditsNothingForThem) {
  // Record 1's group is past the 64 entries, record 2 repeats record 0's group.
  const SpeakerVoiceTable table = {{0, {"A"}}, {400, {"B"}}, {0, {"C"}}, {-3, {"D"}}, {4, {}}, {5, {}},
                                   {6, {}},    {7, {}},      {8, {}}};
  game.SettingsDialog.VoicePage().SetSpeakerTable(&table);
  const SettingsBlock before = game.Settings;
  bool enabled[4] = {};
  Run(3, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    for (int r = 0; r < 4; ++r) {
      enabled[r] = page.Item(CheckOfRow(r))->enabled;
      page.UserClick(CheckOfRow(r));
      // Each row slides to its own value, 10 to 13. Rows 0 and 2 share group 0, so the 10 expected
      // there shows that row 2 wrote nothing over it.
      page.UserSlide(TrackbarOfRow(r), 10 + r);
    }
    d.UserClick(1);
  });
  // The page was given the address of a local table, so that is taken back before the table goes
  // out of scope.
  game.SettingsDialog.VoicePage().SetSpeakerTable(nullptr);
  EXPECT_TRUE(enabled[0]);
  EXPECT_FALSE(enabled[1]);
  EXPECT_FALSE(enabled[2]);
  EXPECT_FALSE(enabled[3]);
  EXPECT_EQ(game.Settings.voice.speakerOn[0], 0);
  EXPECT_EQ(game.Settings.voice.speakerVolume[0], 10);
  for (int g = 1; g < kSpeakerGroupCount; ++g) {
    EXPECT_EQ(game.Settings.voice.speakerOn[g], before.voice.speakerOn[g]) << g;
    EXPECT_EQ(game.Settings.voice.speakerVolume[g], before.voice.speakerVolume[g]) << g;
  }
}

TEST_F(SoundPages, TheCostumeChoiceShowsTheStoredFlag) {
  game.Settings.PersistentFlags[30] = 1;
  for (int32_t flag : {0, 1}) {
    game.Settings.PersistentFlags[31] = flag;
    uint32_t checked = 0;
    Run(5, [&](host::Dialog& d) {
      // With neither button checked the result is 0, which fails for both flag values.
      checked = PageOf(d).GetCheck(1047) == host::BST_CHECKED ? 1047 : PageOf(d).GetCheck(1046) ? 1046 : 0;
      // Choosing 1046 and OK must leave 0 from either start, so the pass with flag 1 shows the
      // flag being cleared.
      PageOf(d).UserClick(1046);
      d.UserClick(1);
    });
    EXPECT_EQ(checked, flag ? 1047u : 1046u);
    EXPECT_EQ(game.Settings.PersistentFlags[31], 0);
  }
}

}  // namespace
