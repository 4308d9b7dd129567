#include "tools/soak/SoakInput.h"

#include <string>
#include <vector>

#include "host/Messages.h"

namespace soak {
namespace {

// Keys and chords a player reaches for: the game's own keys and the menu's accelerators.
// The close requests (asks 1) are answered no; the others that ask take the standing answer.
struct Chord {
  const char* keys;
  int asks;
};
constexpr Chord kChords[] = {
    {"return", 0},       {"space", 0},  {"up", 0},     {"down", 0},        {"left", 0},     {"right", 0},
    {"pageup", 0},       {"pagedown", 0}, {"home", 0}, {"end", 0},         {"tab", 0},      {"escape", 1},
    {"alt+x", 1},        {"alt+s", 0},  {"alt+l", 0},  {"alt+c", 0},       {"alt+a", 0},    {"alt+h", 0},
    {"alt+t", 2},        {"alt+n", 2},  {"f4", 0},     {"shift+return", 0}, {"backspace", 0}, {"enter", 0},
};

std::vector<uint32_t> Scans(const char* keys) {
  std::vector<uint32_t> scans;
  std::string word;
  for (const char* c = keys;; ++c) {
    if (*c == '+' || *c == '\0') {
      scans.push_back(player::KeyScanCode(word));
      word.clear();
      if (*c == '\0') break;
    } else {
      word += *c;
    }
  }
  return scans;
}

}  // namespace

void CRandomHands::Key(player::InputScript& out, uint32_t frame) {
  const Chord& chord = kChords[Below(sizeof kChords / sizeof kChords[0])];
  if (chord.asks == 1) {
    out.Answer(frame, host::IDNO);
    asksToClose_ = true;
  }
  out.Chord(frame, Scans(chord.keys));
}

int32_t CRandomHands::StandingAnswer() { return Below(8) == 0 ? host::IDYES : host::IDNO; }

player::InputScript CRandomHands::Next(uint32_t frame) {
  player::InputScript out;
  asksToClose_ = false;
  // An event every few frames: most of them clicks, as most of a game is.
  const uint32_t roll = Below(100);
  if (roll >= 36) return out;
  const int32_t x = static_cast<int32_t>(Below(800));
  const int32_t y = static_cast<int32_t>(Below(600));
  if (roll < 16) {
    out.Click(frame, x, y);
  } else if (roll < 20) {
    out.Move(frame, x, y);
  } else if (roll < 22) {
    out.RightClick(frame, x, y);
  } else if (roll < 29) {
    Key(out, frame);
  } else if (roll < 31) {
    if (frame >= ctrlUntil_) {
      const uint32_t frames = 1 + Below(90);
      out.Hold(frame, player::KeyScanCode("ctrl"), frames);
      ctrlUntil_ = frame + frames + 1;
    }
  } else if (roll < 33) {
    int32_t notches = static_cast<int32_t>(Below(6)) - 3;  // -3..-1, 1..3
    if (notches >= 0) ++notches;
    out.Wheel(frame, notches);
  } else if (Below(8) == 0) {
    // Saves and loads in random slots, now and then: the list's way in, as the save list asks.
    player::InputEvent e;
    e.frame = frame;
    e.slot = Below(100);
    e.kind = roll < 35 ? player::InputKind::SaveSlot : player::InputKind::LoadSlot;
    (e.kind == player::InputKind::SaveSlot ? saves_ : loads_)++;
    out.Add(e);
  }
  return out;
}

}  // namespace soak
