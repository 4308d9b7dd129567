#pragma once
// One page the player has read, as the message states file it and the backlog screen
// shows and replays it. Texts are Shift-JIS.
#include <cstdint>
#include <string>

struct BacklogRecord {
  std::string speaker;
  std::string text;
  std::string voiceName;    // empty when the page had no voice
  std::string speakerName;  // the sound manager's speaker; empty when filed while skipping
  int32_t speakerGroup = 0;
};
