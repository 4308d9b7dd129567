// The game's virtual screen: made opaque black at the window's size, repainted whole.
#include <gtest/gtest.h>

#include "game/Game.h"
#include "host/Window.h"

namespace {

TEST(VirtualScreen, CreatedOpaqueBlackAndPaintedWhole) {
  host::Window window("test", nullptr);
  CGame game;
  game.CreateVirtualScreen(&window, 800, 600);
  CDibImage* screen = game.GetVirtualScreen();
  ASSERT_TRUE(screen->HasPixels());
  EXPECT_EQ(screen->GetRectWidth(), 800);
  EXPECT_EQ(screen->GetBits()[0], 0xFF000000u);
  EXPECT_EQ(screen->GetBits()[800 * 600 - 1], 0xFF000000u);

  screen->ClearOpaque(0x204060);
  window.TakeDamage();
  game.Paint(&window);
  EXPECT_EQ(window.Pixels()[0], 0xFF204060u);
  EXPECT_EQ(window.Pixels()[800 * 600 - 1], 0xFF204060u);
  const RECT damage = window.TakeDamage();
  EXPECT_EQ(damage.right, 800);
  EXPECT_EQ(damage.bottom, 600);

  // Made again at another size: the old pixels are gone.
  game.CreateVirtualScreen(&window, 16, 8);
  EXPECT_EQ(screen->GetRectWidth(), 16);
  EXPECT_EQ(screen->GetBits()[0], 0xFF000000u);
}

}  // namespace
