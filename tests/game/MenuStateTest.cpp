/*
 * Checks how the six game menu items are enabled and greyed, and how their state is stacked while
 * something lies over the game. A mask can keep an item from being enabled, but greying works
 * whatever the mask says. Pushes and pops must pair up, each pop bringing back the set of its
 * push. Two helpers turn the six items into a bit set and back.
 */
#include <gtest/gtest.h>

#include "tests/game/SettingsTestGame.h"

namespace {

constexpr uint32_t kGameItems[6] = {MENU_SAVE, MENU_LOAD, MENU_SKIP, MENU_HIDE, MENU_TITLE, MENU_START_OVER};

// Bit i stands for kGameItems[i], the same order Enable uses: 5 means save and skip.
uint32_t EnabledSet(const CGame& game) {
  uint32_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= game.IsMenuItemEnabled(kGameItems[i]) ? 1u << i : 0u;
  return bits;
}

void Enable(CGame& game, uint32_t bits) {
  game.EnableSaveMenu(bits & 1);
  game.EnableLoadMenu(bits & 2);
  game.EnableSkipMenu(bits & 4);
  game.EnableHideMenu(bits & 8);
  game.EnableTitleMenu(bits & 16);
  game.EnableStartOverMenu(bits & 32);
}

TEST(MenuState, AnItemIsEnabledOnlyWhereItsMaskAllowsAndGreyedWhatever) {
  settings_test::StartedGame g;
  g.Start();
  ASSERT_NE(g.window, nullptr);
  g.game.MenuMasks.save = 0;  // a scene replay: no saving
  g.game.EnableSaveMenu(true);
  EXPECT_FALSE(g.game.IsMenuItemEnabled(MENU_SAVE));
  g.game.EnableLoadMenu(true);
  EXPECT_TRUE(g.game.IsMenuItemEnabled(MENU_LOAD));
  g.game.MenuMasks.save = 1;
  g.game.EnableSaveMenu(true);
  EXPECT_TRUE(g.game.IsMenuItemEnabled(MENU_SAVE));
  g.game.MenuMasks.save = 0;
  g.game.EnableSaveMenu(false);
  EXPECT_FALSE(g.game.IsMenuItemEnabled(MENU_SAVE));
}

TEST(MenuState, PushGreyAndPopRestoresExactlyTheEnabledSet) {
  settings_test::StartedGame g;
  g.Start();
  ASSERT_NE(g.window, nullptr);
  // None, all, two sets that complement each other (37 and 26), and a single item.
  for (uint32_t bits : {0u, 63u, 1u | 4u | 32u, 2u | 8u | 16u, 16u}) {
    SCOPED_TRACE(bits);
    Enable(g.game, bits);
    ASSERT_EQ(EnabledSet(g.game), bits);
    g.game.PushMenuState();
    g.game.EnableAllGameMenus(false);
    // Overlays nest: a second push over the greyed set pops back to it.
    g.game.PushMenuState();
    Enable(g.game, 63);
    g.game.PopMenuState();
    EXPECT_EQ(EnabledSet(g.game), 0u);
    g.game.PopMenuState();
    EXPECT_EQ(EnabledSet(g.game), bits);
    EXPECT_TRUE(g.game.MenuStateStack.empty());
  }
  // An empty stack pops nothing.
  Enable(g.game, 5);
  g.game.PopMenuState();
  EXPECT_EQ(EnabledSet(g.game), 5u);
}

}  // namespace
