#pragma once
// What a screen over the game must leave as it found it: the state return stack, the
// menu-state stack, the saved hit-area sets, the hit areas themselves and the menu items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Game.h"

namespace config_game {

struct Stacks {
  std::vector<StateHandler> states;
  std::vector<std::vector<uint8_t>> menuStates;
  size_t savedHitSets = 0;
  std::vector<uint32_t> hitIds;
  std::vector<bool> menuItems;

  static Stacks Of(CGame& game) {
    Stacks s;
    s.states = game.StateReturnStack;
    for (const MenuStateRecord& r : game.MenuStateStack) s.menuStates.emplace_back(r.enabled, r.enabled + 6);
    s.savedHitSets = game.InputState.GetSavedSetCount();
    for (const HitArea& a : game.InputState.GetHitAreas()) s.hitIds.push_back(a.id);
    for (uint32_t id : {MENU_SAVE, MENU_LOAD, MENU_SKIP, MENU_HIDE, MENU_TITLE, MENU_START_OVER}) {
      s.menuItems.push_back(game.IsMenuItemEnabled(id));
    }
    return s;
  }
};

inline void ExpectSameStacks(const Stacks& before, const Stacks& after, const std::string& when) {
  EXPECT_TRUE(after.states == before.states) << when << ": " << after.states.size() << " states, were "
                                             << before.states.size();
  EXPECT_EQ(after.menuStates, before.menuStates) << when;
  EXPECT_EQ(after.savedHitSets, before.savedHitSets) << when;
  EXPECT_EQ(after.hitIds, before.hitIds) << when;
  EXPECT_EQ(after.menuItems, before.menuItems) << when;
}

// The page and everything it showed are gone.
inline void ExpectConfigReleased(CScreen& screen, const std::string& when) {
  EXPECT_TRUE(screen.OverlayScene.GetSprites().empty()) << when;
  for (const CImagePart& part : screen.Config.ConfigParts) EXPECT_FALSE(part.Image.HasPixels()) << when;
  for (const CImagePart& part : screen.Config.ConfigButtonParts) EXPECT_FALSE(part.Image.HasPixels()) << when;
}

}  // namespace config_game
