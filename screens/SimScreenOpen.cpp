// The simulation screen brought in over the story and back out: opening, rebuilding after
// a story scene, closing, and the cross-fade between the two captured screens.
#include <algorithm>
#include <cstring>

#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr int32_t kStripHeight = 4;

// The whole of a screen-sized image onto another of the same size.
void CopyScreen(CImage& from, CImage& to) {
  uint32_t* src = from.DrawablePixels();
  uint32_t* dst = to.DrawablePixels();
  if (!src || !dst || from.GetWidth() != to.GetWidth() || from.GetHeight() != to.GetHeight()) return;
  std::memcpy(dst, src, size_t{from.GetWidth()} * from.GetHeight() * sizeof(uint32_t));
}

}  // namespace

void CScreen::ComposeMainSceneInto(CDibImage& image) {
  // What no sprite covers (a part the archive lacks) is black, not the last fade's picture.
  image.ClearOpaque(0);
  const RECT& whole = BaseImage.rect;
  MainScene.AddDirtyRect(whole.left, whole.top, whole.right, whole.bottom);
  MainScene.ComposeTo(&image);
}

void CScreen::ClearSimScene(CInputState* input) {
  if (input) input->ClearHitAreas();
  MainScene.ClearAnims();
  MainScene.ClearAll();
  ForgetMainSceneIds();
  Sim.ids.Forget();
  Sim.blind.id = Sim.event.id = Sim.banner.id = Sim.rating.id = kNoSpriteId;
}

void CScreen::ReleaseBlindStills() {
  for (uint32_t& id : Sim.ids.blinds) ReleaseSprite(&id);
}

void CScreen::ReleaseStoryWindow(CInputState* input) {
  ClearTextImage();
  ReleaseSprite(&NameFramePart.SpriteId);
  ReleaseSprite(&WindowBaseParts[0].SpriteId);
  ReleaseSprite(&TextAreaFillSpriteId);
  for (uint32_t& id : WindowButtonHoverIds) ReleaseSprite(&id);
  UnregisterWindowButtons(input);
}

void CScreen::ClearStoryPictures(CInputState* input) {
  SetBgColor(0);
  ClearPart(&ChrPart);
  ClearPart(&EventPart);
  ClearSimScene(input);
  if (input) input->ClearHitAreas();
}

void CScreen::DrawSimBoard(int32_t* flags) {
  Sim.ids.base = AddSimPartSprite(0, SIM_BASE, Sim.parts[SIM_BASE].Image.rect);
  DrawSimSchedule(flags, true);
  DrawSimParameterBars(flags);
  DrawSimChangeBars(flags);
  DrawSimNumbers(flags);
  DrawSimWeekday(flags);
  DrawSimShopRank(flags);
}

void CScreen::BuildSimMainScreen(int32_t* flags) {
  DrawSimBoard(flags);
  ReleaseBlindStills();
  Sim.ids.blinds[0] = AddSimWholeSprite(200, SIM_BLIND);
  ComposeMainSceneInto(NewImage);
}

void CScreen::OpenSimScreen(host::Window*, CInputState* input, int32_t* flags) {
  ReleaseStoryWindow(input);
  // The story's screen as it stands is where the first cross-fade starts.
  ComposeMainSceneInto(OldImage);
  ClearStoryPictures(input);
  LoadSimScreenParts(flags);
}

void CScreen::RedrawSimScreen(uint32_t frames, CInputState* input, int32_t* flags) {
  FadeFrames = static_cast<uint8_t>(std::min<uint32_t>(frames, 255));
  FadeCounter = 0;
  ClearSimScene(input);
  ResetSimScreen();
  // Loaded again, so that a heroine's new form shows on her card.
  LoadSimScreenParts(flags);
  BuildSimMainScreen(flags);
}

void CScreen::ReturnToSimScreen(host::Window*, CInputState* input, uint32_t frames, int32_t* flags) {
  FadeFrames = static_cast<uint8_t>(std::min<uint32_t>(frames, 255));
  FadeCounter = 0;
  ReleaseStoryWindow(input);
  // The story scene's pictures, without its message window.
  CopyScreen(BaseImage, OldImage);
  ClearStoryPictures(input);
  ResetSimScreen();
  LoadSimScreenParts(flags);
  BuildSimMainScreen(flags);
}

void CScreen::CloseSimScreen(host::Window*, CInputState* input, uint32_t frames, uint32_t startMode) {
  FadeFrames = static_cast<uint8_t>(std::min<uint32_t>(frames, 255));
  FadeCounter = 0;
  ComposeMainSceneInto(OldImage);
  ClearSimScene(input);
  ResetSimScreen();

  // The story's pictures as they now stand, under an empty message text.
  PictureScene.SetTarget(&BaseImage);
  const RECT& whole = BaseImage.rect;
  PictureScene.AddDirtyRect(whole.left, whole.top, whole.right, whole.bottom);
  PictureScene.ComposeTo(&BaseImage);
  BaseSpriteId = MainScene.AddImageSprite(0, &BaseImage);
  NameSpriteId = AddTextSprite(Z_MESSAGE_TEXT, NameRect(startMode));
  TextSpriteId = AddTextSprite(Z_MESSAGE_TEXT, TextRect(startMode));
  MainScene.SetTarget(TargetScreen);
  ReleaseSprite(&TextAreaFillSpriteId);
  WindowBaseMode = 0;
  MessageWindowUp = 0;
  ComposeMainSceneInto(NewImage);
}

bool CScreen::SimCrossFadeStep(host::Window* window, uint8_t hurry) {
  CDibImage* screen = TargetScreen;
  // A fade without frames has nothing to show between its ends.
  FadeCounter += FadeFrames ? 255 / FadeFrames : 255;
  if (!screen || !screen->HasPixels()) {
    FadeCounter = 0;
    return true;
  }
  const int32_t w = static_cast<int32_t>(screen->GetWidth()), h = static_cast<int32_t>(screen->GetHeight());
  if (FadeCounter < 255 && !hurry) {
    const auto opacity = static_cast<uint8_t>(std::min(FadeCounter, 255));
    for (int32_t y = 0; y < h; y += kStripHeight) {
      OldImage.BltAlpha(0, y, w, kStripHeight, screen, 0, y);
      NewImage.BltAlphaOpacity(0, y, w, kStripHeight, screen, 0, y, opacity);
    }
    // The strips are presented together: one picture per frame on this desktop.
    screen->BltRectToWindow(0, 0, w, h, window, 0, 0);
    return false;
  }
  CopyScreen(NewImage, *screen);
  screen->BltRectToWindow(0, 0, w, h, window, 0, 0);
  PictureScene.SetTarget(TargetScreen);
  FadeCounter = 0;
  return true;
}
