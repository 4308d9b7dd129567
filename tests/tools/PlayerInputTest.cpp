/*
 * Checks the text form of input scripts and the key tables behind it, without starting a game.
 * Good scripts go through Parse, which turns each event into a short string with Show, so that a
 * case compares a whole script with one list, order included. Bad scripts go to the parser
 * directly, because there the exact message is what counts. The last test looks up key names and
 * scan codes on their own. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/player/PlayerInput.h"

using player::InputKind;

namespace {

// One event as text, to compare whole scripts at a glance.
std::string Show(const player::InputEvent& e) {
  // Each kind prints just some fields: a button event shows its button but not its point, which
  // the cases check through the move before it.
  switch (e.kind) {
    case InputKind::Move: return std::to_string(e.frame) + " move " + std::to_string(e.x) + "," + std::to_string(e.y);
    case InputKind::ButtonDown: return std::to_string(e.frame) + " down " + std::to_string(e.button);
    case InputKind::ButtonUp: return std::to_string(e.frame) + " up " + std::to_string(e.button);
    case InputKind::KeyDown: return std::to_string(e.frame) + " keydown " + std::to_string(e.scan);
    case InputKind::KeyUp: return std::to_string(e.frame) + " keyup " + std::to_string(e.scan);
    case InputKind::Answer: return std::to_string(e.frame) + " answer " + std::to_string(e.answer);
    // Without a file name this ends in a space, which is why the cases expect "8 shot " for a bare
    // shot.
    case InputKind::Shot: return std::to_string(e.frame) + " shot " + e.file;
    case InputKind::SaveSlot: return std::to_string(e.frame) + " save " + std::to_string(e.slot);
    case InputKind::LoadSlot: return std::to_string(e.frame) + " load " + std::to_string(e.slot);
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // newly added kind.
  return "?";
}

// A failed parse is reported with the parser's message but does not stop here, as a fatal
// assertion cannot be used in a function that returns a value. The events read so far are still
// returned.
std::vector<std::string> Parse(const std::string& text) {
  player::InputScript script;
  std::string error;
  EXPECT_TRUE(player::ParseInputScript(text, script, &error)) << error;
  std::vector<std::string> out;
  for (const player::InputEvent& e : script.events) out.push_back(Show(e));
  return out;
}

}  // namespace

// An action's length shows in its last frame: a key at 5 is up at 6, while ctrl held for 30 frames
// from 7 is up at 37. Keys joined by + all go down in one frame, in written order, and come up in
// the next in reverse.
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
      // Alt+S: Alt first, S with it, released the other way round.
      {"5 key alt+s", {"5 keydown 56", "5 keydown 31", "6 keyup 31", "6 keyup 56"}},
      {"5 key shift+return", {"5 keydown 42", "5 keydown 28", "6 keyup 28", "6 keyup 42"}},
      {"5 key ctrl+alt+0x2d", {"5 keydown 29", "5 keydown 56", "5 keydown 45", "6 keyup 45", "6 keyup 56", "6 keyup 29"}},
      {"4 answer no\n4 answer yes\n4 answer ok\n4 answer cancel", {"4 answer 7", "4 answer 6", "4 answer 1", "4 answer 2"}},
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
      {"4 key nothing", "line 1: key takes key names or scan codes joined by +"},
      {"4 key 300", "line 1: key takes key names or scan codes joined by +"},
      {"4 key alt+", "line 1: key takes key names or scan codes joined by +"},
      {"4 key alt+super", "line 1: key takes key names or scan codes joined by +"},
      {"4 keydown alt+s", "line 1: keydown takes a key name or scan code"},
      {"4 answer maybe", "line 1: answer takes yes, no, ok or cancel"},
      {"4 answer", "line 1: answer takes yes, no, ok or cancel"},
      {"4 ctrl 0", "line 1: ctrl takes a number of frames"},
      {"4 jump", "line 1: unknown action 'jump'"},
      {"4 save 100", "line 1: save takes a slot 0..99"},
      {"4 load", "line 1: load takes a slot 0..99"},
  };
  for (const auto& c : cases) {
    // Both are new for each case, so a message left by one bad line cannot satisfy the next.
    player::InputScript script;
    std::string error;
    EXPECT_FALSE(player::ParseInputScript(c.text, script, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// Scan codes and the virtual keys the desktop backend reports with them: every key of the
// accelerators (Alt+C, H, X, N, T, A, S, L, F4, Shift+Enter) and of the game's inputs.
TEST(PlayerInput, KeysReportTheDesktopsVirtualKeys) {
  // Several scan codes share one virtual key: return (28) and enter (156) both give 0x0D, so the
  // mapping cannot be turned round. Insert has a scan code but reports 0.
  const struct {
    const char* name;
    uint32_t scan;
    uint32_t virtualKey;
  } cases[] = {
      {"escape", 1, 0x1B},  {"return", 28, 0x0D}, {"enter", 156, 0x0D}, {"space", 57, 0x20}, {"tab", 15, 0x09},
      {"backspace", 14, 0x08}, {"ctrl", 29, 0x11}, {"rctrl", 157, 0x11}, {"shift", 42, 0x10}, {"rshift", 54, 0x10},
      {"alt", 56, 0x12},    {"ralt", 184, 0x12},  {"c", 46, 'C'},       {"h", 35, 'H'},       {"x", 45, 'X'},
      {"n", 49, 'N'},       {"t", 20, 'T'},       {"a", 30, 'A'},       {"s", 31, 'S'},       {"l", 38, 'L'},
      {"f", 33, 'F'},       {"q", 16, 'Q'},       {"m", 50, 'M'},       {"z", 44, 'Z'},       {"f1", 59, 0x70},
      {"f4", 62, 0x73},     {"f10", 68, 0x79},    {"f11", 87, 0x7A},    {"f12", 88, 0x7B},    {"up", 200, 0x26},
      {"down", 208, 0x28},  {"left", 203, 0x25},  {"right", 205, 0x27}, {"home", 199, 0x24},  {"end", 207, 0x23},
      {"pageup", 201, 0x21}, {"pagedown", 209, 0x22}, {"delete", 211, 0x2E}, {"insert", 210, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(player::KeyScanCode(c.name), c.scan) << c.name;
    // Looked up from the table's scan code, not from the result above, so a wrong name and a wrong
    // virtual key show up as separate failures.
    EXPECT_EQ(player::VirtualKeyOfScan(c.scan), c.virtualKey) << c.name;
  }
  // The digits by scan code: 2..10 are 1..9, 11 is 0.
  EXPECT_EQ(player::VirtualKeyOfScan(2), uint32_t{'1'});
  EXPECT_EQ(player::VirtualKeyOfScan(10), uint32_t{'9'});
  // Zero comes after nine in scan order, so counting on from '1' would give ':' here (49 + 9 =
  // 58); it needs its own case.
  EXPECT_EQ(player::VirtualKeyOfScan(11), uint32_t{'0'});
  // 0x70 is a scan code here, not the virtual key of F1, which has the same number.
  EXPECT_EQ(player::VirtualKeyOfScan(0x70), 0u) << "a key the desktop sends no message for";
}
