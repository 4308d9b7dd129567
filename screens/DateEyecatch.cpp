// The date eye-catch: an animation over the pictures with a wallpaper in front, on which
// the day stands written downwards in numerals; the second wallpaper and day from step 23.
#include "host/Text.h"
#include "screens/Screen.h"

namespace {

constexpr uint32_t kAnimeLayer = 100;
constexpr uint32_t kWallpaperLayer = 1000;
constexpr uint32_t kSecondDayStep = 23;
constexpr int32_t kColumnX = 104;
constexpr int32_t kCellW = 43, kCellH = 36;
constexpr int32_t kTen = 10;
// Rows from the bottom: the last numeral, the one above it, the one above that.
constexpr int32_t kRows[3] = {450, 413, 375};

const char* EyecatchAnime() { return SJ("日付変更_統合03").c_str(); }
const char* WallpaperGroup() { return SJ("_日付変更_壁紙03").c_str(); }

}  // namespace

void CScreen::TakeDownEyecatchSprites() {
  ReleaseSprite(&EyecatchParts[0].SpriteId);
  for (uint32_t& id : EyecatchDigitIds) ReleaseSprite(&id);
}

void CScreen::ClearDateEyecatch() {
  TakeDownEyecatchSprites();
  for (CImagePart& part : EyecatchParts) {
    ReleaseSprite(&part.SpriteId);
    part.Image.Release();
    part.EntryIndex = -1;
  }
  MainScene.RemoveAnim(&AnimeId);
  AnimeSlots[0].Clear();
}

bool CScreen::SetupDateEyecatch(const std::string& firstWallpaper, uint32_t firstDay,
                                const std::string& secondWallpaper, uint32_t secondDay) {
  ClearDateEyecatch();
  if (LoadAnime(&AnimeArchive, EyecatchAnime(), &AnimeSlots[0])) {
    AnimeId = MainScene.AddAnim(kAnimeLayer, &AnimeSlots[0]);
  } else {
    AnimeSlots[0].Clear();
  }
  AnimeCountdown = 0;
  AnimeStep = 0;
  const std::string* names[3] = {&firstWallpaper, &secondWallpaper, nullptr};
  for (uint32_t i = 0; i < 3; ++i) {
    CImagePart& part = EyecatchParts[i];
    part.EntryIndex = LoadPart(&SysArchive, WallpaperGroup(), names[i] ? names[i]->c_str() : SJ("数字").c_str(), &part.Image);
  }
  EyecatchFirstDay = static_cast<int32_t>(firstDay);
  EyecatchSecondDay = static_cast<int32_t>(secondDay);
  // The pictures the scene command set stand under the animation from its first step.
  if (BgPart.SpriteId != kNoSpriteId) PictureScene.SetSpriteBlend(BgPart.SpriteId, 0, 255);
  PictureScene.ComposeTo(&BaseImage);
  return true;
}

bool CScreen::StepDateEyecatch(host::Window* window, uint8_t restart) {
  if (restart == 1) AnimeCountdown = 0;
  TakeDownEyecatchSprites();
  const bool second = AnimeStep >= kSecondDayStep;
  CImagePart& wallpaper = EyecatchParts[second ? 1 : 0];
  EyecatchParts[0].SpriteId = MainScene.AddImageSprite(kWallpaperLayer, &wallpaper.Image);
  const int32_t n = second ? EyecatchSecondDay : EyecatchFirstDay;
  // From the bottom up: the ones (or ten for a round number), ten, then the tens.
  int32_t cells[3] = {0, 0, 0};  // numeral 1..10 per row, 0 none
  const int32_t ones = n % 10, tens = (n / 10) % 10;
  // Days of 0, 100, 200 ... and below 0 have no numerals to write.
  if (n > 0 && n % 100 != 0) {
    if (ones != 0) {
      cells[0] = ones;
      if (tens != 0) cells[1] = kTen;
      if (tens >= 2) cells[2] = tens;
    } else {
      cells[0] = kTen;
      if (tens >= 2) cells[1] = tens;
    }
  }
  CImagePart& strip = EyecatchParts[2];
  for (int row = 0; row < 3; ++row) {
    if (cells[row] == 0 || !strip.Image.HasPixels()) continue;
    EyecatchDigitIds[row] = MainScene.AddSprite(kWallpaperLayer, kColumnX, kRows[row], kCellW, kCellH, &strip.Image,
                                                (cells[row] - 1) * kCellW, 0, 0, 255);
  }
  return StepSceneAnime(window, 0);
}
