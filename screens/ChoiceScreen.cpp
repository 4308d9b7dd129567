// The choice screen: up to ten buttons down the side of the screen, opened by an animation
// chosen by their number, with the hovered and pressed faces of the button pointed at.
#include <algorithm>

#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint32_t kFrameLayer = 400;
constexpr uint32_t kHoverLayer = 401;
constexpr uint32_t kTextLayer = 500;
constexpr uint32_t kOpeningLayer = 1000;
constexpr uint32_t kChoiceFont = 3;
// Buttons take three parts each, 0 to 29, which leaves 30 for the frame. Button 1 has its sprite
// holder at 0 and its faces at 1 and 2; button 10 has them at 27, 28 and 29.
constexpr uint32_t kFramePart = 30;
constexpr uint32_t kFadeOutSteps = 5;

// Button k (1..10): the part that holds its hover sprite, its hover face, its pressed face.
uint32_t HoverSlot(uint32_t k) { return 3 * k - 3; }
uint32_t HoverFace(uint32_t k) { return 3 * k - 2; }
uint32_t PressedFace(uint32_t k) { return 3 * k - 1; }

}  // namespace

// Goes through all ten places whatever ChoiceCount says, so texts from a longer list do not
// survive. The places are marked dirty so that the next render repaints them.
void CScreen::ClearChoiceScreenTexts() {
  for (uint32_t i = 0; i < kChoiceScreenButtons; ++i) {
    ClearImageRect(ChoiceScreenTextRect(i), &TextImage);
    MarkDirty(ChoiceScreenTextRect(i));
    ReleaseSprite(&ChoiceScreenTextIds[i]);
  }
}

// Loads the faces of all ten buttons first, then the frame and opening that fit the number of
// choices. ChoiceCount is kept for PlaceChoiceButtons; zero or more than ten choices set it to 0,
// show a message and return false.
bool CScreen::BuildChoiceLayout(const std::vector<ChoiceRecord>& choices) {
  // The whole number is checked: one beyond a byte must not wrap into the table.
  const size_t count = choices.size();
  // With 257 choices a bare cast would give 1; comparing the full size first gives 0 and the
  // refusal below.
  ChoiceCount = count <= kChoiceScreenButtons ? static_cast<uint8_t>(count) : 0;
  const char* group = ChoiceScreenGroup();
  for (uint32_t k = 1; k <= kChoiceScreenButtons; ++k) {
    for (uint32_t slot : {HoverFace(k), PressedFace(k)}) {
      CImagePart& part = ChoiceScreenParts[slot];
      const char* name = slot == HoverFace(k) ? ChoiceScreenHoverName(k) : ChoiceScreenPressedName(k);
      part.EntryIndex = LoadPart(&SysArchive, group, name, &part.Image);
    }
  }
  AnimeCountdown = 0;
  AnimeStep = 0;
  if (ChoiceCount == 0) {
    host::GetBackend().ShowMessageBox(nullptr, SJ("選択肢数不良"), SJ("確認"), host::MB_OK);
    return false;
  }
  CImagePart& frame = ChoiceScreenParts[kFramePart];
  frame.EntryIndex = LoadPart(&SysArchive, group, ChoiceScreenFrameName(ChoiceCount), &frame.Image);
  // The animation slot is loaded again only once nothing shows it.
  if (AnimeId != kNoSpriteId) MainScene.RemoveAnim(&AnimeId);
  // A missing opening is not a failure: the slot is left empty and the build still returns true.
  if (LoadAnime(&AnimeArchive, ChoiceScreenOpeningName(ChoiceCount), &AnimeSlots[0])) {
    AnimeId = MainScene.AddAnim(kOpeningLayer, &AnimeSlots[0]);
  } else {
    AnimeSlots[0].Clear();
  }
  return true;
}

bool CScreen::StepChoiceScreenOpen(host::Window* window) { return StepFullScreenAnime(window, 0); }

// Takes over once the opening has been shown. Old texts, hit areas, hover sprites and the frame go
// before new ones are added, so calling it again does not pile them up.
bool CScreen::PlaceChoiceButtons(host::Window* window, const std::vector<ChoiceRecord>& choices,
                                 CInputState* input) {
  MainScene.RemoveAnim(&AnimeId);
  ClearChoiceScreenTexts();
  if (input) {
    for (uint32_t id = kFirstChoiceHit; id <= kLastChoiceHit; ++id) input->RemoveHitArea(id);
  }
  SelectFont(kChoiceFont);
  TextRenderer.SetFontColor(TextColor);
  for (uint32_t k = 1; k <= kChoiceScreenButtons; ++k) ReleaseSprite(&ChoiceScreenParts[HoverSlot(k)].SpriteId);
  CImagePart& frame = ChoiceScreenParts[kFramePart];
  ReleaseSprite(&frame.SpriteId);
  frame.SpriteId = MainScene.AddImageSprite(kFrameLayer, &frame.Image);
  // The smaller of the two numbers keeps choices[k - 1] inside the list, and a refused build, with
  // ChoiceCount 0, places no buttons.
  const uint32_t n = std::min<size_t>(ChoiceCount, choices.size());
  for (uint32_t k = n; k >= 1; --k) {
    // The hit id is the button number itself, counted from 1, which UpdateChoiceScreenHover reads
    // back; rectangles, texts and choices count from 0, hence k - 1.
    if (input) input->AddHitImage(k, &ChoiceScreenParts[PressedFace(k)].Image, false);
    const RECT& r = ChoiceScreenTextRect(k - 1);
    ChoiceScreenTextIds[k - 1] = AddTextSprite(kTextLayer, r);
    DrawTextInRect(ChoiceText(choices[k - 1]).c_str(), r, 1, nullptr, &TextImage);
  }
  return MainScene.Render(window);
}

// Releasing the sprite of every button before adding one means at most one face is lit, and none
// when the selected id is not a button's.
bool CScreen::UpdateChoiceScreenHover(host::Window* window, CInputState* input) {
  for (uint32_t k = 1; k <= kChoiceScreenButtons; ++k) ReleaseSprite(&ChoiceScreenParts[HoverSlot(k)].SpriteId);
  const int32_t id = input ? input->GetSelectedId() : 0;
  if (id >= 1 && id <= static_cast<int32_t>(kChoiceScreenButtons)) {
    const uint32_t k = static_cast<uint32_t>(id);
    // No null check is needed here: without input the id is 0 and this branch is not reached.
    const bool pressed = input->HeldBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
    CImagePart& face = ChoiceScreenParts[pressed ? PressedFace(k) : HoverFace(k)];
    ChoiceScreenParts[HoverSlot(k)].SpriteId = MainScene.AddImageSprite(kHoverLayer, &face.Image);
  }
  return MainScene.Render(window);
}

// Meant to be called until it returns true. Counting from AnimeStep 0, the first four calls draw
// at opacity 204, 153, 102 and 51, and the fifth removes texts, faces and frame. A counter that
// does not start at 0 shortens the fade.
bool CScreen::StepChoiceScreenFadeOut(host::Window* window) {
  ++AnimeStep;
  CImagePart& frame = ChoiceScreenParts[kFramePart];
  if (AnimeStep < kFadeOutSteps) {
    const uint8_t opacity = static_cast<uint8_t>((kFadeOutSteps - AnimeStep) * 51);
    for (uint32_t id : ChoiceScreenTextIds) MainScene.SetSpriteBlend(id, 3, opacity);
    MainScene.SetSpriteBlend(frame.SpriteId, 3, opacity);
    MainScene.Render(window);
    return false;
  }
  ClearChoiceScreenTexts();
  for (uint32_t k = 1; k <= kChoiceScreenButtons; ++k) ReleaseSprite(&ChoiceScreenParts[HoverSlot(k)].SpriteId);
  ReleaseSprite(&frame.SpriteId);
  MainScene.Render(window);
  return true;
}

// Users go before what they point to: the animation before its slot is cleared, and each sprite
// before its part's image is released.
void CScreen::ReleaseChoiceScreen() {
  MainScene.RemoveAnim(&AnimeId);
  AnimeSlots[0].Clear();
  ClearChoiceScreenTexts();
  for (CImagePart& part : ChoiceScreenParts) {
    ReleaseSprite(&part.SpriteId);
    part.Image.Release();
    part.EntryIndex = -1;
  }
}
