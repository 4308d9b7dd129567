// Bringing the display object back to a known state: at start, and around every large
// change of scene (load, title, start over, end of an ending).
#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

}  // namespace

void CScreen::ForgetMainSceneIds() {
  ForgetBacklogIds();
  BaseSpriteId = kNoSpriteId;
  NameSpriteId = kNoSpriteId;
  TextSpriteId = kNoSpriteId;
  for (uint32_t& id : WindowButtonHoverIds) id = kNoSpriteId;
  NameFramePart.SpriteId = kNoSpriteId;
  for (CImagePart& part : WindowBaseParts) part.SpriteId = kNoSpriteId;
  ClickWaitParts[0].SpriteId = kNoSpriteId;
  TextAreaFillSpriteId = kNoSpriteId;
  AnimeId = kNoSpriteId;
  ForgetExtrasSpriteIds();
  ForgetTitleSpriteIds();
  ForgetChoiceAndDateIds();
}

void CScreen::ForgetPictureSceneIds() {
  BgPart.SpriteId = kNoSpriteId;
  EventPart.SpriteId = kNoSpriteId;
  ChrPart.SpriteId = kNoSpriteId;
}

void CScreen::ClearScenes() {
  PictureScene.ClearAnims();
  PictureScene.ClearAll();
  MainScene.ClearAnims();
  MainScene.ClearAll();
  ForgetPictureSceneIds();
  ForgetMainSceneIds();
  for (CAnimeImage& anime : AnimeSlots) anime.Clear();
}

void CScreen::ResetPictureSlots() {
  BgPart.FillColor = kOpaqueBlack;
  BgPart.Reset();
  EventPart.Reset();
  ChrPart.Reset();
}

void CScreen::ResetAll() {
  // The overlay scene is left alone but for the config and save screens' parts.
  ClearScenes();
  ResetPictureSlots();
  ResetConfigScreen(nullptr);
  ResetSaveLoadScreen(Window);
  ResetSimScreen();
}

void CScreen::ReleaseAll(CInputState* input) {
  if (input) input->ClearHitAreas();
  ReleaseBacklogScreen();
  ClearScenes();
  ResetPictureSlots();
  BaseImage.ClearBGRA(0, 0, 0, 0xFF);
  TextImage.ClearBGRA(0, 0, 0, 0);
  ReleaseTitleParts();
  // The message window's images stay loaded; only their sprites went with the scene.
  ReleaseMapParts();
  ResetConfigScreen(nullptr);
  ResetSaveLoadScreen(Window);
  ResetSimScreen();
}

bool CScreen::RebuildBaseScreen(CInputState* input, uint32_t startMode) {
  if (!TargetScreen) {
    host::GetBackend().ShowMessageBox(Window, SJ("仮想画面が存在していません"), SJ("警告"), host::MB_OK);
    return false;
  }
  ClearPart(&BgPart);
  ClearPart(&ChrPart);
  ClearPart(&EventPart);
  ClearScenes();
  ResetPictureSlots();
  if (input) {
    input->ClearHitAreas();
    input->ClearSavedHitAreas();
  }
  BaseImage.ClearBGRA(0, 0, 0, 0xFF);
  TextImage.ClearBGRA(0, 0, 0, 0);

  BaseSpriteId = MainScene.AddImageSprite(Z_BACKGROUND, &BaseImage);
  TextSpriteId = AddTextSprite(Z_MESSAGE_TEXT, TextRect(startMode));
  NameSpriteId = AddTextSprite(Z_MESSAGE_TEXT, NameRect(startMode));
  PictureScene.SetTarget(&BaseImage);
  MainScene.SetTarget(TargetScreen);
  WindowBaseMode = 0;
  MessageWindowUp = 0;
  ResetConfigScreen(nullptr);
  ResetSaveLoadScreen(Window);
  ResetSimScreen();
  return true;
}
