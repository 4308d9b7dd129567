// The screen as a save records it: the slots' names, the date display's names and the
// thumbnail.
#include "screens/DisplayState.h"

#include <cstring>
#include <list>
#include <string>

#include "graphics/TransitionKernels.h"
#include "screens/Screen.h"

namespace {

// At most size - 1 bytes and a NUL, the rest of the field zero.
void CopyName(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size() < size ? text.size() : size - 1);
}

void ExportSlot(const CImagePart& part, PictureSaveRec* rec) {
  if (!rec) return;
  CopyName(rec->group, sizeof rec->group, part.Group);
  CopyName(rec->name, sizeof rec->name, part.Name);
  rec->entryIndex = part.EntryIndex;
  rec->spriteId = static_cast<int32_t>(part.SpriteId);
  rec->flag = part.SaveFlag;
  std::memset(rec->padding, 0, sizeof rec->padding);
}

void Put32(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Get32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

}  // namespace

void WritePictureSaveRec(const PictureSaveRec& rec, uint8_t* out) {
  std::memcpy(out, rec.group, kPictureNameSize);
  std::memcpy(out + 64, rec.name, kPictureNameSize);
  Put32(out + 128, static_cast<uint32_t>(rec.entryIndex));
  Put32(out + 132, static_cast<uint32_t>(rec.spriteId));
  out[136] = rec.flag;
  std::memset(out + 137, 0, 3);
}

void ReadPictureSaveRec(const uint8_t* in, PictureSaveRec& rec) {
  std::memcpy(rec.group, in, kPictureNameSize);
  std::memcpy(rec.name, in + 64, kPictureNameSize);
  rec.group[kPictureNameSize - 1] = '\0';
  rec.name[kPictureNameSize - 1] = '\0';
  rec.entryIndex = static_cast<int32_t>(Get32(in + 128));
  rec.spriteId = static_cast<int32_t>(Get32(in + 132));
  rec.flag = in[136];
  std::memset(rec.padding, 0, sizeof rec.padding);
}

void CScreen::ExportDisplayState(PictureSaveRec* bg, PictureSaveRec* chr, PictureSaveRec* event,
                                 char* dateNames) const {
  ExportSlot(BgPart, bg);
  ExportSlot(ChrPart, chr);
  ExportSlot(EventPart, event);
  // The corner date's group, then the names of its parts 1 to 4 (kept after it went).
  if (!dateNames) return;
  CopyName(dateNames, kPictureNameSize, DateParts[0].Group);
  for (size_t i = 1; i < kDateOverlayNameCount; ++i) CopyName(dateNames + i * kPictureNameSize, kPictureNameSize, DateParts[i].Name);
}

bool CScreen::MakeThumbnail(host::Window* window, uint32_t width, uint32_t height, uint32_t* pixels) {
  if (!TargetScreen || !TargetScreen->HasPixels() || !pixels || width == 0 || height == 0) return false;
  const uint32_t screenW = TargetScreen->GetWidth();
  const uint32_t screenH = TargetScreen->GetHeight();
  CDibImage screen;
  CDibImage small;
  screen.Create(window, screenW, screenH);
  small.Create(window, width, height);
  if (!screen.HasPixels() || !small.HasPixels()) return false;

  // The whole screen is composed into the copy. What is still waiting to be drawn on the
  // virtual screen stays waiting: the compose would otherwise use it up.
  const std::list<RECT> pending = MainScene.GetDirty().Rects();
  if (BaseSpriteId != kNoSpriteId) MainScene.SetSpriteBlend(BaseSpriteId, 0, 255);
  const RECT& whole = TargetScreen->rect;
  MainScene.AddDirtyRect(whole.left, whole.top, whole.right, whole.bottom);
  MainScene.ComposeTo(&screen);
  for (const RECT& r : pending) MainScene.AddDirtyRect(r.left, r.top, r.right, r.bottom);

  // Box averages of the whole screen, landing at the thumbnail's top-left.
  const double scale = static_cast<double>(width) / screenW;
  if (!ZoomImage(screen.GetBits(), static_cast<int32_t>(screenW), static_cast<int32_t>(screenH), small.GetBits(),
                 static_cast<int32_t>(width), static_cast<int32_t>(height), scale, 0, 0, 1)) {
    return false;
  }
  std::memcpy(pixels, small.GetBits(), static_cast<size_t>(width) * height * 4);
  return true;
}
