// The title of StartMode 2: seven buttons, and up to five start points that open as the
// unlock level (persistent flag 28) rises, each of the four later ones with its badge.
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr const char* kPointTitleNames[kTitlePartCount] = {
    nullptr,    "sct_start",   "clc_start",   "sct_load",  "clc_load",  "sct_sys",   "clc_sys",  "sct_gallery",
    "clc_gallery", "sct_voice", "clc_voice",  "sct_tytle", "clc_tytle", "sct_exit",  "clc_exit", "base_181",
    "base_185", "base_189",    "base_191",    "sct_180",   "clc_180",   "sct_181",   "clc_181",  "sct_185",
    "clc_185",  "sct_189",     "clc_189",     "sct_191",   "clc_191",   nullptr};

constexpr TitleButton kPointTitleButtons[] = {
    {HIT_POINT_TITLE_START, TITLE_PART_START},
    {HIT_POINT_TITLE_LOAD, TITLE_PART_LOAD},
    {HIT_POINT_TITLE_CONFIG, TITLE_PART_CONFIG},
    {HIT_POINT_TITLE_GALLERY, TITLE_PART_GALLERY},
    {HIT_POINT_TITLE_HIDDEN_LIST, TITLE_PART_HIDDEN_LIST},
    {HIT_POINT_TITLE_START_SELECT, TITLE_PART_START_SELECT},
    {HIT_POINT_TITLE_EXIT, TITLE_PART_POINT_TITLE_EXIT},
};
constexpr uint32_t kPointTitleButtonCount = sizeof kPointTitleButtons / sizeof kPointTitleButtons[0];

uint32_t PointHoverPart(uint32_t point) { return TITLE_PART_FIRST_START_POINT + 2 * point; }

// Start points the level opens: 0 and 1 at level 1, one more with each level up to 4.
uint32_t OpenStartPoints(int32_t unlockLevel) {
  const int32_t level = StartPointLevel(unlockLevel);
  return level == 0 ? 0 : static_cast<uint32_t>(level) + 1;
}

}  // namespace

void CScreen::BuildStartPointTitle(host::Window*, uint32_t startMode, int32_t unlockLevel) {
  const char* names[kTitlePartCount];
  for (uint32_t i = 0; i < kTitlePartCount; ++i) names[i] = kPointTitleNames[i];
  names[TITLE_PART_PICTURE] = unlockLevel == 0 ? "start" : "start2";
  BeginTitleBuild(LayoutGroup(LAYOUT_TITLE, startMode), names, kTitlePartCount, TitleParts);
  // A badge for each start point after the first that the level opens; a level out of
  // range opens none.
  const uint32_t open = OpenStartPoints(unlockLevel);
  for (uint32_t point = 1; point < open; ++point) {
    CImagePart& badge = TitleParts[TITLE_PART_FIRST_BADGE + point - 1];
    badge.SpriteId = MainScene.AddImageSprite(kTitleHoverLayer, &badge.Image);
  }
  if (unlockLevel != 0) {
    CImagePart& first = TitleParts[PointHoverPart(0)];
    first.SpriteId = MainScene.AddImageSprite(kPointTitleHoverLayer, &first.Image);
  }
  TitleLastShown = 0;
  FinishTitleBuild();
}

void CScreen::RegisterStartPointTitleHits(host::Window*, CInputState* input, int32_t unlockLevel) {
  RegisterButtons(input, TitleParts, kPointTitleButtons, kPointTitleButtonCount);
  if (!input) return;
  // A start point's pressed part gives its area.
  for (uint32_t point = 0; point < OpenStartPoints(unlockLevel); ++point) {
    input->AddHitImage(HIT_FIRST_START_POINT + point, &TitleParts[PointHoverPart(point) + 1].Image, false);
  }
}

bool CScreen::UpdateStartPointTitleHover(host::Window* window, CInputState* input, uint32_t selectedPoint,
                                         int32_t unlockLevel) {
  DrawButtonFaces(TitleParts, kPointTitleButtons, kPointTitleButtonCount, kPointTitleHoverLayer, input);
  for (uint32_t point = 0; point < kStartPointCount; ++point) ReleaseSprite(&TitleParts[PointHoverPart(point) + 1].SpriteId);
  const int32_t level = StartPointLevel(unlockLevel);
  const int32_t selected = input ? input->GetSelectedId() : 0;
  const int32_t point = selected - static_cast<int32_t>(HIT_FIRST_START_POINT);
  // A pointed start point is shown pressed, whether or not the decide code is down.
  if (level != 0 && point >= 0 && point < static_cast<int32_t>(kStartPointCount)) {
    CImagePart& pressed = TitleParts[PointHoverPart(static_cast<uint32_t>(point)) + 1];
    pressed.SpriteId = MainScene.AddImageSprite(kStartPointPressedLayer, &pressed.Image);
  }
  if (selectedPoint != TitleLastShown) {
    for (uint32_t k = 0; k < kStartPointCount; ++k) ReleaseSprite(&TitleParts[PointHoverPart(k)].SpriteId);
    if (level != 0 && selectedPoint < kStartPointCount) {
      CImagePart& highlight = TitleParts[PointHoverPart(selectedPoint)];
      highlight.SpriteId = MainScene.AddImageSprite(kPointTitleHoverLayer, &highlight.Image);
    }
    TitleLastShown = selectedPoint;
  }
  MainScene.Render(window);
  return false;
}
