#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The input script of the headless player: what the player's hands do, frame by frame.
// Text, one event a line, '#' starts a comment:
//   <frame> move <x> <y>          the pointer moves (800 x 600 frame coordinates)
//   <frame> click <x> <y>         left button down in this frame, up in the next
//   <frame> press <x> <y>         left button down (held)
//   <frame> release <x> <y>       left button up
//   <frame> rclick <x> <y>        right button down in this frame, up in the next
//   <frame> key <key>[+<key>...]  keys down in this frame in order, up in the next in
//                                 reverse order: "key alt+s" is Alt+S, "key shift+return"
//   <frame> keydown <key>         key held from this frame
//   <frame> keyup <key>           key released
//   <frame> ctrl <frames>         Left Ctrl held for that many frames
//   <frame> answer yes|no|ok|cancel   how the next box that asks is answered (boxes
//                                 without an answer waiting take their first button)
//   <frame> shot [<file.png>]     this frame written as a PNG (default frame-NNNN.png)
//   <frame> save <slot>           the game saved to slot 0..99, as the save list asks it
//   <frame> load <slot>           the game loaded from the slot, likewise
// A key is a scan code (decimal or 0x hex) or a name: a..z, f1..f12, escape, return,
// enter (keypad), space, tab, backspace, ctrl, rctrl, shift, rshift, alt, ralt, up, down,
// left, right, home, end, pageup, pagedown, insert, delete. The digits go by scan code
// (2..10 for 1..9, 11 for 0).
namespace player {

enum class InputKind { Move, ButtonDown, ButtonUp, KeyDown, KeyUp, Answer, Shot, SaveSlot, LoadSlot };

struct InputEvent {
  uint32_t frame = 0;
  InputKind kind = InputKind::Move;
  int32_t x = 0, y = 0;
  uint32_t button = 0;  // 0 left, 1 right
  uint32_t scan = 0;
  int32_t answer = 0;  // Answer: IDYES, IDNO, IDOK or IDCANCEL
  uint32_t slot = 0;   // SaveSlot, LoadSlot
  std::string file;    // Shot
};

// The events in the order they happen (a click is its down and its up).
struct InputScript {
  std::vector<InputEvent> events;
  void Add(const InputEvent& e) { events.push_back(e); }
  // The helpers the tests use; each returns *this.
  InputScript& Click(uint32_t frame, int32_t x, int32_t y);
  InputScript& Key(uint32_t frame, uint32_t scan);
  InputScript& Hold(uint32_t frame, uint32_t scan, uint32_t frames);
  // Keys pressed together, the modifiers first (scan codes).
  InputScript& Chord(uint32_t frame, const std::vector<uint32_t>& scans);
  InputScript& Answer(uint32_t frame, int32_t answer);
  InputScript& Shot(uint32_t frame, const std::string& file);
};

bool ParseInputScript(std::string_view text, InputScript& out, std::string* error);
bool ReadInputScript(const std::string& path, InputScript& out, std::string* error);

// Scan code of a key name or number; 0 when it is neither.
uint32_t KeyScanCode(const std::string& word);
// The box answer a word names (IDYES...), 0 for another word.
int32_t BoxAnswer(const std::string& word);
std::string BoxAnswerName(int32_t answer);
// The virtual key the desktop reports with a scan code; 0 for keys without one.
uint32_t VirtualKeyOfScan(uint32_t scan);

}  // namespace player
