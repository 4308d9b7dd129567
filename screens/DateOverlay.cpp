// The corner date: a page that flips in over sixteen frames, shows the month, the day in
// digits and the weekday for fifty-four, fades over ten and goes.
#include <cstdio>

#include "host/Text.h"
#include "screens/Screen.h"

namespace {

// Drives the overlay from one counter, DateOverlayFrame, where -1 means idle. Setup loads the
// pictures and sets it to 0; a step then takes down the previous sprites, draws the frame for the
// current count and adds 1, until the count reaches kReleaseAt and the pictures are released. The
// group and part names outlive that release, because a save still exports them, and go only when
// the overlay is cleared or set up again.
constexpr uint32_t kPageLayer = 300;
constexpr uint32_t kDateLayer = 301;
constexpr int32_t kStandFrom = 16;
constexpr int32_t kFadeFrom = 70;
constexpr int32_t kReleaseAt = 80;
constexpr int32_t kFadeStep = 25;
constexpr uint8_t kBlendOpacity = 3;

enum DatePart : uint32_t { PAGE = 0, NO_PART = 1, MONTH = 2, DAY = 3, WEEKDAY = 4, DIGITS = 5 };

// The leading decimal digits of a name, at most nine of them; 0 when there are none.
int32_t LeadingNumber(const std::string& name) {
  int32_t n = 0;
  for (size_t i = 0; i < name.size() && i < 9 && name[i] >= '0' && name[i] <= '9'; ++i) n = n * 10 + (name[i] - '0');
  return n;
}

}  // namespace

// DateFrameParts[0] holds the sprite id for whichever flip frame is up, so the other frame parts
// have none to release.
void CScreen::TakeDownDateOverlay() {
  for (CImagePart& part : DateParts) ReleaseSprite(&part.SpriteId);
  for (uint32_t& id : DateDigitSpriteIds) ReleaseSprite(&id);
  ReleaseSprite(&DateFrameParts[0].SpriteId);
}

// Sprites go before the images they were made from. Group and Name stay untouched here.
void CScreen::ReleaseDateOverlay() {
  TakeDownDateOverlay();
  DateOverlayFrame = -1;
  for (CImagePart& part : DateParts) {
    part.Image.Release();
    part.EntryIndex = -1;
  }
  for (CImagePart& part : DateFrameParts) {
    part.Image.Release();
    part.EntryIndex = -1;
  }
}

void CScreen::ClearDateOverlay() {
  ReleaseDateOverlay();
  for (CImagePart& part : DateParts) {
    part.Group.clear();
    part.Name.clear();
  }
}

void CScreen::SetupDateOverlay(const std::string& group, const std::string& monthPart, const std::string& dayPart,
                               const std::string& weekdayPart) {
  ClearDateOverlay();
  // With an empty group the counter stays at -1, so later steps do nothing.
  if (group.empty()) return;
  DateOverlayFrame = 0;
  for (uint32_t i = 0; i < kDateFrameCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Anime/%02u", i + 1);
    DateFrameParts[i].EntryIndex = LoadPart(&SysArchive, group.c_str(), name, &DateFrameParts[i].Image);
  }
  // The order must match DatePart, whose values index DateParts.
  const std::string names[6] = {"Anime/16", "NULL", monthPart, dayPart, weekdayPart, SJ("日付")};
  for (uint32_t i = 0; i < 6; ++i) {
    CImagePart& part = DateParts[i];
    part.Group = group;
    part.Name = names[i];
    part.SpriteId = kNoSpriteId;
    // The second entry only records a name.
    if (i != NO_PART) part.EntryIndex = LoadPart(&SysArchive, group.c_str(), part.Name.c_str(), &part.Image);
  }
  SysArchive.GetRect(&DateCellRect, group.c_str(), SJ("数値範囲").c_str());
  SysArchive.GetRect(&DateOnesRect, group.c_str(), SJ("日一表示位置").c_str());
  SysArchive.GetRect(&DateTensRect, group.c_str(), SJ("日十表示位置").c_str());
}

void CScreen::StepDateOverlay() {
  if (DateOverlayFrame < 0) return;
  const int32_t f = DateOverlayFrame;
  TakeDownDateOverlay();
  // Count 80 draws nothing: the last sprites are already down, and the release puts the counter
  // back to -1.
  if (f >= kReleaseAt) {
    ReleaseDateOverlay();
    return;
  }
  if (f < kStandFrom) {
    DateFrameParts[0].SpriteId = MainScene.AddImageSprite(kPageLayer, &DateFrameParts[f].Image);
    ++DateOverlayFrame;
    return;
  }
  const bool fading = f >= kFadeFrom;
  const uint8_t mode = fading ? kBlendOpacity : 0;
  // Count 70 still gives 255 and count 79 gives 255 - 25 * 9 = 30. The release at 80 comes before
  // the value could drop below 0 and wrap in the uint8_t.
  const uint8_t opacity = fading ? static_cast<uint8_t>(255 - kFadeStep * (f - kFadeFrom)) : 255;
  auto show = [&](DatePart index, uint32_t layer) {
    CImagePart& part = DateParts[index];
    if (!part.Image.HasPixels()) return;
    const RECT& r = part.Image.rect;
    // The image's rectangle gives both the place on screen and the offset into the picture.
    part.SpriteId = MainScene.AddSprite(layer, r.left, r.top, r.right - r.left, r.bottom - r.top, &part.Image, r.left,
                                        r.top, mode, opacity);
  };
  show(PAGE, kPageLayer);
  show(MONTH, kDateLayer);
  show(DAY, kDateLayer);
  show(WEEKDAY, kDateLayer);
  const int32_t n = LeadingNumber(DateParts[DAY].Name);
  // Ones first, to match places: 25 gives {5, 2}. Hundreds are dropped, and a name without leading
  // digits shows a single 0.
  const int32_t digits[2] = {n % 10, (n / 10) % 10};
  const RECT* places[2] = {&DateOnesRect, &DateTensRect};
  CImagePart& strip = DateParts[DIGITS];
  for (int i = 0; i < 2; ++i) {
    // The ones always stand; the tens only when they are not 0.
    if (i == 1 && digits[1] == 0) break;
    if (!strip.Image.HasPixels()) break;
    const RECT& at = *places[i];
    DateDigitSpriteIds[i] = MainScene.AddSprite(kDateLayer, at.left, at.top, at.right - at.left, at.bottom - at.top,
                                                &strip.Image, digits[i] * DateCellRect.right - DateCellRect.left,
                                                DateCellRect.top, mode, opacity);
  }
  ++DateOverlayFrame;
}
