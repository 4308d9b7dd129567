/*
 * Exercises the host layer that stands in for the Windows API: messages, drawing, accelerators,
 * menus and Shift-JIS text, with no real desktop. A window keeps its picture in a pixel store and
 * collects damage; Present hands the damage to a view. CountingView replaces that view with one
 * that only records calls, and CountingViewBackend hands it out and keeps a pointer to it, so a
 * test can see how often the window waited and what it asked to repaint.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/Accelerators.h"
#include "host/Menu.h"
#include "host/Text.h"
#include "host/Window.h"
#include "resources/MenuResources.h"
#include "tests/support/TestSupport.h"

namespace {

struct Recorded {
  uint32_t message;
  uintptr_t wParam;
};

// A view that counts the waits for its store and the rectangles it was asked to paint.
class CountingView : public host::WindowView {
 public:
  void Show() override {}
  void SetMenuAttached(bool) override {}
  void MenuStateChanged(uint32_t) override {}
  void Present(const std::vector<RECT>& damage) override { presented.push_back(damage); }
  uint32_t* BackingStore() override { return store.data(); }
  void BeforeDrawing() override { ++waits; }
  void SetFullscreen(bool) override {}
  void SetCursorVisible(bool) override {}
  int MenuBarHeight() const override { return 0; }
  void Destroy() override {}
  int waits = 0;
  std::vector<std::vector<RECT>> presented;
  // Filled with a value the window does not use, so a test can tell that the window's own picture
  // was copied in when the view was attached.
  std::vector<uint32_t> store = std::vector<uint32_t>(800 * 600, 0x12345678u);
};

class CountingViewBackend : public host::HeadlessBackend {
 public:
  std::unique_ptr<host::WindowView> CreateView(host::Window&) override {
    auto view = std::make_unique<CountingView>();
    // Ownership goes to the caller with the return; this plain pointer is good only as long as
    // that view lives.
    last = view.get();
    return view;
  }
  CountingView* last = nullptr;
};

}  // namespace

TEST(Window, SendIsImmediatePostIsQueued) {
  testing_support::HeadlessHost hostEnv;
  std::vector<Recorded> seen;
  host::Window window("t", [&](host::Window*, uint32_t m, uintptr_t w, intptr_t) {
    seen.push_back({m, w});
    return 0;
  });
  window.Send(host::WM_COMMAND, 5);
  window.Post(host::WM_COMMAND, 6);
  // Only the sent message has arrived; the posted one waits for PeekMessage and DispatchMessage.
  ASSERT_EQ(seen.size(), 1u);
  host::Msg msg;
  ASSERT_TRUE(host::PeekMessage(msg, true));
  host::DispatchMessage(msg);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].wParam, 6u);
}

TEST(Window, BlitIsClippedToTheClientArea) {
  testing_support::HeadlessHost hostEnv;
  host::Window window("t", nullptr);
  // Drops the damage a new window may start with, so that the next call returns the blit's alone.
  window.TakeDamage();
  std::vector<uint32_t> block(10 * 10, 0xFF112233u);
  // Columns 795 to 804 and rows -5 to 4 are asked for; 795 to 799 and 0 to 4 remain, which gives
  // the rectangle 795, 0, 800, 5 with its right and bottom edges exclusive. Row 5 keeps its black.
  window.Blit(block.data(), 10, 795, -5, 10, 10);
  RECT damage = window.TakeDamage();
  EXPECT_EQ(damage.left, 795);
  EXPECT_EQ(damage.top, 0);
  EXPECT_EQ(damage.right, 800);
  EXPECT_EQ(damage.bottom, 5);
  EXPECT_EQ(window.Pixels()[799], 0xFF112233u);
  EXPECT_EQ(window.Pixels()[5 * 800 + 799], 0xFF000000u);
}

// The desktop may still be reading the store: a frame waits for it once, before its first
// changed row, and a frame that changes nothing neither waits nor repaints.
TEST(Window, OnlyChangedRowsWaitForTheStoreAndArePresented) {
  testing_support::HeadlessHost hostEnv;
  CountingViewBackend backend;
  // Set before the window is shown, since its view comes from the current backend. The inner block
  // ends the window's life before the backend is unset.
  host::SetBackend(&backend);
  {
    host::Window window("t", nullptr);
    window.Show();
    ASSERT_NE(backend.last, nullptr);
    CountingView& view = *backend.last;
    EXPECT_EQ(window.Pixels(), view.store.data()) << "the window draws into the view's store";
    EXPECT_EQ(view.store[0], 0xFF000000u) << "which starts as the window's own";
    // Flushes what opening the window left to paint, so the counts that follow start from a known
    // state.
    window.Present();
    view.presented.clear();
    const int waitsAtStart = view.waits;

    std::vector<uint32_t> black(20 * 10, 0xFF000000u), red(20 * 10, 0xFFFF0000u);
    window.Blit(black.data(), 20, 100, 100, 20, 10);
    window.Present();
    EXPECT_EQ(view.waits, waitsAtStart) << "the rows held these pixels already";
    EXPECT_TRUE(view.presented.empty());

    red[0] = 0xFF000000u;  // the first row is partly black: still a change
    // Rows 100 to 103 get black over black and drop out. Rows 104 to 109 turn red, so the first
    // rectangle runs from 104 to 110, and the separate block at row 300 makes the second.
    window.Blit(black.data(), 20, 100, 100, 20, 4);
    window.Blit(red.data(), 20, 100, 104, 20, 6);
    window.Blit(red.data(), 20, 300, 300, 20, 6);
    window.Present();
    EXPECT_EQ(view.waits, waitsAtStart + 1) << "one wait for the frame";
    ASSERT_EQ(view.presented.size(), 1u);
    ASSERT_EQ(view.presented[0].size(), 2u);
    EXPECT_EQ(view.presented[0][0].top, 104);
    EXPECT_EQ(view.presented[0][0].bottom, 110);
    EXPECT_EQ(view.presented[0][1].top, 300);

    // The same red again: no row differs, so neither count may move.
    window.Blit(red.data(), 20, 300, 300, 20, 6);
    window.Present();
    EXPECT_EQ(view.waits, waitsAtStart + 1);
    EXPECT_EQ(view.presented.size(), 1u);
    EXPECT_EQ(view.store[105 * 800 + 101], 0xFFFF0000u);
    window.Destroy();
    // After Destroy the pixels are read through the window, not through the view reference, which
    // must no longer be used.
    EXPECT_EQ(window.Pixels()[105 * 800 + 101], 0xFFFF0000u) << "the picture outlives the view";
    EXPECT_EQ(window.Pixels()[0], 0xFF000000u);
  }
  host::SetBackend(nullptr);
}

TEST(Accelerators, TableOfTheMainWindow) {
  testing_support::HeadlessHost hostEnv;
  host::AcceleratorTable table;
  ASSERT_TRUE(LoadAcceleratorResource(kMainAcceleratorsId, table));
  std::vector<uint32_t> commands;
  host::Window window("t", [&](host::Window*, uint32_t m, uintptr_t w, intptr_t) {
    // The command id is in the low word of wParam.
    if (m == host::WM_COMMAND) commands.push_back(host::LowWord(w));
    return 0;
  });
  // Modifiers must match exactly: Return with Shift gives 119 but plain Return nothing, and F4
  // gives 119 but not with Shift. A key going up is never a command.
  struct Case {
    uint32_t message, key, mods;
    int command;  // -1: not an accelerator
  } cases[] = {
      {host::WM_SYSKEYDOWN, 'C', host::kModAlt, 118},   {host::WM_SYSKEYDOWN, 'H', host::kModAlt, 131},
      {host::WM_SYSKEYDOWN, 'X', host::kModAlt, 103},   {host::WM_SYSKEYDOWN, 'N', host::kModAlt, 1100},
      {host::WM_SYSKEYDOWN, 'T', host::kModAlt, 132},   {host::WM_SYSKEYDOWN, 'A', host::kModAlt, 130},
      {host::WM_KEYDOWN, host::VK_F4, 0, 119},          {host::WM_KEYDOWN, host::VK_RETURN, host::kModShift, 119},
      {host::WM_SYSKEYDOWN, 'S', host::kModAlt, 135},   {host::WM_SYSKEYDOWN, 'L', host::kModAlt, 137},
      {host::WM_KEYDOWN, host::VK_RETURN, 0, -1},       {host::WM_KEYDOWN, 'S', 0, -1},
      {host::WM_KEYDOWN, host::VK_F4, host::kModShift, -1}, {host::WM_KEYUP, host::VK_F4, 0, -1},
  };
  for (const Case& c : cases) {
    commands.clear();
    host::Msg msg;
    msg.window = &window;
    msg.message = c.message;
    msg.wParam = c.key;
    msg.modifiers = c.mods;
    bool taken = host::TranslateAccelerator(&window, table, msg);
    EXPECT_EQ(taken, c.command >= 0) << c.key;
    if (c.command >= 0) {
      // No message is dispatched in this loop, so the command must have been delivered before
      // TranslateAccelerator returned.
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0], static_cast<uint32_t>(c.command));
    }
  }
}

TEST(Menu, MainMenuHasItsItemsAndStates) {
  auto menu = LoadMenuResource(kMainMenuId);
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->Popups().size(), 2u);
  EXPECT_EQ(menu->Popups()[0].text, "ファイル(&F)");
  for (uint32_t id : {135u, 137u, 118u, 130u, 131u, 119u, 132u, 1100u, 103u, 116u}) {
    EXPECT_TRUE(menu->IsEnabled(id)) << id;
  }
  EXPECT_TRUE(menu->SetEnabled(135, false));
  EXPECT_FALSE(menu->IsEnabled(135));
  EXPECT_TRUE(menu->SetChecked(131, true));
  EXPECT_TRUE(menu->IsChecked(131));
  // An id the menu lacks is reported by the return value, and reads as disabled.
  EXPECT_FALSE(menu->SetEnabled(999, true));
  EXPECT_FALSE(menu->IsEnabled(999));
}

TEST(Text, ShiftJisRoundTrip) {
  const std::string sjis = host::Utf8ToSjis("終了しますか？");
  // Seven characters of two bytes each; 0x8F is the lead byte of the first.
  EXPECT_EQ(sjis.size(), 14u);
  EXPECT_EQ(static_cast<unsigned char>(sjis[0]), 0x8Fu);
  EXPECT_EQ(host::SjisToUtf8(sjis), "終了しますか？");
  EXPECT_EQ(host::SjisToUtf8("abc"), "abc");
  // Half-width katakana is one byte.
  EXPECT_EQ(host::Utf8ToSjis("ｱ"), "\xB1");
}
