// Leaving the map for the story screen, and the mask wipe that may bring the map in and
// take it away.
#include <cstring>
#include <string>

#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint8_t kLastMapEffect = 5;

}  // namespace

void CScreen::PrepareMapWipe(const MapMoveRecord& mapMove) {
  if (mapMove.active != 1) return;
  const std::string maskName(mapMove.maskName, strnlen(mapMove.maskName, sizeof mapMove.maskName));
  // A mask that did not load this time is none, whatever the archive still holds.
  const bool loaded = LoadTransitionMask(maskName);
  if (mapMove.effectType > kLastMapEffect) {
    host::GetBackend().ShowMessageBox(Window, SJ("エフェクトタイプ不良"), SJ("確認"), host::MB_OK);
    return;
  }
  if (!TargetScreen || !TargetScreen->HasPixels()) return;
  const int32_t w = static_cast<int32_t>(TargetScreen->GetWidth());
  const int32_t h = static_cast<int32_t>(TargetScreen->GetHeight());
  // Only a mask of one byte per screen pixel can drive the wipe.
  const CBuffer<uint8_t>& data = MaskArchive.GetData();
  const bool fits = loaded && data.size != 0 && uint64_t{data.size} == uint64_t(w) * uint64_t(h);
  Transition.Set(TRANSITION_MASK_BLEND + mapMove.effectType, static_cast<int32_t>(mapMove.startStep),
                 static_cast<int32_t>(mapMove.period));
  Transition.SetBuffers(NewImage.GetBits(), OldImage.GetBits(), TargetScreen->GetBits(), fits ? data.data : nullptr, w,
                        h);
}

bool CScreen::BeginMapTransition(host::Window*, CInputState* input, const MapMoveRecord& mapMove, uint32_t startMode) {
  FadeFrames = static_cast<uint8_t>(mapMove.period & 0xFFu);
  FadeCounter = 0;
  // The map as it is shown.
  ComposeMainSceneInto(OldImage);
  ClearMapScene(input);

  // The story screen again: the pictures as the base, the text and name over them.
  PictureScene.SetTarget(&BaseImage);
  if (BgPart.SpriteId != kNoSpriteId) PictureScene.SetSpriteBlend(BgPart.SpriteId, 0, 255);
  PictureScene.ComposeTo(&BaseImage);
  BaseSpriteId = MainScene.AddImageSprite(Z_BACKGROUND, &BaseImage);
  TextSpriteId = AddTextSprite(Z_MESSAGE_TEXT, TextRect(startMode));
  NameSpriteId = AddTextSprite(Z_MESSAGE_TEXT, NameRect(startMode));
  MainScene.SetTarget(TargetScreen);
  ReleaseSprite(&TextAreaFillSpriteId);
  WindowBaseMode = 0;
  MessageWindowUp = 0;

  ComposeMainSceneInto(NewImage);
  PrepareMapWipe(mapMove);
  return false;
}
