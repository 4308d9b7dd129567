/*
 * Drives the settings dialog as a player would and checks which edits reach the game's settings,
 * the screen, the sound channels and the system mixer. The fixture starts a game and opens the
 * dialog on a given tab with a queued script, and the results are compared after it returns. Edits
 * are held while the dialog is open and stored by OK, whose code is 1; Cancel, 2, drops them.
 * Volumes are the exception: they act at once, so Cancel has to put the old levels back.
 */
#include <string>
#include <vector>

#include "host/Text.h"
#include "program/EntryPoint.h"
#include "tests/dialogs/SettingsFixture.h"

namespace {

using dialogs_test::SettingsFixture;
using host::MixerLine;
using SettingsDialog = SettingsFixture;

// The controls hold Shift-JIS text, while the literals here are UTF-8.
std::vector<std::string> Utf8(const std::vector<std::string>& sjis) {
  std::vector<std::string> out;
  for (const std::string& s : sjis) out.push_back(host::SjisToUtf8(s));
  return out;
}

TEST_F(SettingsDialog, OpensFromTheMenuWithFiveTabsOrSixWithTheAdditionalData) {
  const std::vector<std::string> five = {"基本", "基本２", "音量", "音声設定", "ジョイスティック"};
  // Persistent flag 30 decides about the sixth tab. It is read when the dialog opens, so each
  // round opens the dialog anew.
  for (int32_t flag : {0, 1}) {
    game.Settings.PersistentFlags[30] = flag;
    std::vector<std::string> tabs;
    uint16_t page = 0;
    uint32_t focus = 0;
    // The script only collects, and the values are compared after the dialog has ended with
    // Escape, whose end code is 2, the same as Cancel.
    backend.dialogScripts.push_back([&](host::Dialog& d) {
      tabs = Utf8(d.Item(1010)->items);
      page = PageOf(d).TemplateId();
      focus = d.Focus();
      d.UserKey(host::VK_ESCAPE, true);
    });
    started.window->Send(host::WM_COMMAND, CMD_SETTINGS);
    // The list of dialogs is not cleared between the rounds, so there is one after flag 0 and two
    // after flag 1.
    ASSERT_EQ(backend.dialogs.size(), static_cast<size_t>(flag + 1));
    EXPECT_EQ(backend.dialogs.back().templateId, 117);
    EXPECT_EQ(host::SjisToUtf8(backend.dialogs.back().caption), "設定");
    EXPECT_EQ(backend.dialogs.back().endCode, 2);
    std::vector<std::string> expected = five;
    if (flag) expected.push_back("追加データ");
    EXPECT_EQ(tabs, expected);
    EXPECT_EQ(page, 120);  // the menu opens the first page
    EXPECT_EQ(focus, 1u);  // on OK
  }
}

TEST_F(SettingsDialog, EachTabMakesItsPageAndATabNotShownOpensTheFirst) {
  game.Settings.PersistentFlags[30] = 1;
  // In the order of the tabs, which is not the order of the template numbers.
  const uint16_t templates[] = {120, 123, 121, 134, 125, 141};
  std::vector<uint16_t> shown;
  Run(0, [&](host::Dialog& d) {
    for (int32_t tab = 0; tab < 6; ++tab) shown.push_back(SelectTab(d, tab).TemplateId());
    d.UserClick(2);
  });
  EXPECT_EQ(shown, std::vector<uint16_t>(std::begin(templates), std::end(templates)));
  // With the flag off there are five tabs, 0 to 4, so asking for tab 5 must open the first page
  // and also put the stored start tab back to 0.
  game.Settings.PersistentFlags[30] = 0;
  uint16_t page = 0;
  int32_t selected = -1;
  Run(5, [&](host::Dialog& d) {
    page = PageOf(d).TemplateId();
    selected = d.GetSelection(1010);
    d.UserClick(2);
  });
  EXPECT_EQ(page, 120);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(game.SettingsDialog.StartTab(), 0u);
}

TEST_F(SettingsDialog, EditsSurviveTabChangesAndCancelDropsThemAll) {
  // Cancel comes first, so that the OK round still begins with the unchanged settings.
  for (int32_t button : {2, 1}) {
    const SettingsBlock before = game.Settings;
    int32_t speedShownAgain = -1;
    Run(0, [&](host::Dialog& d) {
      PageOf(d).UserSlide(1017, 1);
      SelectTab(d, 2).UserSlide(1022, 10);
      // Coming back to the first tab makes its page again, so the 1 must come from the edits kept
      // by the dialog and not from the old slider.
      speedShownAgain = SelectTab(d, 0).GetPosition(1017);
      d.UserClick(static_cast<uint32_t>(button));
    });
    EXPECT_EQ(speedShownAgain, 1);
    if (button == 2) {
      EXPECT_EQ(game.Settings.text.messageSpeed, before.text.messageSpeed);
      EXPECT_EQ(game.Settings.sound.bgmVolume, before.sound.bgmVolume);
    } else {
      EXPECT_EQ(game.Settings.text.messageSpeed, 1);
      // The slider runs a hundred above the stored volume: 10 - 100 = -90.
      EXPECT_EQ(game.Settings.sound.bgmVolume, -90);
    }
  }
}

TEST_F(SettingsDialog, OkAppliesTheTextSettingsToTheScreen) {
  Run(1, [](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    page.UserSlide(1017, 255);
    page.UserSlide(1018, 0);
    page.UserSlide(1019, 128);
    d.UserKey(host::VK_RETURN, true);
  });
  // The three sliders give red, green and blue, with red in the lowest byte: 255, 0 and 128 make
  // 0x8000FF.
  EXPECT_EQ(game.Settings.option.textColour, 0x8000FFu);
  EXPECT_EQ(game.Screen.TextColor, 0x8000FFu);
}

TEST_F(SettingsDialog, SlidersMoveTheMixerAndTheGameLiveAndCancelPutsThemBack) {
  const int32_t bgmBefore = game.SoundManager.BgmChannel().GetVolume();
  const int32_t seBefore = game.SoundManager.SeChannel().GetVolume();
  for (int32_t button : {2, 1}) {
    // Each round starts from the same mixer levels, 49152, so the second does not depend on what
    // the first put back.
    mixer.Reset();
    uint32_t masterWhileOpen = 0, waveWhileOpen = 0;
    int32_t bgmWhileOpen = 0, systemWhileOpen = 0;
    Run(2, [&](host::Dialog& d) {
      host::Dialog& page = PageOf(d);
      EXPECT_EQ(page.GetPosition(1017), 49152);
      EXPECT_FALSE(page.Item(1019)->enabled) << "the CD line cannot be moved";
      page.UserSlide(1017, 1000);
      page.UserSlide(1018, 2000);
      page.UserSlide(1022, 40);
      page.UserSlide(1021, 10);
      // Read before the button is clicked, because the levels afterwards cannot show whether the
      // sliders acted at once.
      masterWhileOpen = mixer.LineOf(MixerLine::Master).value;
      waveWhileOpen = mixer.LineOf(MixerLine::Wave).value;
      bgmWhileOpen = game.SoundManager.BgmChannel().GetVolume();
      systemWhileOpen = game.SoundManager.SystemChannel().GetVolume();
      d.UserClick(static_cast<uint32_t>(button));
    });
    EXPECT_EQ(masterWhileOpen, 1000u);
    EXPECT_EQ(waveWhileOpen, 2000u);
    // A slider at 40 means -60, and the channel takes fifty times that, -3000. The effect slider
    // at 10 gives -4500 in the same way.
    EXPECT_EQ(bgmWhileOpen, -60 * 50);
    EXPECT_EQ(systemWhileOpen, -90 * 50);
    // The CD line is written only with the level it had.
    EXPECT_EQ(mixer.LineOf(MixerLine::Cd).value, 49152u);
    if (button == 2) {
      EXPECT_EQ(mixer.LineOf(MixerLine::Master).value, 49152u);
      EXPECT_EQ(mixer.LineOf(MixerLine::Wave).value, 49152u);
      EXPECT_EQ(game.SoundManager.BgmChannel().GetVolume(), bgmBefore);
      EXPECT_EQ(game.SoundManager.SeChannel().GetVolume(), seBefore);
      // The system channel follows the effect slider, so it goes back to the effect channel's old
      // level.
      EXPECT_EQ(game.SoundManager.SystemChannel().GetVolume(), seBefore);
    } else {
      EXPECT_EQ(mixer.LineOf(MixerLine::Master).value, 1000u);
      EXPECT_EQ(mixer.LineOf(MixerLine::Wave).value, 2000u);
      EXPECT_EQ(game.Settings.sound.bgmVolume, -60);
      EXPECT_EQ(game.SoundManager.BgmChannel().GetVolume(), -60 * 50);
      EXPECT_EQ(game.SoundManager.SeChannel().GetVolume(), -90 * 50);
    }
  }
}

TEST_F(SettingsDialog, ALineThatCouldNotBeReadIsNeverWrittenAndAMixerThatGoesFailsQuietly) {
  // The line is missing when the dialog opens, so there is no old level to put back. Writing one
  // on Cancel would overwrite the 5000 it brings along.
  mixer.LineOf(MixerLine::Wave).present = false;
  Run(2, [&](host::Dialog& d) {
    // The card's wave line appears while the dialog is open: it keeps its own level.
    mixer.LineOf(MixerLine::Wave).present = true;
    mixer.LineOf(MixerLine::Wave).value = 5000;
    PageOf(d).UserSlide(1017, 3000);
    d.UserClick(2);
  });
  // Looks through all the writes and not just the final level, since a line written and then
  // restored would end with the right value too.
  for (const host::HeadlessSystemMixer::Write& w : mixer.writes) EXPECT_NE(w.line, MixerLine::Wave);
  EXPECT_EQ(mixer.LineOf(MixerLine::Wave).value, 5000u);
  EXPECT_EQ(mixer.LineOf(MixerLine::Master).value, 49152u);

  mixer.Reset();
  // Neither the sliders nor the restoring on Cancel can reach the mixer now. The dialog must still
  // close normally with 2, and no write may be recorded.
  EXPECT_EQ(Run(2, [&](host::Dialog& d) {
              mixer.SetDevicePresent(false);  // unplugged while the page is open
              PageOf(d).UserSlide(1017, 3000);
              PageOf(d).UserSlide(1022, 30);
              d.UserClick(2);
            }),
            2);
  EXPECT_TRUE(mixer.writes.empty());
}

}  // namespace
