// The window choices: two or three rows of text over the scene, inside a frame that opens
// in six pictures, with a bar under the row the player points at.
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint32_t kFrameLayer = 400;
constexpr uint32_t kHoverLayer = 401;
constexpr uint32_t kTextLayer = 500;
constexpr uint32_t kChoiceFont = 5;
constexpr uint32_t kFrameInLastStep = 15;  // frames 01..05 three calls each, 06 on the sixteenth
// The fade shows four dimmed frames, and the fifth call removes the sprites.
constexpr uint32_t kFadeOutSteps = 5;
constexpr int32_t kRowPitch = 40;

}  // namespace

// Erases every possible row, not just the ChoiceCount rows in use, so the third row of an earlier
// choice cannot linger under a choice of two. The letters are pixels in the shared TextImage, so
// releasing the sprites alone would leave them there to show up in the next text drawn over the
// same place.
void CScreen::ClearWindowChoiceRows(uint32_t startMode) {
  for (uint32_t row = 0; row < kWindowChoiceRows; ++row) {
    ClearImageRect(WindowChoiceRow(startMode, row), &TextImage);
    MarkDirty(WindowChoiceRow(startMode, row));
    ReleaseSprite(&ChoiceTextSpriteIds[row]);
  }
}

// Fills slot 0 of ChoiceFrameParts with the hover bar and slots 1 to kChoiceFrameSteps with the
// pictures of the opening frame. The count is stored as given; ShowWindowChoices and
// UpdateWindowChoiceHover do the checking and act on 2 or 3 only.
void CScreen::LoadChoiceFrame(host::Window*, uint8_t count, uint32_t startMode) {
  ChoiceCount = count;
  AnimeStep = 0;
  // The sprites go first, since they were made from the images that are loaded over below.
  for (CImagePart& part : ChoiceFrameParts) ReleaseSprite(&part.SpriteId);
  const char* group = LayoutGroup(LAYOUT_WINDOW_CHOICES, startMode);
  // A start mode without a layout group of its own uses that of mode 0.
  if (!group) group = LayoutGroup(LAYOUT_WINDOW_CHOICES, 0);
  CImagePart& bar = ChoiceFrameParts[0];
  bar.EntryIndex = LoadPart(&SysArchive, group, ChoiceHoverPartName(), &bar.Image);
  for (uint32_t step = 1; step <= kChoiceFrameSteps; ++step) {
    CImagePart& frame = ChoiceFrameParts[step];
    frame.EntryIndex = LoadPart(&SysArchive, group, ChoiceFramePartName(step), &frame.Image);
  }
}

// Shows one picture of the opening per call and returns true once the last is up. Slot 1 holds the
// one frame sprite whichever picture it shows, so the fade and the release need only slots 0 and
// 1.
bool CScreen::StepChoiceFrameIn(host::Window* window) {
  uint32_t& frameSprite = ChoiceFrameParts[1].SpriteId;
  ReleaseSprite(&frameSprite);
  // Integer division holds each picture for three calls: AnimeStep 0 to 2 gives picture 1, 12 to
  // 14 gives 5, and 15 gives 6.
  const uint32_t step = 1 + (AnimeStep < kFrameInLastStep ? AnimeStep : kFrameInLastStep) / 3;
  frameSprite = MainScene.AddImageSprite(kFrameLayer, &ChoiceFrameParts[step].Image);
  MainScene.Render(window);
  // The counter stops at 15, so calling again after the end just redraws picture 6 and returns
  // true.
  if (AnimeStep < kFrameInLastStep) {
    ++AnimeStep;
    return false;
  }
  return true;
}

// Rebuilds the rows from scratch: old text, hit areas and bar go before new ones are made, so it
// can be called again for the same choice. With any other row count or too short a list, the rows
// stay empty and the scene is still rendered.
bool CScreen::ShowWindowChoices(host::Window* window, const std::vector<ChoiceRecord>& choices, CInputState* input,
                                uint32_t startMode) {
  ClearWindowChoiceRows(startMode);
  if (input) {
    for (uint32_t id = kFirstChoiceHit; id <= kLastChoiceHit; ++id) input->RemoveHitArea(id);
  }
  SelectFont(kChoiceFont);
  TextRenderer.SetFontColor(TextColor);
  ReleaseSprite(&ChoiceFrameParts[0].SpriteId);
  // Two or three rows; the list must hold them all.
  const uint32_t rows = ChoiceCount;
  if ((rows == 2 || rows == 3) && choices.size() >= rows) {
    for (uint32_t row = 0; row < rows; ++row) {
      const RECT& r = WindowChoiceRow(startMode, row);
      if (input) input->AddHitRect(kFirstChoiceHit + row, r.left, r.top, r.right, r.bottom);
      ChoiceTextSpriteIds[row] = AddTextSprite(kTextLayer, r);
      DrawTextInRect(ChoiceText(choices[row]).c_str(), r, 1, nullptr, &TextImage);
    }
  }
  return MainScene.Render(window);
}

// Drops the bar and adds it again on each call, so it follows the selection and vanishes when the
// selected id is no row.
bool CScreen::UpdateWindowChoiceHover(host::Window* window, CInputState* input) {
  CImagePart& bar = ChoiceFrameParts[0];
  ReleaseSprite(&bar.SpriteId);
  const int32_t id = input ? input->GetSelectedId() : 0;
  // Ids count from 1 here, and 0 stands for no selection or no input object. The bar also needs
  // pixels, as its picture may not have loaded.
  if ((ChoiceCount == 2 || ChoiceCount == 3) && id >= 1 && id <= ChoiceCount && bar.Image.HasPixels()) {
    const RECT& r = bar.Image.rect;
    // The picture's own rectangle is the place over the first row; id 3 puts the bar 2 * 40 = 80
    // pixels lower.
    bar.SpriteId = MainScene.AddSprite(kHoverLayer, r.left, r.top + kRowPitch * (id - 1), r.right - r.left,
                                       r.bottom - r.top, &bar.Image, r.left, r.top, 0, 255);
  }
  return MainScene.Render(window);
}

// Needed between the opening and the fade, which share AnimeStep: the opening leaves it at 15, and
// a fade started from there would pass its limit on the first call and end without dimming.
void CScreen::ResetChoiceCounters() {
  AnimeCountdown = 0;
  AnimeStep = 0;
}

// Expects AnimeStep at 0 on the first call and returns true when everything is gone. The images
// stay loaded; ReleaseWindowChoices frees those.
bool CScreen::StepWindowChoiceFadeOut(host::Window* window, uint32_t startMode) {
  ++AnimeStep;
  if (AnimeStep < kFadeOutSteps) {
    // Steps 1 to 4 give 204, 153, 102 and 51, so the product stays within the byte.
    const uint8_t opacity = static_cast<uint8_t>((kFadeOutSteps - AnimeStep) * 51);
    for (uint32_t id : ChoiceTextSpriteIds) MainScene.SetSpriteBlend(id, 3, opacity);
    MainScene.SetSpriteBlend(ChoiceFrameParts[0].SpriteId, 3, opacity);
    MainScene.SetSpriteBlend(ChoiceFrameParts[1].SpriteId, 3, opacity);
    MainScene.Render(window);
    return false;
  }
  ClearWindowChoiceRows(startMode);
  ReleaseSprite(&ChoiceFrameParts[0].SpriteId);
  ReleaseSprite(&ChoiceFrameParts[1].SpriteId);
  MainScene.Render(window);
  return true;
}

// Takes the sprites down before freeing the images they draw from. An EntryIndex of -1 marks each
// slot as holding no loaded part.
void CScreen::ReleaseWindowChoices(uint32_t startMode) {
  ClearWindowChoiceRows(startMode);
  ReleaseSprite(&ChoiceFrameParts[0].SpriteId);
  ReleaseSprite(&ChoiceFrameParts[1].SpriteId);
  for (CImagePart& part : ChoiceFrameParts) {
    part.Image.Release();
    part.EntryIndex = -1;
  }
}

void CScreen::ForgetChoiceAndDateIds() {
  // The scene that held these sprites was emptied: the ids are handed out again.
  for (uint32_t& id : ChoiceTextSpriteIds) id = kNoSpriteId;
  // The ids are overwritten and not passed to ReleaseSprite, because a stale id may by now belong
  // to a new sprite, which would then be removed.
  for (uint32_t& id : ChoiceScreenTextIds) id = kNoSpriteId;
  for (CImagePart& part : ChoiceFrameParts) part.Reset();
  for (CImagePart& part : ChoiceScreenParts) part.Reset();
  AnimeId = kNoSpriteId;
  // The corner date stops and forgets its parts; the eye-catch's sprites went with the scene.
  DateOverlayFrame = -1;
  for (uint32_t& id : DateDigitSpriteIds) id = kNoSpriteId;
  for (CImagePart& part : DateParts) part.Reset();
  for (CImagePart& part : DateFrameParts) part.Reset();
  // Only the sprite id is cleared here; the other fields of these parts keep their values.
  for (CImagePart& part : EyecatchParts) part.SpriteId = kNoSpriteId;
  for (uint32_t& id : EyecatchDigitIds) id = kNoSpriteId;
}
