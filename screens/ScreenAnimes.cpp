// Animations of the animation archive played over the whole screen on the main scene:
// the logo, ending pictures, the backlog's opening and closing, picture changes. One runs
// at a time, in the first animation slot.
#include <algorithm>
#include <cstdint>

#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint32_t kAnimeLayer = 1000;
constexpr int32_t kTickMs = 33;
constexpr int64_t kStepTimeUnitMs = 10;
const char kLogoAnime[] = "LOGO";
constexpr int32_t kFirstBacklogHit = 200, kLastBacklogHit = 214;

void RemoveHitAreas(CInputState* input, int32_t first, int32_t last) {
  if (!input) return;
  for (int32_t id = first; id <= last; ++id) input->RemoveHitArea(id);
}

}  // namespace

void CScreen::StartAnime(const char* name) {
  // An animation still bound to the scene goes first: the slot is about to be loaded again.
  if (AnimeId != kNoSpriteId) MainScene.RemoveAnim(&AnimeId);
  AnimeCountdown = 0;
  AnimeStep = 0;
  // One that is not in the archives leaves nothing playing; its step ends at once.
  if (!name || !LoadAnime(&AnimeArchive, name, &AnimeSlots[0])) {
    AnimeSlots[0].Clear();
    return;
  }
  AnimeId = MainScene.AddAnim(kAnimeLayer, &AnimeSlots[0]);
}

void CScreen::EmptyMainScene() {
  MainScene.ClearAnims();
  MainScene.ClearAll();
  ForgetMainSceneIds();
}

void CScreen::PlayLogoAnime(host::Window*) {
  EmptyMainScene();
  StartAnime(kLogoAnime);
}

void CScreen::PlayAnime(host::Window*, const char* name) {
  EmptyMainScene();
  StartAnime(name);
}

void CScreen::ReplaceAnime(host::Window*, const char* name) {
  MainScene.RemoveAnim(&AnimeId);
  AnimeSlots[0].Clear();
  StartAnime(name);
}

bool CScreen::PlaySceneAnime(const char* name) {
  StartAnime(name);
  return true;
}

void CScreen::PlayBacklogOpenAnime(host::Window*, CInputState* input, uint32_t startMode) {
  RemoveHitAreas(input, static_cast<int32_t>(kFirstWindowButtonHit),
                 static_cast<int32_t>(kFirstWindowButtonHit + kWindowButtonCount - 1));
  ReleaseSprite(&WindowButtonHoverIds[0]);
  RemoveHitAreas(input, static_cast<int32_t>(kFirstChoiceHit), static_cast<int32_t>(kLastChoiceHit));
  StartAnime(LayoutGroup(LAYOUT_BACKLOG_OPEN, startMode));
}

void CScreen::PlayBacklogCloseAnime(CInputState* input, uint32_t startMode) {
  RemoveHitAreas(input, static_cast<int32_t>(kFirstWindowButtonHit), static_cast<int32_t>(kFirstWindowButtonHit));
  RemoveHitAreas(input, kFirstBacklogHit, kLastBacklogHit);
  ReleaseBacklogScreen();
  StartAnime(LayoutGroup(LAYOUT_BACKLOG_CLOSE, startMode));
}

bool CScreen::StepAnime(host::Window* window, uint8_t restart, bool recomposeAtMark) {
  if (restart == 1) AnimeCountdown = 0;
  if (AnimeCountdown < 1) {
    if (recomposeAtMark && AnimeStep == MainScene.GetAnimMarkStep(AnimeId)) {
      // The new pictures appear under the animation from this step on.
      if (BgPart.SpriteId != kNoSpriteId) PictureScene.SetSpriteBlend(BgPart.SpriteId, 0, 255);
      PictureScene.ComposeTo(&BaseImage);
      if (BaseSpriteId != kNoSpriteId) MainScene.SetSpriteBlend(BaseSpriteId, 0, 255);
    }
    // Step times come from the archive: held below 2^31 ms rather than wrapped.
    const int64_t t = std::min<int64_t>(int64_t{MainScene.GetAnimStepTime(AnimeId, AnimeStep)} * kStepTimeUnitMs,
                                        INT32_MAX);
    AnimeCountdown = static_cast<int32_t>(t);
    if (t < 1) return true;
    MainScene.SetAnimFrame(AnimeId, AnimeStep);
    MainScene.Render(window);
    ++AnimeStep;
  }
  if (AnimeCountdown < 1) return true;
  AnimeCountdown -= kTickMs;
  return false;
}

bool CScreen::StepFullScreenAnime(host::Window* window, uint8_t restart) { return StepAnime(window, restart, false); }

bool CScreen::StepSceneAnime(host::Window* window, uint8_t restart) { return StepAnime(window, restart, true); }

void CScreen::RemoveFullScreenAnime(host::Window*) { RemoveSceneAnime(); }

void CScreen::RemoveSceneAnime() {
  MainScene.RemoveAnim(&AnimeId);
  AnimeSlots[0].Clear();
}

void CScreen::RemoveBacklogAnime(host::Window*) {
  RemoveSceneAnime();
  BacklogShownFirst = -1;
}
