// The story's three pictures: background, character and event, each in its slot on the
// picture scene. A change reaches the screen only when a transition composes the scene.
#include <string>

#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"
#include "screens/DisplayState.h"
#include "screens/Screen.h"

namespace {

struct Slot {
  CImagePart* part;
  CImageArchive* archive;
  uint32_t layer;
};

bool FindSlot(CScreen& screen, uint8_t slot, Slot& out) {
  switch (slot) {
    case SLOT_BACKGROUND:
      out = {&screen.BgPart, &screen.BackArchive, Z_BACKGROUND};
      return true;
    case SLOT_CHARACTER:
      out = {&screen.ChrPart, &screen.ChrArchive, Z_CHARACTER};
      return true;
    case SLOT_EVENT:
      out = {&screen.EventPart, &screen.EventArchive, Z_EVENT};
      return true;
    default:
      return false;
  }
}

}  // namespace

uint8_t CScreen::ShowPicture(const std::string& group, const std::string& name, uint8_t slot) {
  Slot s{};
  if (!FindSlot(*this, slot, s)) return 0;
  // Clearing empties the names of a slot that had pixels, so the same names are found
  // here only after the slot's last load failed.
  ClearPicture(slot, 0);
  uint8_t result = 0;
  if (s.part->Group == group && s.part->Name == name) result |= PICTURE_SAME_NAMES;

  if (!LoadPartSprite(s.archive, group.c_str(), name.c_str(), s.layer, s.part)) {
    result |= PICTURE_NOT_LOADED;
    if (slot == SLOT_BACKGROUND) {
      // The load took the black fill down; without a sprite the old picture would stay
      // in the composed base image.
      SetBgColor(0);
    } else {
      host::GetBackend().ShowMessageBox(nullptr, SJ("画像読み込みエラー"), SJ("確認"), host::MB_OK);
    }
  }
  s.part->Group = group;
  s.part->Name = name;

  // An event picture stands in front of the others: a new background takes the event
  // and the character away, a new character the event.
  if (EventPart.SpriteId != kNoSpriteId) {
    if (slot == SLOT_BACKGROUND) {
      ClearPart(&EventPart);
      ClearPart(&ChrPart);
    } else if (slot == SLOT_CHARACTER) {
      ClearPart(&EventPart);
    }
  }
  return result;
}

void CScreen::ClearPicture(uint8_t slot, uint32_t colourIndex) {
  if (slot == SLOT_BACKGROUND) {
    // Checked before narrowing: the index comes from the script and from save files.
    if (colourIndex < kBgColorCount) SetBgColor(static_cast<uint8_t>(colourIndex));
    return;
  }
  Slot s{};
  if (FindSlot(*this, slot, s)) ClearPart(s.part);
}

void CScreen::GetBgName(std::string* group, std::string* name) const {
  if (group) *group = BgPart.Group;
  if (name) *name = BgPart.Name;
}

void CScreen::GetChrName(std::string* group, std::string* name) const {
  if (group) *group = ChrPart.Group;
  if (name) *name = ChrPart.Name;
}

void CScreen::GetEventName(std::string* group, std::string* name) const {
  if (group) *group = EventPart.Group;
  if (name) *name = EventPart.Name;
}
