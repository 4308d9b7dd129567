// The scene replay list: the scenes and endings the player has reached, each unlocked by
// a persistent flag; and the hidden list, which has nothing in it in this game.
#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "records/SettingsRecords.h"
#include "screens/Screen.h"

namespace {

const std::string& ReplayGroup() { return SJ("リプレイ2"); }

// Null flags or a flag number outside the table count as locked; any value other than zero
// unlocks.
bool Unlocked(const int32_t* flags, uint32_t flag) { return flags && flag < static_cast<uint32_t>(kPersistentFlagCount) && flags[flag] != 0; }

// Turns a hit id into a slot index, or -1 when it belongs to another group: firstHit + 3 gives 3,
// and an id below firstHit gives a negative difference and so -1.
int32_t SlotOf(int32_t id, uint32_t firstHit) {
  const int32_t i = id - static_cast<int32_t>(firstHit);
  return i >= 0 && i < static_cast<int32_t>(kReplaySlotCount) ? i : -1;
}

}  // namespace

// Brings the list back to its state before a build. BuildReplayList calls it so that slots locked
// this time keep nothing from the last visit, and CloseReplayList calls it to free the pictures.
void CScreen::ReleaseReplayParts() {
  ExtrasScreenState& x = Extras;
  for (ReplaySceneSlot& scene : x.scenes) {
    scene.unlocked = 0;
    ReleaseExtrasPart(scene.image);
    scene.selectRect = RECT{};
  }
  for (ReplayEndingSlot& ending : x.endings) {
    ending.unlocked = 0;
    ReleaseExtrasPart(ending.normal);
    ReleaseExtrasPart(ending.selected);
    ReleaseExtrasPart(ending.pressed);
  }
  for (CImagePart* part : {&x.wallpaper, &x.sceneHover, &x.scenePressed, &x.replayReturnHover, &x.replayReturnPressed}) {
    ReleaseExtrasPart(*part);
  }
  // These two ids are kept outside the parts, so releasing the parts does not take their sprites
  // down.
  ReleaseSprite(&x.sceneFrameSpriteId);
  ReleaseSprite(&x.replayReturnSpriteId);
  // Both hold the hit id selected in the last frame, not a slot index, in spite of their names.
  x.lastScene = -1;
  x.lastEnding = -1;
  x.replayHoverPressed = false;
}

// Loads pictures for unlocked slots only, shows them and prepares the fade. Extras.replay must
// point to the table before the call; null persistentFlags give a list with everything locked.
void CScreen::BuildReplayList(host::Window*, const int32_t* persistentFlags, uint32_t, uint8_t fadeFrames) {
  ExtrasScreenState& x = Extras;
  BeginExtrasBuild();
  ReleaseReplayParts();
  const std::string& group = ReplayGroup();
  LoadSysPart(x.wallpaper, group, SJ("壁紙"));
  LoadSysPart(x.replayReturnHover, group, "sct_rtn");
  LoadSysPart(x.replayReturnPressed, group, "clc_rtn");
  LoadSysPart(x.sceneHover, group, "sct");
  LoadSysPart(x.scenePressed, group, "clc");
  const ReplayTable& table = *x.replay;
  // The first record that does not exist ends the list, so records after a gap are not reached.
  for (uint32_t i = 0; i < kReplaySlotCount && table.endings[i].exists; ++i) {
    const ReplayEndingRec& rec = table.endings[i];
    ReplayEndingSlot& ending = x.endings[i];
    ending.unlocked = Unlocked(persistentFlags, rec.flag) ? 1 : 0;
    if (!ending.unlocked) continue;
    LoadSysPart(ending.normal, rec.normal);
    LoadSysPart(ending.selected, rec.selected);
    LoadSysPart(ending.pressed, rec.pressed);
  }
  for (uint32_t i = 0; i < kReplaySlotCount && table.scenes[i].exists; ++i) {
    const ReplaySceneRec& rec = table.scenes[i];
    ReplaySceneSlot& scene = x.scenes[i];
    scene.unlocked = Unlocked(persistentFlags, rec.flag) ? 1 : 0;
    if (!scene.unlocked) continue;
    LoadSysPart(scene.image, rec.image);
    // This rectangle serves twice: as the scene's hit area and as the place where StepReplayList
    // draws the frame around it.
    scene.selectRect = ReadSysRect(rec.selectRect);
  }
  ShowExtrasPart(x.wallpaper, Z_EXTRAS_BASE);
  for (ReplayEndingSlot& ending : x.endings) {
    if (ending.unlocked) ShowExtrasPart(ending.normal, Z_EXTRAS_MARK);
  }
  x.lastEnding = -1;
  for (ReplaySceneSlot& scene : x.scenes) {
    if (scene.unlocked) ShowExtrasPart(scene.image, Z_EXTRAS_PICTURE);
  }
  FinishExtrasBuild(fadeFrames);
}

// Call after BuildReplayList, which sets the unlocked marks, images and rectangles used here.
// Locked slots get no hit area; endings are hit through their normal picture, scenes through a
// plain rectangle.
void CScreen::RegisterReplayListHits(CInputState* input) {
  if (!input) return;
  input->AddHitImage(HIT_REPLAY_RETURN, &Extras.replayReturnHover.Image, false);
  for (uint32_t i = 0; i < kReplaySlotCount; ++i) {
    if (Extras.endings[i].unlocked) input->AddHitImage(HIT_FIRST_REPLAY_ENDING + i, &Extras.endings[i].normal.Image, false);
  }
  for (uint32_t i = 0; i < kReplaySlotCount; ++i) {
    if (!Extras.scenes[i].unlocked) continue;
    const RECT& r = Extras.scenes[i].selectRect;
    input->AddHitRect(HIT_FIRST_REPLAY_SCENE + i, r.left, r.top, r.right, r.bottom);
  }
}

// Updates the highlights for the selected id and renders the frame. Scenes and endings each
// compare that id with the one they saw last, so a move from a scene to an ending makes both
// blocks run: one takes its frame down, the other puts its face up.
void CScreen::StepReplayList(host::Window* window, CInputState* input, uint32_t) {
  ExtrasScreenState& x = Extras;
  const bool pressed = DecideHeldOrReleased(input);
  const int32_t selected = input ? input->GetSelectedId() : 0;
  // Redrawn when the pointed entry changes, while pressed, and once after a press.
  const bool redraw = pressed || x.replayHoverPressed;
  if (selected != x.lastScene || redraw) {
    // The old frame goes even when the new id is no scene, which clears the highlight once the
    // pointer leaves the list.
    ReleaseSprite(&x.sceneFrameSpriteId);
    const int32_t i = SlotOf(selected, HIT_FIRST_REPLAY_SCENE);
    if (i >= 0) x.sceneFrameSpriteId = DrawPartInto(pressed ? x.scenePressed : x.sceneHover, x.scenes[i].selectRect, Z_EXTRAS_MARK);
    x.lastScene = selected;
  }
  if (selected != x.lastEnding || redraw) {
    // Which ending was highlighted is not kept as an index, so the faces of all of them are taken
    // down; ids that stand for no sprite are skipped.
    for (ReplayEndingSlot& ending : x.endings) {
      ReleaseSprite(&ending.selected.SpriteId);
      ReleaseSprite(&ending.pressed.SpriteId);
    }
    const int32_t i = SlotOf(selected, HIT_FIRST_REPLAY_ENDING);
    if (i >= 0 && x.endings[i].unlocked) {
      ShowExtrasPart(pressed ? x.endings[i].pressed : x.endings[i].selected, Z_EXTRAS_ENDING_HOVER);
    }
    x.lastEnding = selected;
  }
  // Kept for the next frame: when the press has ended, that frame draws once more and changes the
  // pressed face back to the hover face.
  x.replayHoverPressed = pressed;
  // Unlike the entries, the return button's face is taken down and drawn anew on every frame.
  ReleaseSprite(&x.replayReturnSpriteId);
  if (selected == static_cast<int32_t>(HIT_REPLAY_RETURN)) {
    CImagePart& face = pressed ? x.replayReturnPressed : x.replayReturnHover;
    x.replayReturnSpriteId = DrawPartInto(face, face.Image.rect, Z_EXTRAS_LABEL);
  }
  MainScene.Render(window);
}

// The scenes are emptied before the pictures their sprites show are released. Without an input
// state the pictures are still released and just the hit areas are left alone.
void CScreen::CloseReplayList(host::Window*, CInputState* input) {
  ClearScenes();
  ReleaseReplayParts();
  if (!input) return;
  // Removes the ids of all slots, including locked ones that were never registered, so the
  // unlocked marks cleared just above are not needed.
  for (uint32_t i = 0; i < kReplaySlotCount; ++i) {
    input->RemoveHitArea(HIT_FIRST_REPLAY_SCENE + i);
    input->RemoveHitArea(HIT_FIRST_REPLAY_ENDING + i);
  }
  input->RemoveHitArea(HIT_REPLAY_RETURN);
}

void CScreen::BuildHiddenList(host::Window*, uint8_t fadeFrames) {
  BeginExtrasBuild();
  for (CImagePart& part : Extras.hiddenParts) ReleaseExtrasPart(part);
  for (CImagePart& part : Extras.hiddenEntries) ReleaseExtrasPart(part);
  // Its base part is never loaded: the list is an empty screen.
  ShowExtrasPart(Extras.hiddenParts[0], Z_EXTRAS_BASE);
  FinishExtrasBuild(fadeFrames);
}

// Takes down the whole range of hidden-list ids, although BuildHiddenList registers none of them
// itself.
void CScreen::CloseHiddenList(host::Window*, CInputState* input) {
  ClearScenes();
  if (input) {
    input->RemoveHitArea(HIT_HIDDEN_RETURN);
    for (uint32_t i = 0; i < kHiddenEntryHitCount; ++i) input->RemoveHitArea(HIT_FIRST_HIDDEN_ENTRY + i);
  }
  for (CImagePart& part : Extras.hiddenParts) ReleaseExtrasPart(part);
  for (CImagePart& part : Extras.hiddenEntries) ReleaseExtrasPart(part);
}
