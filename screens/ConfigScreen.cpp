// The config screen on the overlay scene: its layout loaded by StartMode, the check marks,
// preset cover and knobs drawn from the settings every frame, the buttons' hover faces,
// and the cross-fades in and out.
#include <algorithm>
#include <vector>

#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint8_t kConfigFadeFrames = 15;
// Volumes run from -100 to 0, so subtracting the minimum turns a level into a percentage of the
// bar.
constexpr int32_t kVolumeMin = -100;
constexpr int32_t kVolumeMax = 0;

// The check box that shows each setting (index into the check rectangles).
enum ConfigCheck : uint32_t {
  // These values index ConfigCheckRects, so their order has to follow the control names in the
  // layout table: CHECK_BGM_ON is 13, as is the name of the BGM playback box.
  CHECK_SPEED_FIRST = 0,
  CHECK_EFFECTS_FIRST,
  CHECK_CUSTOM,
  CHECK_FULL_SCREEN,
  CHECK_WINDOW,
  CHECK_EFFECT_NORMAL,
  CHECK_EFFECT_FAST,
  CHECK_EFFECT_NONE,
  CHECK_SKIP_READ,
  CHECK_SKIP_ALL,
  CHECK_MESSAGE_NORMAL,
  CHECK_MESSAGE_FAST,
  CHECK_MESSAGE_NO_WAIT,
  CHECK_BGM_ON,
  CHECK_VOICE_ON,
  CHECK_SE_ON,
};

// The boxes the settings mark; count of them in *n.
void MarkedChecks(const SettingsBlock& s, uint32_t (&out)[8], uint32_t* n) {
  // Window mode, effect, skip, message and preset always mark one box each, and the three sounds
  // up to one each, so at most 8 entries are written, exactly the array's size.
  uint32_t k = 0;
  out[k++] = s.option.windowMode != 0 ? CHECK_WINDOW : CHECK_FULL_SCREEN;
  const uint8_t effect = s.text.effectSpeed;
  // 0 is none, 1 and 2 are fast, 3 and above normal. The message speed below is split at the same
  // values.
  out[k++] = effect == 0 ? CHECK_EFFECT_NONE : effect > 2 ? CHECK_EFFECT_NORMAL : CHECK_EFFECT_FAST;
  out[k++] = s.option.skipUnread != 0 ? CHECK_SKIP_ALL : CHECK_SKIP_READ;
  const uint8_t message = s.text.messageSpeed;
  out[k++] = message == 0 ? CHECK_MESSAGE_NO_WAIT : message >= 3 ? CHECK_MESSAGE_NORMAL : CHECK_MESSAGE_FAST;
  if (s.sound.bgmOff == 0) out[k++] = CHECK_BGM_ON;
  if (s.sound.voiceOff == 0) out[k++] = CHECK_VOICE_ON;
  if (s.sound.seOff == 0) out[k++] = CHECK_SE_ON;
  const uint32_t preset = s.SettingsSpeedPreset;
  // The numbers cross over: preset 0 marks the effects box, which is second in the layout, and
  // preset 1 the speed box, which is first. Anything else counts as custom.
  out[k++] = preset == 0 ? CHECK_EFFECTS_FIRST : preset == 1 ? CHECK_SPEED_FIRST : CHECK_CUSTOM;
  *n = k;
}

}  // namespace

// ---- Building ----

void CScreen::BuildConfigScreen(host::Window*, CInputState*, const SettingsBlock* settings, uint32_t startMode) {
  // Builds the page with inGame false, which lays the unavailable cover over it.
  BuildConfigLayout(settings, startMode, false);
}

void CScreen::BuildConfigScreenInGame(host::Window*, CInputState*, const SettingsBlock* settings,
                                      uint32_t startMode) {
  BuildConfigLayout(settings, startMode, true);
}

// A full build again, including fresh pictures for the cross-fade, with the caller saying whether
// a game is running.
void CScreen::RebuildConfigScreen(host::Window*, CInputState*, const SettingsBlock* settings, uint32_t startMode,
                                  bool inGame) {
  BuildConfigLayout(settings, startMode, inGame);
}

// Order matters here: the overlay is emptied before the parts are loaded, since its sprites point
// at the images being replaced. Then the page is put together once, and the old and new screens
// are captured for the cross-fade.
void CScreen::BuildConfigLayout(const SettingsBlock* settings, uint32_t startMode, bool inGame) {
  OverlayScene.ClearAnims();
  OverlayScene.ClearAll();
  // The ids died with the cleared scene; forgetting them keeps DrawConfigState and
  // UpdateConfigHover from releasing stale ones.
  Config.ForgetSprites();
  // A StartMode from a damaged save has no layout of its own; it gets the first story's.
  const char* group = LayoutGroup(LAYOUT_CONFIG, startMode < kStartModeCount ? startMode : 0);
  ConfigScreenState& c = Config;
  // EntryIndex is kept because the drawing code compares it with -1 before it gives a part a
  // sprite.
  for (uint32_t p = 0; p < CONFIG_PART_COUNT; ++p) {
    c.ConfigParts[p].EntryIndex = LoadPart(&SysArchive, group, ConfigPartName(p), &c.ConfigParts[p].Image);
  }
  for (uint32_t k = 0; k < kConfigCheckCount; ++k) {
    SysArchive.GetRect(&c.ConfigCheckRects[k], group, ConfigCheckRectName(k));
  }
  for (uint32_t k = 0; k < kConfigSelectCount; ++k) {
    SysArchive.GetRect(&c.ConfigSelectRects[k], group, ConfigSelectRectName(k));
  }
  for (uint32_t p = 0; p < kConfigButtonPartCount; ++p) {
    CImagePart& part = c.ConfigButtonParts[p];
    part.EntryIndex = LoadPart(&SysArchive, group, ConfigButtonPartName(p), &part.Image);
  }
  for (uint32_t b = 0; b < kConfigButtonCount; ++b) {
    SysArchive.GetRect(&c.ConfigButtonRects[b], group, ConfigButtonRectName(b));
  }
  for (uint32_t p = 0; p < kConfigPopupCount; ++p) {
    CImagePart& part = c.ConfigPopupParts[p];
    part.EntryIndex = LoadPart(&SysArchive, group, ConfigPopupName(p), &part.Image);
  }

  CImagePart& base = c.ConfigParts[CONFIG_BASE];
  if (base.EntryIndex != -1) base.SpriteId = OverlayScene.AddImageSprite(Z_CONFIG_BASE, &base.Image);
  // Marks, knobs and cover must be in the overlay before it is composed below, or the fade would
  // end on a bare page. Hovered id 0 means no popup and no lit button.
  DrawConfigState(settings, 0);
  UpdateConfigHover(0, false, inGame);

  FadeFrames = kConfigFadeFrames;
  FadeCounter = 0;
  // OldImage gets the screen as it stands now, before the page is drawn, and is what the fade
  // starts from.
  CopyScreenInto(OldImage);
  OverlayScene.SetTarget(TargetScreen);
  // What the page does not cover stays as the screen is.
  CopyScreenInto(NewImage);
  OverlayScene.ComposeTo(&NewImage);
}

// ---- Hits ----

void CScreen::RegisterConfigHits(host::Window*, CInputState* input, const SettingsBlock*) {
  RegisterConfigHitsOf(input, true);
}

void CScreen::RegisterConfigHitsTitle(host::Window*, CInputState* input, const SettingsBlock*) {
  RegisterConfigHitsOf(input, false);
}

// The rectangles come from BuildConfigLayout, so the page has to be built first. Controls get
// consecutive ids from HIT_CONFIG_FIRST in the order of their rectangles; buttons bring their own
// ids from the table.
void CScreen::RegisterConfigHitsOf(CInputState* input, bool inGame) {
  if (!input) return;
  for (uint32_t k = 0; k < kConfigSelectCount; ++k) {
    const RECT& r = Config.ConfigSelectRects[k];
    input->AddHitRect(HIT_CONFIG_FIRST + k, r.left, r.top, r.right, r.bottom);
  }
  for (uint32_t b = 0; b < kConfigButtonCount; ++b) {
    const uint32_t hit = ConfigButtonRectHit(b);
    // Without a running game there is nothing to save or return to, so these two buttons get no
    // hit area and cannot be selected.
    if (!inGame && (hit == HIT_CONFIG_SAVE || hit == HIT_CONFIG_GAME)) continue;
    const RECT& r = Config.ConfigButtonRects[b];
    input->AddHitRect(hit, r.left, r.top, r.right, r.bottom);
  }
}

// ---- Frames ----

bool CScreen::StepConfigScreen(host::Window* window, CInputState* input, const SettingsBlock* settings) {
  return StepConfig(window, input, settings, true);
}

bool CScreen::StepConfigScreenTitle(host::Window* window, CInputState* input, const SettingsBlock* settings) {
  return StepConfig(window, input, settings, false);
}

// One frame of the page. Marks and knobs are made anew from the settings each time, so a changed
// setting shows on the next call without being reported. With no input nothing is hovered or
// pressed.
bool CScreen::StepConfig(host::Window* window, CInputState* input, const SettingsBlock* settings, bool inGame) {
  const bool pressed = input && input->HeldBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
  const int32_t hovered = input ? input->GetSelectedId() : 0;
  DrawConfigState(settings, hovered);
  UpdateConfigHover(hovered, pressed, inGame);
  return OverlayScene.Render(window);
}

// Gives kNoSpriteId for a part that was not loaded or an empty size, so callers can store the
// result unchecked. The source position is the corner of the part's own rectangle.
uint32_t CScreen::AddConfigSprite(uint32_t layer, CImagePart& part, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (part.EntryIndex == -1 || w <= 0 || h <= 0) return kNoSpriteId;
  const RECT& own = part.Image.rect;
  return OverlayScene.AddSprite(layer, x, y, w, h, &part.Image, own.left, own.top, 0, 255);
}

void CScreen::DrawConfigState(const SettingsBlock* settings, int32_t hoveredId) {
  ConfigScreenState& c = Config;
  // Last frame's sprites go before new ones are added, or each frame would leave another set
  // behind. This happens even when settings is null; then only a popup can follow.
  for (uint32_t& id : c.ConfigMarkSprites) ReleaseOverlaySprite(&id);
  ReleaseOverlaySprite(&c.ConfigParts[CONFIG_PRESET_COVER].SpriteId);
  ReleaseOverlaySprite(&c.ConfigPopupSpriteId);

  if (hoveredId == HIT_CONFIG_SPEED_FIRST || hoveredId == HIT_CONFIG_EFFECTS_FIRST) {
    // The distance from the speed id picks the popup, 0 for speed and 1 for effects, which relies
    // on the two hit ids being neighbours.
    CImagePart& popup = c.ConfigPopupParts[hoveredId - HIT_CONFIG_SPEED_FIRST];
    if (popup.EntryIndex != -1) c.ConfigPopupSpriteId = OverlayScene.AddImageSprite(Z_CONFIG_MARK, &popup.Image);
  }
  if (!settings) return;

  CImagePart& check = c.ConfigParts[CONFIG_CHECK];
  uint32_t marked[8];
  uint32_t count = 0;
  MarkedChecks(*settings, marked, &count);
  for (uint32_t i = 0; i < count; ++i) {
    // A box the layout lacks has no width or height, and AddConfigSprite then adds no mark. With a
    // box 20 wide and a mark 24 wide, 20 pixels are shown.
    const RECT& r = c.ConfigCheckRects[marked[i]];
    // The mark's top-left at the box's, cut to the box.
    const int32_t w = std::min(RectWidth(r), check.Image.GetRectWidth());
    const int32_t h = std::min(RectHeight(r), check.Image.GetRectHeight());
    c.ConfigMarkSprites[marked[i]] = AddConfigSprite(Z_CONFIG_MARK, check, r.left, r.top, w, h);
  }
  const uint32_t preset = settings->SettingsSpeedPreset;
  CImagePart& cover = c.ConfigParts[CONFIG_PRESET_COVER];
  // The cover lies over the page while a ready-made preset is active and is absent for custom
  // settings.
  if ((preset == 0 || preset == 1) && cover.EntryIndex != -1) {
    cover.SpriteId = OverlayScene.AddImageSprite(Z_CONFIG_PRESET_COVER, &cover.Image);
  }

  CImagePart& knob = c.ConfigParts[CONFIG_KNOB];
  const int32_t volumes[kConfigBarCount] = {settings->sound.bgmVolume, settings->sound.voiceVolume,
                                            settings->sound.seVolume};
  for (uint32_t bar = 0; bar < kConfigBarCount; ++bar) {
    RECT r{};
    GetVolumeBarRect(&r, bar);
    // A level the file stored outside the scale stands at the bar's end.
    const int32_t v = std::clamp(volumes[bar], kVolumeMin, kVolumeMax);
    // On a bar 200 pixels wide, level -25 gives 200 * 75 * 0.01 = 150 pixels from the left edge; a
    // knob whose right edge is 20 is then drawn from 140, so its middle is at 150.
    const int32_t along = static_cast<int32_t>(static_cast<double>(RectWidth(r) * (v - kVolumeMin)) * 0.01);
    // The knob's own right edge halved: the layout places it at the origin.
    const int32_t x = r.left + along - knob.Image.rect.right / 2;
    // Knob sprites are kept behind those of the check boxes in the same array, so the loop at the
    // top of this method releases both kinds.
    c.ConfigMarkSprites[kConfigCheckCount + bar] =
        AddConfigSprite(Z_CONFIG_MARK, knob, x, r.top, knob.Image.GetRectWidth(), knob.Image.GetRectHeight());
  }
}

// Lays the cover over the unavailable buttons outside a game and lights the hovered button. Both
// sprites are replaced on every call, so leaving a button or letting go of the key needs no
// handling of its own.
void CScreen::UpdateConfigHover(int32_t hoveredId, bool pressed, bool inGame) {
  ConfigScreenState& c = Config;
  ReleaseOverlaySprite(&c.ConfigHoverSpriteId);
  CImagePart& unavailable = c.ConfigButtonParts[kConfigUnavailableCover];
  ReleaseOverlaySprite(&unavailable.SpriteId);
  if (!inGame && unavailable.EntryIndex != -1) {
    unavailable.SpriteId = OverlayScene.AddImageSprite(Z_CONFIG_HOVER, &unavailable.Image);
  }
  // Ids outside this range, 0 among them, light no face. The test also protects the lookup below,
  // whose answer for an unknown id is the cover's index.
  if (hoveredId < static_cast<int32_t>(HIT_CONFIG_PAD) || hoveredId > static_cast<int32_t>(HIT_CONFIG_LAST)) return;
  // The pressed face follows the hover face: HIT_CONFIG_PAD gives 13, or 14 while pressed.
  const uint32_t face = ConfigHoverPartOf(static_cast<uint32_t>(hoveredId)) + (pressed ? 1 : 0);
  CImagePart& part = c.ConfigButtonParts[face];
  if (part.EntryIndex != -1) c.ConfigHoverSpriteId = OverlayScene.AddImageSprite(Z_CONFIG_HOVER, &part.Image);
}

// Bars 0, 1 and 2 are BGM, voice and SE, in the same order as the volumes in DrawConfigState.
// Their rectangles are the ones registered as hit areas, so the knob and the clickable bar agree.
// A larger index gives an empty rectangle, and a null out is handed straight back.
RECT* CScreen::GetVolumeBarRect(RECT* out, uint32_t index) const {
  if (!out) return out;
  *out = index < kConfigBarCount ? Config.ConfigSelectRects[HIT_CONFIG_BGM_BAR - HIT_CONFIG_FIRST + index] : RECT{};
  return out;
}

// ---- Leaving ----

void CScreen::CloseConfigScreen(host::Window*, CInputState* input) {
  // The whole id range is removed, including ids that were left unregistered outside a game.
  if (input) {
    for (uint32_t id = HIT_CONFIG_FIRST; id <= HIT_CONFIG_LAST; ++id) input->RemoveHitArea(id);
  }
  // Sets up the fade in reverse: OldImage holds the screen with the page, NewImage the main scene
  // without it. The page's sprites stay in the overlay until ResetConfigScreen or a new build
  // takes them away.
  FadeFrames = kConfigFadeFrames;
  FadeCounter = 0;
  CopyScreenInto(OldImage);
  MainScene.SetTarget(TargetScreen);
  // Comes before composing so that the whole main scene is drawn into NewImage, not just the areas
  // changed lately.
  MarkWholeScreenDirty();
  MainScene.ComposeTo(&NewImage);
}

void CScreen::ResetConfigScreen(host::Window*) {
  // Only the page's own sprites go: the global resets leave the rest of the overlay (the
  // hidden-window view) as it is, and no sprite is left on a part about to be released.
  ConfigScreenState& c = Config;
  // Ids are gathered first and removed afterwards, because removing a sprite inside the loop would
  // change the list being walked.
  std::vector<uint32_t> shown;
  for (const SpriteRec& sprite : OverlayScene.GetSprites()) {
    // Matching by image address finds a sprite on these parts even if its id is no longer stored
    // in Config.
    const auto onPart = [&sprite](const CImagePart& part) { return sprite.image == &part.Image; };
    if (std::any_of(std::begin(c.ConfigParts), std::end(c.ConfigParts), onPart) ||
        std::any_of(std::begin(c.ConfigButtonParts), std::end(c.ConfigButtonParts), onPart) ||
        std::any_of(std::begin(c.ConfigPopupParts), std::end(c.ConfigPopupParts), onPart)) {
      shown.push_back(sprite.id);
    }
  }
  for (uint32_t id : shown) OverlayScene.RemoveSprite(&id);
  for (CImagePart& part : c.ConfigParts) part.Reset();
  for (CImagePart& part : c.ConfigButtonParts) part.Reset();
  for (CImagePart& part : c.ConfigPopupParts) part.Reset();
  // RemoveSprite above worked on copies of the ids, so the stored ones are still set until this
  // call.
  c.ForgetSprites();
}
