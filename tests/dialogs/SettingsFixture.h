#pragma once
// A started game in a fresh folder with the sample voice and effect, and the settings
// dialog run from it on the headless backend by a script.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/Game.h"
#include "host/Dialog.h"
#include "host/Files.h"
#include "host/SystemMixer.h"
#include "tests/game/SettingsTestGame.h"
#include "tools/soundgen/SoundGen.h"
#include "tools/soundpack/SoundPack.h"

namespace dialogs_test {

class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    host::CreateFolder("SoundData");
    std::string error;
    soundgen::Pcm tone;
    tone.rate = 22050;
    tone.channels = 1;
    tone.samples.assign(22050, 4000);  // a second: still playing when a test looks
    ASSERT_TRUE(soundpack::WriteArchive("SoundData/voice_b.vbd", {{"voice_sample", soundgen::MakeWav(tone)}}, &error))
        << error;
    ASSERT_TRUE(soundpack::WriteArchive("SoundData/SE_b.vbd", {{"se_091", soundgen::MakeWav(tone)}}, &error)) << error;
    BeforeStart();
    started.Start();
    ASSERT_NE(started.window, nullptr);
    mixer.Reset();
    backend.dialogs.clear();
  }
  // What a test changes before the game starts (a pad to attach, say).
  virtual void BeforeStart() {}

  // Runs the settings dialog on the tab given; the script drives it. The end code.
  intptr_t Run(uint32_t tab, const std::function<void(host::Dialog&)>& script) {
    backend.dialogScripts.push_back(script);
    game.OpenSettingsDialog(started.window, tab);
    return backend.dialogs.empty() ? 0 : backend.dialogs.back().endCode;
  }
  // The page shown in the dialog.
  static host::Dialog& PageOf(host::Dialog& dialog) {
    EXPECT_EQ(dialog.Children().size(), 1u);
    return *dialog.Children().front();
  }
  // Another tab, as the player picks it.
  static host::Dialog& SelectTab(host::Dialog& dialog, int32_t tab) {
    dialog.UserSelectTab(1010, tab);
    return PageOf(dialog);
  }

  settings_test::StartedGame started;
  CGame& game = started.game;
  host::HeadlessBackend& backend = started.hostEnv.backend;
  host::HeadlessSystemMixer& mixer = host::GetHeadlessSystemMixer();
};

}  // namespace dialogs_test
