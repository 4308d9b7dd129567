#include "tools/player/PlayerInput.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/Messages.h"

namespace player {
namespace {

struct KeyName {
  const char* name;
  uint32_t scan;
  uint32_t virtualKey;
};

constexpr KeyName kKeys[] = {
    {"escape", 1, host::VK_ESCAPE}, {"return", 28, host::VK_RETURN}, {"enter", 156, host::VK_RETURN},
    {"space", 57, host::VK_SPACE},  {"tab", 15, host::VK_TAB},       {"ctrl", 29, host::VK_CONTROL},
    {"rctrl", 157, host::VK_CONTROL}, {"shift", 42, host::VK_SHIFT}, {"alt", 56, host::VK_MENU},
    {"f4", 62, host::VK_F4},        {"f10", 68, host::VK_F10},       {"f12", 88, host::VK_F12},
    {"up", 200, host::VK_UP},       {"down", 208, host::VK_DOWN},    {"left", 203, host::VK_LEFT},
    {"right", 205, host::VK_RIGHT},
};

bool Number(const std::string& word, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtol(word.c_str(), &end, 0);
  return *end == '\0';
}

InputEvent At(uint32_t frame, InputKind kind, int32_t x = 0, int32_t y = 0, uint32_t button = 0) {
  InputEvent e;
  e.frame = frame;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}

}  // namespace

InputScript& InputScript::Click(uint32_t frame, int32_t x, int32_t y) {
  Add(At(frame, InputKind::Move, x, y));
  Add(At(frame, InputKind::ButtonDown, x, y, 0));
  Add(At(frame + 1, InputKind::ButtonUp, x, y, 0));
  return *this;
}

InputScript& InputScript::Key(uint32_t frame, uint32_t scan) { return Hold(frame, scan, 1); }

InputScript& InputScript::Hold(uint32_t frame, uint32_t scan, uint32_t frames) {
  InputEvent down = At(frame, InputKind::KeyDown);
  down.scan = scan;
  InputEvent up = down;
  up.kind = InputKind::KeyUp;
  up.frame = frame + frames;
  Add(down);
  Add(up);
  return *this;
}

InputScript& InputScript::Shot(uint32_t frame, const std::string& file) {
  InputEvent e = At(frame, InputKind::Shot);
  e.file = file;
  Add(e);
  return *this;
}

uint32_t KeyScanCode(const std::string& word) {
  for (const KeyName& k : kKeys) {
    if (word == k.name) return k.scan;
  }
  long n = 0;
  return Number(word, n) && n > 0 && n < 256 ? static_cast<uint32_t>(n) : 0;
}

uint32_t VirtualKeyOfScan(uint32_t scan) {
  for (const KeyName& k : kKeys) {
    if (scan == k.scan) return k.virtualKey;
  }
  if (scan == 54) return host::VK_SHIFT;  // right Shift
  if (scan == 184) return host::VK_MENU;  // right Alt
  return 0;
}

bool ParseInputScript(std::string_view text, InputScript& out, std::string* error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    long frame = 0;
    if (!Number(w[0], frame) || frame < 0) return fail("a line starts with its frame number");
    if (w.size() < 2) return fail("an action follows the frame number");
    const std::string& action = w[1];
    const uint32_t f = static_cast<uint32_t>(frame);
    auto point = [&](int32_t& x, int32_t& y) {
      long px = 0, py = 0;
      if (w.size() != 4 || !Number(w[2], px) || !Number(w[3], py)) return false;
      x = static_cast<int32_t>(px);
      y = static_cast<int32_t>(py);
      return true;
    };
    InputEvent e = At(f, InputKind::Move);
    if (action == "move" || action == "click" || action == "press" || action == "release" || action == "rclick") {
      if (!point(e.x, e.y)) return fail(action + " takes a point: x y");
      if (action == "click") {
        out.Click(f, e.x, e.y);
        continue;
      }
      out.Add(At(f, InputKind::Move, e.x, e.y));
      if (action == "press") out.Add(At(f, InputKind::ButtonDown, e.x, e.y, 0));
      if (action == "release") out.Add(At(f, InputKind::ButtonUp, e.x, e.y, 0));
      if (action == "rclick") {
        out.Add(At(f, InputKind::ButtonDown, e.x, e.y, 1));
        out.Add(At(f + 1, InputKind::ButtonUp, e.x, e.y, 1));
      }
    } else if (action == "key" || action == "keydown" || action == "keyup") {
      const uint32_t scan = w.size() == 3 ? KeyScanCode(w[2]) : 0;
      if (!scan) return fail(action + " takes a key name or scan code");
      if (action == "key") {
        out.Key(f, scan);
      } else {
        e.kind = action == "keydown" ? InputKind::KeyDown : InputKind::KeyUp;
        e.scan = scan;
        out.Add(e);
      }
    } else if (action == "ctrl") {
      long frames = 0;
      if (w.size() != 3 || !Number(w[2], frames) || frames <= 0) return fail("ctrl takes a number of frames");
      out.Hold(f, 29, static_cast<uint32_t>(frames));
    } else if (action == "save" || action == "load") {
      long slot = 0;
      if (w.size() != 3 || !Number(w[2], slot) || slot < 0 || slot > 99) return fail(action + " takes a slot 0..99");
      e.kind = action == "save" ? InputKind::SaveSlot : InputKind::LoadSlot;
      e.slot = static_cast<uint32_t>(slot);
      out.Add(e);
    } else if (action == "shot") {
      if (w.size() > 3) return fail("shot takes at most a file name");
      out.Shot(f, w.size() == 3 ? w[2] : std::string());
    } else {
      return fail("unknown action '" + action + "'");
    }
  }
  return true;
}

bool ReadInputScript(const std::string& path, InputScript& out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  if (ParseInputScript(text.str(), out, &why)) return true;
  if (error) *error = path + ": " + why;
  return false;
}

}  // namespace player
