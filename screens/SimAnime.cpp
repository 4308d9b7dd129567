// The simulation's animations: the blind over the stage, the selection screens' openings
// and closings, the event and combo animations and the banners.
#include <string>
#include <vector>

#include "host/Text.h"
#include "screens/Screen.h"

namespace {

// Plays the simulation's archive animations on the main scene, with separate state for the blind,
// the event, the banner and the rating. StartSimAnime loads an animation into a slot and binds it
// to the scene, StepAnime then advances it one tick per call until it returns true, and
// RemoveSimAnime takes it off. Blind, event and banner share slot 0, so starting one removes the
// other two; the rating has slot 1 and can run beside them.
constexpr uint32_t kAnimeLayer = 1000;
constexpr int32_t kTickMs = 33;

// The event animations by event id 1..18.
const std::string& EventAnimeName(int32_t event) {
  // The empty entry 0 lets the event id index the table directly. The index is not checked here,
  // so callers must first limit the id to 1..18.
  static const std::vector<std::string> names = {
      "",
      SJ("プラス02"),
      SJ("プラス10a"),
      SJ("プラス06"),
      SJ("プラス08a"),
      SJ("プラス07"),
      SJ("プラス01"),
      SJ("プラス05"),
      SJ("プラス04"),
      SJ("プラス03"),
      SJ("プラス09b"),
      SJ("マイナス05"),
      SJ("マイナス02"),
      SJ("マイナス01"),
      SJ("マイナス03"),
      SJ("マイナス04"),
      SJ("プラス08b"),
      SJ("プラス09a"),
      SJ("プラス10b"),
  };
  return names[static_cast<size_t>(event)];
}

// The range matches the マイナス entries of the table above; reordering the table means changing it
// too.
bool IsMinusEvent(int32_t event) { return event >= 11 && event <= 15; }

}  // namespace

void CScreen::RemoveSimAnime(SimAnime& anime) {
  if (anime.id != kNoSpriteId) MainScene.RemoveAnim(&anime.id);
  anime.id = kNoSpriteId;
}

// With first set, step 0 is put on the scene at once and index moves to 1. Otherwise timer and
// index stay 0, and the first StepAnime call shows step 0.
void CScreen::StartSimAnime(SimAnime& anime, uint32_t slot, const char* name, uint32_t layer, bool first) {
  // A slot's animation may not be reloaded while the scene still shows it.
  if (slot == 0) {
    RemoveSimAnime(Sim.blind);
    RemoveSimAnime(Sim.event);
    RemoveSimAnime(Sim.banner);
  } else {
    RemoveSimAnime(Sim.rating);
  }
  CAnimeImage& image = AnimeSlots[slot];
  LoadAnime(&AnimeArchive, name, &image);
  anime.id = MainScene.AddAnim(layer, &image);
  anime.timer = 0;
  anime.index = 0;
  if (!first) return;
  MainScene.SetAnimFrame(anime.id, 0);
  anime.timer = static_cast<int32_t>(MainScene.GetAnimStepTime(anime.id, 0) * 10);
  anime.index = 1;
}

// The restart argument only cuts the current step short; index keeps its place. A step of 100 ms
// lasts four calls (100, 67, 34, 1), and the fifth shows the next one. A step time below 1 ends
// the animation, whose last frame stays until it is removed.
bool CScreen::StepAnime(host::Window* window, SimAnime& anime, uint8_t restart) {
  if (anime.id == kNoSpriteId) return true;
  if (restart) anime.timer = 0;
  if (anime.timer < 1) {
    const auto t = static_cast<int32_t>(MainScene.GetAnimStepTime(anime.id, static_cast<uint32_t>(anime.index)) * 10);
    if (t < 1) return true;
    MainScene.SetAnimFrame(anime.id, static_cast<uint32_t>(anime.index));
    MainScene.Render(window);
    ++anime.index;
    anime.timer = t;
  }
  if (anime.timer < 1) return true;
  anime.timer -= kTickMs;
  return false;
}

void CScreen::StartBlindOpen() {
  ReleaseBlindStills();
  StartSimAnime(Sim.blind, 0, "blind_open", kAnimeLayer, false);
}

void CScreen::StartBlindClose() {
  ReleaseBlindStills();
  StartSimAnime(Sim.blind, 0, "blind_close", kAnimeLayer, false);
}

bool CScreen::StepSimAnime(host::Window* window, int32_t*, uint8_t restart) {
  return StepAnime(window, Sim.blind, restart);
}

void CScreen::EndSimAnime() { RemoveSimAnime(Sim.blind); }

// The still replaces the animation before the single Render, so no frame is drawn between the two.
void CScreen::ShowClosedBlind(host::Window* window) {
  ReleaseBlindStills();
  Sim.ids.blinds[0] = AddSimWholeSprite(200, SIM_BLIND);
  RemoveSimAnime(Sim.blind);
  MainScene.Render(window);
}

bool CScreen::StartEventAnime(int32_t* flags) {
  CSimVariables v(flags);
  const int32_t event = v.Normal(sim::FLAG_EVENT_ID);
  // Only an event id of the table has an animation (a save may hold any number).
  if (v.Normal(sim::FLAG_EVENT) == 0 || event < 1 || event > 18) return false;
  StartSimAnime(Sim.event, 0, EventAnimeName(event).c_str(), kAnimeLayer, false);
  return true;
}

bool CScreen::StepEventAnime(host::Window* window, int32_t*, uint8_t restart) {
  return StepAnime(window, Sim.event, restart);
}

void CScreen::EndEventAnime() { RemoveSimAnime(Sim.event); }

bool CScreen::StartComboAnime(int32_t* flags) {
  CSimVariables v(flags);
  const int32_t event = v.Normal(sim::FLAG_EVENT_ID);
  const int32_t combo = v.Normal(sim::FLAG_COMBO);
  // Minus events get no combo banner, whatever the combo count says.
  if (v.Normal(sim::FLAG_EVENT) == 0 || event < 1 || event > 18 || IsMinusEvent(event)) return false;
  // The banners count one to five combos; a longer run has none.
  if (combo < 1 || combo > 5) return false;
  const std::string name = std::to_string(combo) + "combo";
  StartSimAnime(Sim.banner, 0, name.c_str(), kAnimeLayer, false);
  return true;
}

bool CScreen::StepBannerAnime(host::Window* window, int32_t*, uint8_t restart) {
  return StepAnime(window, Sim.banner, restart);
}

void CScreen::EndComboAnime() { RemoveSimAnime(Sim.banner); }

bool CScreen::StepRatingAnime(host::Window* window, int32_t*, uint8_t restart) {
  return StepAnime(window, Sim.rating, restart);
}

void CScreen::EndSimAnimeAgain() { EndSimAnime(); }
