#pragma once
// The three screens shown before a game starts: the five-button title, the start-point
// title and the start select. Their hit ids, and where each part sits in the display
// object's two part blocks.
#include <cstdint>

constexpr uint32_t kTitlePartCount = 30;
constexpr uint32_t kStartSelectPartCount = 12;

// Five-button title (StartMode 0 and 1).
enum TitleHit : uint32_t {
  HIT_TITLE_START = 126,
  HIT_TITLE_LOAD = 127,
  HIT_TITLE_CONFIG = 128,
  HIT_TITLE_EXTRAS = 129,
  HIT_TITLE_EXIT = 130,
};

// Start-point title (StartMode 2): seven buttons, then the start points 133 + point.
enum StartPointTitleHit : uint32_t {
  HIT_POINT_TITLE_START = 126,
  HIT_POINT_TITLE_LOAD = 127,
  HIT_POINT_TITLE_CONFIG = 128,
  HIT_POINT_TITLE_GALLERY = 129,
  HIT_POINT_TITLE_HIDDEN_LIST = 130,
  HIT_POINT_TITLE_START_SELECT = 131,
  HIT_POINT_TITLE_EXIT = 132,
  HIT_FIRST_START_POINT = 133,
  HIT_LAST_START_POINT = 137,
};
constexpr uint32_t kStartPointCount = 5;
// The highest unlock level; a level above it (or below 0) opens no start point.
constexpr int32_t kMaxUnlockLevel = 4;

// Start select: the three stories and the exit.
enum StartSelectHit : uint32_t {
  HIT_SELECT_STORY_1 = 126,    // StartMode 0
  HIT_SELECT_STORY_1_8 = 127,  // StartMode 2
  HIT_SELECT_STORY_2 = 128,    // StartMode 1
  HIT_SELECT_EXIT = 129,
};

// Part indexes. Every button is a hover part followed by its pressed part.
enum TitlePartIndex : uint32_t {
  TITLE_PART_PICTURE = 0,
  TITLE_PART_START = 1,
  TITLE_PART_LOAD = 3,
  TITLE_PART_CONFIG = 5,
  TITLE_PART_GALLERY = 7,
  TITLE_PART_HIDDEN_LIST = 9,       // start-point title only
  TITLE_PART_EXIT = 11,             // five-button title
  TITLE_PART_START_SELECT = 11,     // start-point title
  TITLE_PART_POINT_TITLE_EXIT = 13,
  TITLE_PART_FIRST_BADGE = 15,      // four badges, start points 1 to 4
  TITLE_PART_FIRST_START_POINT = 19,  // hover and pressed part of point k at 19 + 2 k
};

enum StartSelectPartIndex : uint32_t {
  SELECT_PART_PICTURE = 0,
  SELECT_PART_STORY_1 = 1,
  SELECT_PART_STORY_1_8 = 3,
  SELECT_PART_STORY_2 = 5,
  SELECT_PART_EXIT = 7,
  SELECT_PART_FIRST_LOGO = 9,  // logos of the stories 126, 127, 128
};

// A button of the three screens: its hit id and its hover part, which its pressed part follows.
struct TitleButton {
  uint32_t hitId;
  uint32_t hoverPart;
};

// Layers of the three screens on the main scene.
constexpr uint32_t kTitlePictureLayer = 100;
constexpr uint32_t kTitleHoverLayer = 400;   // five-button title and start select; the badges
constexpr uint32_t kPointTitleHoverLayer = 401;  // start-point title's buttons and highlight
constexpr uint32_t kStartPointPressedLayer = 402;

// The unlock level as the start points take it: 0 to 4, anything else none.
inline int32_t StartPointLevel(int32_t unlockLevel) {
  return unlockLevel >= 0 && unlockLevel <= kMaxUnlockLevel ? unlockLevel : 0;
}
