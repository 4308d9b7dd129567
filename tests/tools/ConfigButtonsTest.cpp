// The config screen's eight buttons and its cancel on the headless player: the settings
// dialog's pages, the save and load buttons under their menu items, back to the game and
// to the title, start over and the end of the program with their questions; the title's
// page without its two buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Backend.h"
#include "host/Dialog.h"
#include "host/Messages.h"
#include "host/SystemMixer.h"
#include "host/Text.h"
#include "tests/tools/ConfigGame.h"
#include "tests/tools/ConfigStacks.h"

namespace {

using config_game::ConfigGame;
using config_game::Stacks;
using Sounds = std::vector<std::string>;

constexpr uint32_t kSpaceScan = 57;
constexpr uint16_t kFirstPageTemplate = 120;
constexpr uint16_t kPadPageTemplate = 125;

host::HeadlessBackend& Backend() { return host::GetHeadlessBackend(); }

// The page the settings dialog opened on, closed again by its cancel button; 0 when none opened.
uint16_t DialogPageOf(ConfigGame& game, uint32_t button) {
  uint16_t page = 0;
  Backend().dialogScripts.push_back([&page](host::Dialog& d) {
    page = d.Children().empty() ? 0 : d.Children().front()->TemplateId();
    d.UserClick(2);
  });
  game.ClickOn(button);
  if (!Backend().dialogScripts.empty()) Backend().dialogScripts.clear();
  return page;
}

bool HasHit(CGame& game, uint32_t id) {
  for (const HitArea& a : game.InputState.GetHitAreas()) {
    if (a.id == id) return true;
  }
  return false;
}

TEST(ConfigButtons, ThePadButtonOpensThePadPageOnlyWithAPad) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.OpenInGame());
  uint64_t mark = game.SystemSoundMark();
  EXPECT_EQ(DialogPageOf(game, HIT_CONFIG_PAD), 0) << "no pad: no dialog";
  EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{}) << "and no sound";
  game.AttachPad();
  mark = game.SystemSoundMark();
  EXPECT_EQ(DialogPageOf(game, HIT_CONFIG_PAD), kPadPageTemplate);
  EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{"sys_002"});
  EXPECT_EQ(game.State(), &CGame::StateConfigInGame);
}

// The dialog's changes show on the page as soon as it closes.
TEST(ConfigButtons, TheDetailedButtonOpensTheFirstPageAndThePageShowsItsChanges) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.OpenInGame());
  ASSERT_NE(game.Screen().Config.ConfigMarkSprites[12], kNoSpriteId) << "message speed 0: no wait";
  uint16_t page = 0;
  Backend().dialogScripts.push_back([&page](host::Dialog& d) {
    host::Dialog& first = *d.Children().front();
    page = first.TemplateId();
    first.UserSlide(1017, 1);  // message speed
    d.UserClick(1);            // OK
  });
  const uint64_t mark = game.SystemSoundMark();
  game.ClickOn(HIT_CONFIG_DETAILED);
  EXPECT_EQ(page, kFirstPageTemplate);
  EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{"sys_002"});
  EXPECT_EQ(game.Settings().text.messageSpeed, 1);
  game.Step();
  const ConfigScreenState& c = game.Screen().Config;
  EXPECT_EQ(c.ConfigMarkSprites[12], kNoSpriteId);
  EXPECT_NE(c.ConfigMarkSprites[11], kNoSpriteId) << "the mark moved to 高速";
  EXPECT_EQ(game.State(), &CGame::StateConfigInGame);
}

// The save and load buttons sound only while their menu items may be used.
TEST(ConfigButtons, SaveAndLoadFollowTheirMenuItems) {
  for (bool allowed : {true, false}) {
    // An allowed button leaves the page for its screen: each one gets a page of its own.
    for (uint32_t button : {HIT_CONFIG_SAVE, HIT_CONFIG_LOAD}) {
      ConfigGame game;
      ASSERT_TRUE(game.Started()) << game.Error();
      game.Game().MenuMasks.save = allowed ? 1 : 0;
      game.Game().MenuMasks.load = allowed ? 1 : 0;
      ASSERT_TRUE(game.OpenInGame());
      EXPECT_EQ(game.Game().IsMenuItemEnabled(MENU_SAVE), allowed);
      EXPECT_EQ(game.Game().IsMenuItemEnabled(MENU_LOAD), allowed);
      const uint64_t mark = game.SystemSoundMark();
      game.ClickOn(button);
      EXPECT_EQ(game.SystemSoundsSince(mark), allowed ? Sounds{"sys_002"} : Sounds{}) << button;
      EXPECT_EQ(game.State() == &CGame::StateConfigInGame, !allowed) << button;
    }
  }
}

TEST(ConfigButtons, BackToTheGameByItsButtonOrACancelOfAnyHand) {
  enum Way { kButton, kRightClick, kSpace, kPadCancel };
  for (Way way : {kButton, kRightClick, kSpace, kPadCancel}) {
    ConfigGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    if (way == kPadCancel) game.AttachPad();
    ASSERT_TRUE(game.AtClickWait());
    const Stacks before = Stacks::Of(game.Game());
    ASSERT_TRUE(game.OpenInGame());
    const uint64_t mark = game.SystemSoundMark();
    switch (way) {
      case kButton:
        game.ClickOn(HIT_CONFIG_GAME);
        break;
      case kRightClick:
        game.Click(400, 300, 1);
        break;
      case kSpace:
        game.Key(kSpaceScan);
        break;
      case kPadCancel:
        game.PadButton(1);
        break;
    }
    EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{"sys_003"}) << way;
    EXPECT_EQ(game.State(), &CGame::StateConfigInGameExit) << way;
    ASSERT_TRUE(game.Until(&CGame::StateMessageEndWait, 20)) << "the fade back takes 15 frames";
    config_game::ExpectSameStacks(before, Stacks::Of(game.Game()), "way " + std::to_string(way));
    config_game::ExpectConfigReleased(game.Screen(), "way " + std::to_string(way));
  }
}

// Back to the title: the page and what its opener kept go; once the fade to white has
// brought the title, the stacks are as the game had them.
TEST(ConfigButtons, BackToTheTitleLeavesTheStacksAsFound) {
  for (bool inGame : {true, false}) {
    ConfigGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.AtClickWait());
    const Stacks before = Stacks::Of(game.Game());
    ASSERT_TRUE(inGame ? game.OpenInGame() : game.OpenFromTitle());
    const uint64_t mark = game.SystemSoundMark();
    game.ClickOn(HIT_CONFIG_TITLE);
    EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{inGame ? "sys_002" : "sys_003"});
    EXPECT_NE(game.State(), &CGame::StateConfigInGame);
    EXPECT_NE(game.State(), &CGame::StateConfigFromTitle);
    config_game::ExpectConfigReleased(game.Screen(), inGame ? "in game" : "title");
    // The return to the title fades to white first; the title's state follows the fade.
    EXPECT_EQ(game.State(), &CGame::StateTransition);
    ASSERT_TRUE(game.Until(&CGame::StateTitleMenu, 60)) << (inGame ? "in game" : "title");
    const Stacks after = Stacks::Of(game.Game());
    EXPECT_TRUE(after.states == before.states);
    EXPECT_EQ(after.menuStates, before.menuStates);
    EXPECT_EQ(after.savedHitSets, before.savedHitSets);
  }
}

TEST(ConfigButtons, StartOverAsksAndANoKeepsThePage) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Game().EnableStartOverMenu(true);
  game.Settings().text.confirmStartOver = 1;
  ASSERT_TRUE(game.OpenInGame());
  const size_t boxes = Backend().boxes.size();
  game.Answer(host::IDNO);
  game.ClickOn(HIT_CONFIG_START_OVER);
  ASSERT_EQ(Backend().boxes.size(), boxes + 1);
  EXPECT_EQ(host::SjisToUtf8(Backend().boxes.back().text), "最初から始めますか？");
  EXPECT_EQ(game.State(), &CGame::StateConfigInGame);
  game.Answer(host::IDYES);
  game.ClickOn(HIT_CONFIG_START_OVER);
  EXPECT_EQ(game.State(), &CGame::StateTransition) << "the new game's fade from black";
  EXPECT_TRUE(game.Game().MenuStateStack.empty()) << "nothing kept for a way back";
  EXPECT_EQ(game.Game().InputState.GetSavedSetCount(), 0u);
  config_game::ExpectConfigReleased(game.Screen(), "start over");
  ASSERT_TRUE(game.Until(&CGame::StateMessageEndWait, 60)) << "the story again from its first page";
}

// The title's page sounds its start-over button even while the item is greyed.
TEST(ConfigButtons, StartOverFromTheTitlePageSoundsAlways) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Game().MenuMasks.startOver = 0;
  ASSERT_TRUE(game.OpenFromTitle());
  EXPECT_FALSE(game.Game().IsMenuItemEnabled(MENU_START_OVER));
  const uint64_t mark = game.SystemSoundMark();
  game.ClickOn(HIT_CONFIG_START_OVER);
  EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{"sys_002"});
  EXPECT_EQ(game.State(), &CGame::StateConfigFromTitle);
}

TEST(ConfigButtons, EndAsksTheWindowToCloseAfterTheFrame) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Settings().text.confirmClose = 1;
  ASSERT_TRUE(game.OpenInGame());
  const size_t boxes = Backend().boxes.size();
  game.Answer(host::IDNO);
  game.ClickOn(HIT_CONFIG_END);
  game.Step();
  ASSERT_EQ(Backend().boxes.size(), boxes + 1);
  EXPECT_EQ(host::SjisToUtf8(Backend().boxes.back().text), "終了しますか？");
  EXPECT_TRUE(game.Run().Running());
  EXPECT_EQ(game.State(), &CGame::StateConfigInGame);
  game.Answer(host::IDYES);
  game.ClickOn(HIT_CONFIG_END);
  game.Step();
  EXPECT_FALSE(game.Run().Running());
}

TEST(ConfigTitle, TheTitlesPageHasNoSaveAndNoWayBackToTheGame) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.OpenFromTitle());
  CGame& g = game.Game();
  for (uint32_t id = HIT_CONFIG_FIRST; id <= HIT_CONFIG_LAST; ++id) {
    EXPECT_EQ(HasHit(g, id), id != HIT_CONFIG_SAVE && id != HIT_CONFIG_GAME) << id;
  }
  EXPECT_FALSE(g.IsMenuItemEnabled(MENU_SAVE));
  EXPECT_FALSE(g.IsMenuItemEnabled(MENU_SKIP));
  EXPECT_FALSE(g.IsMenuItemEnabled(MENU_HIDE));
  EXPECT_TRUE(g.IsMenuItemEnabled(MENU_START_OVER));
  const CImagePart& cover = game.Screen().Config.ConfigButtonParts[kConfigUnavailableCover];
  bool covered = false;
  for (const SpriteRec& s : game.Screen().OverlayScene.GetSprites()) {
    covered = covered || (s.image == &cover.Image && s.layer == Z_CONFIG_HOVER);
  }
  EXPECT_TRUE(covered) << "選択不可 over the two buttons";
  const uint64_t mark = game.SystemSoundMark();
  game.ClickOn(HIT_CONFIG_SAVE);
  game.ClickOn(HIT_CONFIG_GAME);
  EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{});
  EXPECT_EQ(game.State(), &CGame::StateConfigFromTitle);
  // A cancel goes to the title.
  game.Click(400, 300, 1);
  EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{"sys_003"});
  EXPECT_NE(game.State(), &CGame::StateConfigFromTitle);
  config_game::ExpectConfigReleased(game.Screen(), "title cancel");
}

// A save or load screen opened on the page comes back to it: the reopen takes off what
// that screen's opener pushed and the page takes input again.
TEST(ConfigReopen, BackFromASaveOrLoadScreenThePageTakesInputAgain) {
  for (bool inGame : {true, false}) {
    ConfigGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(inGame ? game.OpenInGame() : game.OpenFromTitle());
    CGame& g = game.Game();
    const Stacks onPage = Stacks::Of(g);
    // What a save or load screen's opener does, and its rebuild of the page before its fade.
    g.InputState.PushHitAreas();
    g.PushMenuState();
    g.EnableLoadMenu(false);
    g.InputState.AddHitRect(2110, 0, 0, 10, 10);
    g.Screen.RebuildConfigScreen(game.Run().Window(), &g.InputState, &g.Settings, g.StartMode, inGame);
    while (!g.Screen.SystemCrossFadeStep(game.Run().Window(), 0)) {
    }
    g.CurrentState = inGame ? &CGame::StateReopenConfigInGame : &CGame::StateReopenConfigFromTitle;
    game.Step();
    EXPECT_EQ(game.State(), inGame ? &CGame::StateConfigInGame : &CGame::StateConfigFromTitle);
    config_game::ExpectSameStacks(onPage, Stacks::Of(g), inGame ? "in game" : "title");
    game.ClickOn(HIT_CONFIG_SKIP_ALL);
    EXPECT_EQ(g.Settings.option.skipUnread, 1);
  }
}

// The page's save and load buttons open their screens over it; a cancel there fades the
// page back in, taking input again with every stack as it was on the page.
TEST(ConfigReopen, TheSaveAndLoadScreensOfThePageCancelBackToIt) {
  const struct {
    bool inGame;
    uint32_t button;
    StateHandler screen, exit, page;
  } cases[] = {
      {true, HIT_CONFIG_SAVE, &CGame::StateSaveFromConfigScreen, &CGame::StateSaveLoadExitToConfig,
       &CGame::StateConfigInGame},
      {true, HIT_CONFIG_LOAD, &CGame::StateLoadFromConfigScreen, &CGame::StateSaveLoadExitToConfig,
       &CGame::StateConfigInGame},
      {false, HIT_CONFIG_LOAD, &CGame::StateLoadFromTitleConfigScreen, &CGame::StateLoadFromTitleConfigClose,
       &CGame::StateConfigFromTitle},
  };
  for (const auto& c : cases) {
    const std::string when = std::string(c.inGame ? "in game " : "title ") + std::to_string(c.button);
    ConfigGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(c.inGame ? game.OpenInGame() : game.OpenFromTitle());
    CGame& g = game.Game();
    const Stacks onPage = Stacks::Of(g);
    game.ClickOn(c.button);
    ASSERT_TRUE(game.Until(c.screen, 40)) << when;
    EXPECT_FALSE(g.IsMenuItemEnabled(c.button == HIT_CONFIG_SAVE ? MENU_LOAD : MENU_SAVE)) << when;
    EXPECT_NE(g.Screen.SaveBasePart.EntryIndex, -1) << when;
    const uint64_t mark = game.SystemSoundMark();
    game.Key(kSpaceScan);
    EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{"sys_003"}) << when;
    EXPECT_EQ(game.State(), c.exit) << when;
    ASSERT_TRUE(game.Until(c.page, 40)) << when;
    config_game::ExpectSameStacks(onPage, Stacks::Of(g), when);
    EXPECT_EQ(g.Screen.SaveBasePart.EntryIndex, -1) << when << ": the save screen's pictures went";
    game.ClickOn(HIT_CONFIG_SKIP_ALL);
    EXPECT_EQ(g.Settings.option.skipUnread, 1) << when;
  }
}

// The desktop's mixer goes while the page is open: the dialog's volume page fails quietly
// and the page goes on as before.
TEST(ConfigMixer, AMixerThatGoesAwayFailsCleanlyAndThePageGoesOn) {
  host::HeadlessSystemMixer& mixer = host::GetHeadlessSystemMixer();
  mixer.Reset();
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.OpenInGame());
  mixer.SetDevicePresent(false);
  uint16_t page = 0;
  Backend().dialogScripts.push_back([&page](host::Dialog& d) {
    d.UserSelectTab(1010, 2);
    host::Dialog& volume = *d.Children().front();
    page = volume.TemplateId();
    volume.UserSlide(1017, 1000);
    volume.UserSlide(1018, 2000);
    volume.UserSlide(1022, 40);  // the music of the game
    d.UserClick(1);
  });
  game.ClickOn(HIT_CONFIG_DETAILED);
  EXPECT_EQ(page, 121) << "the volume page ran";
  EXPECT_TRUE(mixer.writes.empty()) << "nothing reaches a mixer that is gone";
  EXPECT_EQ(game.Settings().sound.bgmVolume, -60) << "the game's own levels still change";
  EXPECT_EQ(game.State(), &CGame::StateConfigInGame);
  game.Step();  // the frame after a dialog drops what the devices saw meanwhile
  RECT bgm{};
  game.Screen().GetVolumeBarRect(&bgm, 0);
  game.Press(bgm.left + 90, (bgm.top + bgm.bottom) / 2);
  game.Release(bgm.left + 90, (bgm.top + bgm.bottom) / 2);
  EXPECT_EQ(game.Settings().sound.bgmVolume, -75);
  EXPECT_EQ(game.Game().SoundManager.BgmChannel().GetVolume(), -75 * 50);
  game.Key(kSpaceScan);
  EXPECT_TRUE(game.Until(&CGame::StateMessageEndWait, 20));
  mixer.SetDevicePresent(true);
  mixer.Reset();
}

}  // namespace
