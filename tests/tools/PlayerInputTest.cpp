#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/player/PlayerInput.h"

using player::InputKind;

namespace {

// One event as text, to compare whole scripts at a glance.
std::string Show(const player::InputEvent& e) {
  switch (e.kind) {
    case InputKind::Move: return std::to_string(e.frame) + " move " + std::to_string(e.x) + "," + std::to_string(e.y);
    case InputKind::ButtonDown: return std::to_string(e.frame) + " down " + std::to_string(e.button);
    case InputKind::ButtonUp: return std::to_string(e.frame) + " up " + std::to_string(e.button);
    case InputKind::KeyDown: return std::to_string(e.frame) + " keydown " + std::to_string(e.scan);
    case InputKind::KeyUp: return std::to_string(e.frame) + " keyup " + std::to_string(e.scan);
    case InputKind::Shot: return std::to_string(e.frame) + " shot " + e.file;
    case InputKind::SaveSlot: return std::to_string(e.frame) + " save " + std::to_string(e.slot);
    case InputKind::LoadSlot: return std::to_string(e.frame) + " load " + std::to_string(e.slot);
  }
  return "?";
}

std::vector<std::string> Parse(const std::string& text) {
  player::InputScript script;
  std::string error;
  EXPECT_TRUE(player::ParseInputScript(text, script, &error)) << error;
  std::vector<std::string> out;
  for (const player::InputEvent& e : script.events) out.push_back(Show(e));
  return out;
}

}  // namespace

TEST(PlayerInput, ActionsBecomeTheirDownsAndUps) {
  const struct {
    const char* line;
    std::vector<std::string> events;
  } cases[] = {
      {"3 click 10 20", {"3 move 10,20", "3 down 0", "4 up 0"}},
      {"3 rclick 10 20", {"3 move 10,20", "3 down 1", "4 up 1"}},
      {"3 press 1 2\n9 release 1 2", {"3 move 1,2", "3 down 0", "9 move 1,2", "9 up 0"}},
      {"5 key space", {"5 keydown 57", "6 keyup 57"}},
      {"5 key 0x1c  # Return by scan code", {"5 keydown 28", "6 keyup 28"}},
      {"7 ctrl 30", {"7 keydown 29", "37 keyup 29"}},
      {"2 keydown rctrl\n4 keyup rctrl", {"2 keydown 157", "4 keyup 157"}},
      {"# only a comment\n\n8 shot\n9 shot end.png", {"8 shot ", "9 shot end.png"}},
      {"10 save 98\n20 load 0", {"10 save 98", "20 load 0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.line), c.events) << c.line;
}

TEST(PlayerInput, BadLinesNameTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"click 1 2", "line 1: a line starts with its frame number"},
      {"-1 click 1 2", "line 1: a line starts with its frame number"},
      {"\n4", "line 2: an action follows the frame number"},
      {"4 click 1", "line 1: click takes a point: x y"},
      {"4 key nothing", "line 1: key takes a key name or scan code"},
      {"4 key 300", "line 1: key takes a key name or scan code"},
      {"4 ctrl 0", "line 1: ctrl takes a number of frames"},
      {"4 jump", "line 1: unknown action 'jump'"},
      {"4 save 100", "line 1: save takes a slot 0..99"},
      {"4 load", "line 1: load takes a slot 0..99"},
  };
  for (const auto& c : cases) {
    player::InputScript script;
    std::string error;
    EXPECT_FALSE(player::ParseInputScript(c.text, script, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(PlayerInput, KeysReportTheDesktopsVirtualKeys) {
  EXPECT_EQ(player::VirtualKeyOfScan(player::KeyScanCode("space")), 0x20u);
  EXPECT_EQ(player::VirtualKeyOfScan(player::KeyScanCode("return")), 0x0Du);
  EXPECT_EQ(player::VirtualKeyOfScan(player::KeyScanCode("enter")), 0x0Du);
  EXPECT_EQ(player::VirtualKeyOfScan(29), 0x11u);
  EXPECT_EQ(player::VirtualKeyOfScan(30), 0u);  // a letter: the game has no use for its message
}
