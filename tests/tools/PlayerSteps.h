#pragma once
// Input for a headless run, one gesture at a time, each played out in the frames it takes;
// and the system sounds the run has started, read back from its trace.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/player/HeadlessPlayer.h"

namespace player_steps {

// One pointer event at (x, y), in the next frame.
inline void Pointer(player::CHeadlessPlayer& run, player::InputKind kind, int32_t x, int32_t y) {
  player::InputEvent e;
  e.frame = run.FrameNumber();
  e.kind = kind;
  e.x = x, e.y = y;
  player::InputScript in;
  in.Add(e);
  run.Schedule(in);
  run.StepFrame();
}

inline void Move(player::CHeadlessPlayer& run, int32_t x, int32_t y) { Pointer(run, player::InputKind::Move, x, y); }

// The button down at (x, y) and held there.
inline void Press(player::CHeadlessPlayer& run, int32_t x, int32_t y) {
  Move(run, x + 1, y);
  Move(run, x, y);
  Pointer(run, player::InputKind::ButtonDown, x, y);
}

// Down in one frame, up in the next; the release decides. The pointer comes from beside
// the point, so that what is under it is selected even when it was there already.
inline void Click(player::CHeadlessPlayer& run, int32_t x, int32_t y) {
  Move(run, x + 1, y);
  Move(run, x, y);
  run.Schedule(player::InputScript().Click(run.FrameNumber(), x, y));
  run.StepFrame();
  run.StepFrame();
}

// A key down in one frame and up in the next.
inline void Key(player::CHeadlessPlayer& run, const char* key) {
  run.Schedule(player::InputScript().Key(run.FrameNumber(), player::KeyScanCode(key)));
  run.StepFrame();
  run.StepFrame();
}

// The system sounds started since the run began, in order.
inline std::vector<std::string> Sounds(const player::CHeadlessPlayer& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.Trace()) {
    const size_t at = line.find(" sound \"");
    if (at != std::string::npos) out.push_back(line.substr(at + 8, line.size() - at - 9));
  }
  return out;
}

}  // namespace player_steps
