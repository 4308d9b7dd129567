#pragma once
// What the display object keeps for the config screen: the parts of its layout group, the
// rectangles of its check boxes, controls and buttons, and the sprites that show the marks,
// the knobs, the hover faces and the popup.
#include <cstdint>

#include "graphics/SpriteScene.h"
#include "host/Geometry.h"
#include "screens/ImagePart.h"

// Hit ids: the check boxes and the three volume bars, then the eight buttons.
enum ConfigHitId : uint32_t {
  HIT_CONFIG_SPEED_FIRST = 2000,
  HIT_CONFIG_EFFECTS_FIRST = 2001,
  HIT_CONFIG_CUSTOM = 2002,
  HIT_CONFIG_FULL_SCREEN = 2003,
  HIT_CONFIG_WINDOW = 2004,
  HIT_CONFIG_EFFECT_NORMAL = 2005,
  HIT_CONFIG_EFFECT_FAST = 2006,
  HIT_CONFIG_EFFECT_NONE = 2007,
  HIT_CONFIG_SKIP_READ = 2008,
  HIT_CONFIG_SKIP_ALL = 2009,
  HIT_CONFIG_MESSAGE_NORMAL = 2010,
  HIT_CONFIG_MESSAGE_FAST = 2011,
  HIT_CONFIG_MESSAGE_NO_WAIT = 2012,
  HIT_CONFIG_BGM_ON = 2013,
  HIT_CONFIG_VOICE_ON = 2014,
  HIT_CONFIG_SE_ON = 2015,
  HIT_CONFIG_BGM_BAR = 2016,
  HIT_CONFIG_VOICE_BAR = 2017,
  HIT_CONFIG_SE_BAR = 2018,
  HIT_CONFIG_PAD = 2019,
  HIT_CONFIG_DETAILED = 2020,
  HIT_CONFIG_SAVE = 2021,  // in-game only
  HIT_CONFIG_LOAD = 2022,
  HIT_CONFIG_TITLE = 2023,
  HIT_CONFIG_START_OVER = 2024,
  HIT_CONFIG_END = 2025,
  HIT_CONFIG_GAME = 2026,  // in-game only
  HIT_CONFIG_FIRST = HIT_CONFIG_SPEED_FIRST,
  HIT_CONFIG_LAST = HIT_CONFIG_GAME,
};

constexpr uint32_t kConfigCheckCount = 16;   // check boxes 2000..2015
constexpr uint32_t kConfigBarCount = 3;      // BGM, voice, SE
constexpr uint32_t kConfigSelectCount = 19;  // controls 2000..2018
constexpr uint32_t kConfigButtonCount = 8;   // buttons 2019..2026
constexpr uint32_t kConfigMarkCount = kConfigCheckCount + kConfigBarCount;

// The four parts of the page, in loading order.
enum ConfigPart : uint32_t {
  CONFIG_BASE = 0,
  CONFIG_PRESET_COVER = 1,  // over the detailed options while a preset is chosen
  CONFIG_CHECK = 2,
  CONFIG_KNOB = 3,
  CONFIG_PART_COUNT = 4,
};

// The button parts: the cover over the buttons the title lacks, then each button's hover
// and pressed faces.
constexpr uint32_t kConfigButtonPartCount = 1 + 2 * kConfigButtonCount;
constexpr uint32_t kConfigUnavailableCover = 0;
constexpr uint32_t kConfigPopupCount = 2;  // speed first, effects first

// Layers of the overlay scene.
enum ConfigLayer : uint32_t {
  Z_CONFIG_BASE = 0,
  Z_CONFIG_MARK = 50,
  Z_CONFIG_PRESET_COVER = 51,
  Z_CONFIG_HOVER = 60,
};

// Names of the layout (Shift-JIS); each null for an index outside its table.
const char* ConfigPartName(uint32_t part);
const char* ConfigCheckRectName(uint32_t check);
const char* ConfigSelectRectName(uint32_t control);
const char* ConfigButtonPartName(uint32_t part);
// The button rectangles in reading order, and the hit id of each.
const char* ConfigButtonRectName(uint32_t button);
uint32_t ConfigButtonRectHit(uint32_t button);
const char* ConfigPopupName(uint32_t popup);
// The hover face of a button's hit id (its pressed face is the next part); 0 for an id
// that is no button.
uint32_t ConfigHoverPartOf(uint32_t hitId);

struct ConfigScreenState {
  ConfigScreenState() { ForgetSprites(); }
  // Every sprite id of the screen to -1 (the scene is emptied by the caller).
  void ForgetSprites();

  CImagePart ConfigParts[CONFIG_PART_COUNT];
  RECT ConfigCheckRects[kConfigCheckCount] = {};
  // The check marks by check box, then the knobs of the BGM, voice and SE bars.
  uint32_t ConfigMarkSprites[kConfigMarkCount];
  RECT ConfigSelectRects[kConfigSelectCount] = {};
  CImagePart ConfigButtonParts[kConfigButtonPartCount];
  RECT ConfigButtonRects[kConfigButtonCount] = {};
  CImagePart ConfigPopupParts[kConfigPopupCount];
  uint32_t ConfigPopupSpriteId;  // one serves both popups
  uint32_t ConfigHoverSpriteId;  // the hovered button's face
};
