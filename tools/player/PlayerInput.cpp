/*
 * Turns an input script, either text or a chain of builder calls, into one flat list of events,
 * each tagged with its frame. Text is read line by line: the comment is cut off, the rest split
 * into words, and the action word picks the events to append, mostly through the same builders
 * that callers use. Events stay in the order they were added and nothing here sorts them by frame,
 * so a script whose lines go back in time gives a list that does too. One key table serves both
 * directions, from a typed name to its scan code and from a scan code to its virtual key.
 */
#include "tools/player/PlayerInput.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/Messages.h"

namespace player {
namespace {

struct KeyName {
  const char* name;
  uint32_t scan;
  uint32_t virtualKey;  // 0: the desktop sends no message for it (the key state still changes)
};

// The keys by their scan codes, with the virtual key the desktop backend reports for each.
constexpr KeyName kKeys[] = {
    {"escape", 1, host::VK_ESCAPE}, {"backspace", 14, host::VK_BACK},  {"tab", 15, host::VK_TAB},
    {"q", 16, 'Q'},                 {"w", 17, 'W'},                   {"e", 18, 'E'},
    {"r", 19, 'R'},                 {"t", 20, 'T'},                   {"y", 21, 'Y'},
    {"u", 22, 'U'},                 {"i", 23, 'I'},                   {"o", 24, 'O'},
    {"p", 25, 'P'},                 {"return", 28, host::VK_RETURN},  {"ctrl", 29, host::VK_CONTROL},
    {"a", 30, 'A'},                 {"s", 31, 'S'},                   {"d", 32, 'D'},
    {"f", 33, 'F'},                 {"g", 34, 'G'},                   {"h", 35, 'H'},
    {"j", 36, 'J'},                 {"k", 37, 'K'},                   {"l", 38, 'L'},
    {"shift", 42, host::VK_SHIFT},  {"z", 44, 'Z'},                   {"x", 45, 'X'},
    {"c", 46, 'C'},                 {"v", 47, 'V'},                   {"b", 48, 'B'},
    {"n", 49, 'N'},                 {"m", 50, 'M'},                   {"rshift", 54, host::VK_SHIFT},
    {"alt", 56, host::VK_MENU},     {"space", 57, host::VK_SPACE},    {"f1", 59, host::VK_F1},
    {"f2", 60, host::VK_F1 + 1},    {"f3", 61, host::VK_F1 + 2},      {"f4", 62, host::VK_F4},
    {"f5", 63, host::VK_F1 + 4},    {"f6", 64, host::VK_F1 + 5},      {"f7", 65, host::VK_F1 + 6},
    {"f8", 66, host::VK_F1 + 7},    {"f9", 67, host::VK_F1 + 8},      {"f10", 68, host::VK_F10},
    {"f11", 87, host::VK_F1 + 10},  {"f12", 88, host::VK_F12},        {"enter", 156, host::VK_RETURN},
    {"rctrl", 157, host::VK_CONTROL}, {"ralt", 184, host::VK_MENU},   {"home", 199, host::VK_HOME},
    {"up", 200, host::VK_UP},       {"pageup", 201, host::VK_PRIOR},  {"left", 203, host::VK_LEFT},
    {"right", 205, host::VK_RIGHT}, {"end", 207, host::VK_END},       {"down", 208, host::VK_DOWN},
    {"pagedown", 209, host::VK_NEXT}, {"insert", 210, 0},             {"delete", 211, host::VK_DELETE},
};

struct AnswerName {
  const char* name;
  int32_t answer;
};
constexpr AnswerName kAnswers[] = {{"yes", host::IDYES}, {"no", host::IDNO}, {"ok", host::IDOK}, {"cancel", host::IDCANCEL}};

// Base 0 lets strtol pick the radix from the prefix: "0x1D" is 29, but a leading zero means octal,
// so "010" is 8. The whole word must be used up, which refuses "12x".
bool Number(const std::string& word, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtol(word.c_str(), &end, 0);
  return *end == '\0';
}

// Fields without a parameter here (scan, answer, slot, file) keep their defaults, and the caller
// fills in the one its kind uses.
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

// The move goes in ahead of the press, so the pointer is at the point when the button goes down.
// Click(10, 300, 150) gives a move and a down in frame 10 and an up in frame 11.
InputScript& InputScript::Click(uint32_t frame, int32_t x, int32_t y) {
  Add(At(frame, InputKind::Move, x, y));
  Add(At(frame, InputKind::ButtonDown, x, y, 0));
  Add(At(frame + 1, InputKind::ButtonUp, x, y, 0));
  return *this;
}

InputScript& InputScript::Key(uint32_t frame, uint32_t scan) { return Hold(frame, scan, 1); }

// The release is a copy of the press, so both carry the same scan code. Hold(20, 29, 5) goes down
// in frame 20 and up in frame 25.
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

InputScript& InputScript::Chord(uint32_t frame, const std::vector<uint32_t>& scans) {
  for (uint32_t scan : scans) {
    InputEvent down = At(frame, InputKind::KeyDown);
    down.scan = scan;
    Add(down);
  }
  // Releasing in reverse keeps the modifiers down until the last key is up: {56, 31} (alt, s) goes
  // down as 56, 31 and comes up as 31, 56.
  for (auto it = scans.rbegin(); it != scans.rend(); ++it) {
    InputEvent up = At(frame + 1, InputKind::KeyUp);
    up.scan = *it;
    Add(up);
  }
  return *this;
}

InputScript& InputScript::Answer(uint32_t frame, int32_t answer) {
  InputEvent e = At(frame, InputKind::Answer);
  e.answer = answer;
  Add(e);
  return *this;
}

InputScript& InputScript::Shot(uint32_t frame, const std::string& file) {
  InputEvent e = At(frame, InputKind::Shot);
  e.file = file;
  Add(e);
  return *this;
}

// Names are tried first and are case-sensitive. A bare number is a scan code and not a digit key:
// "1" gives escape, while "2" gives the 1 key. Since 0 reports failure, only 1..255 is accepted.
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
  // The digit keys have no names in the table, so they are worked out here: scan 5 gives '1' + 3,
  // which is '4'. The 0 key follows 9 on the keyboard and needs its own case.
  if (scan >= 2 && scan <= 10) return '1' + (scan - 2);
  if (scan == 11) return '0';
  return 0;
}

// The parser takes 0 as "no such word", so an answer added to the table must not have the value 0.
int32_t BoxAnswer(const std::string& word) {
  for (const AnswerName& a : kAnswers) {
    if (word == a.name) return a.answer;
  }
  return 0;
}

std::string BoxAnswerName(int32_t answer) {
  for (const AnswerName& a : kAnswers) {
    if (answer == a.answer) return a.name;
  }
  return std::to_string(answer);
}

// Events go straight into out as each line is read. Parsing stops at the first bad line, and the
// events of the lines before it remain in out, so a caller should use the script only on true.
bool ParseInputScript(std::string_view text, InputScript& out, std::string* error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  // Returns false so that a check can report and leave in one statement. The line number counts
  // from 1 and includes blank and comment lines, matching what a text editor shows.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // Without a '#', find gives npos and substr keeps the whole line. The cut is made at any '#',
    // so a shot's file name cannot contain one.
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
    // Writes x and y only when there are exactly two coordinates and both are numbers.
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
      // Press, release and rclick are preceded by a move to their point, as in Click; for the move
      // action this is the only event.
      out.Add(At(f, InputKind::Move, e.x, e.y));
      if (action == "press") out.Add(At(f, InputKind::ButtonDown, e.x, e.y, 0));
      if (action == "release") out.Add(At(f, InputKind::ButtonUp, e.x, e.y, 0));
      if (action == "rclick") {
        out.Add(At(f, InputKind::ButtonDown, e.x, e.y, 1));
        out.Add(At(f + 1, InputKind::ButtonUp, e.x, e.y, 1));
      }
    } else if (action == "key") {
      std::vector<uint32_t> scans;
      if (w.size() == 3) {
        std::istringstream keys(w[2]);
        for (std::string key; std::getline(keys, key, '+');) scans.push_back(KeyScanCode(key));
      }
      // An unknown name or an empty part, as in "alt++s", shows up as scan code 0. A trailing '+'
      // has to be checked separately because getline yields no empty last item for it. The order
      // of the tests matters: w[2] is touched only once scans is known to be non-empty, which
      // implies a third word.
      if (scans.empty() || std::count(scans.begin(), scans.end(), 0u) > 0 || w[2].back() == '+') {
        return fail("key takes key names or scan codes joined by +");
      }
      out.Chord(f, scans);
    } else if (action == "keydown" || action == "keyup") {
      const uint32_t scan = w.size() == 3 ? KeyScanCode(w[2]) : 0;
      if (!scan) return fail(action + " takes a key name or scan code");
      e.kind = action == "keydown" ? InputKind::KeyDown : InputKind::KeyUp;
      e.scan = scan;
      out.Add(e);
    } else if (action == "ctrl") {
      long frames = 0;
      if (w.size() != 3 || !Number(w[2], frames) || frames <= 0) return fail("ctrl takes a number of frames");
      // 29 is the scan code of "ctrl" in the key table.
      out.Hold(f, 29, static_cast<uint32_t>(frames));
    } else if (action == "save" || action == "load") {
      long slot = 0;
      if (w.size() != 3 || !Number(w[2], slot) || slot < 0 || slot > 99) return fail(action + " takes a slot 0..99");
      e.kind = action == "save" ? InputKind::SaveSlot : InputKind::LoadSlot;
      e.slot = static_cast<uint32_t>(slot);
      out.Add(e);
    } else if (action == "answer") {
      const int32_t answer = w.size() == 3 ? BoxAnswer(w[2]) : 0;
      if (!answer) return fail("answer takes yes, no, ok or cancel");
      out.Answer(f, answer);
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
