// The screen as a save records it: the slots' names, the date display's names and the
// thumbnail.
#include "screens/DisplayState.h"

#include <cstring>
#include <list>
#include <string>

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

bool ShrinkByBoxAverage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                        double scale) {
  if (!src || !dst || w < 1 || h < 1 || dw < 1 || dh < 1 || !(scale > 0.0 && scale < 1.0)) return false;
  const double inv = 1.0 / scale;
  const int32_t box = static_cast<int32_t>(inv);
  // The output is (w * scale) x (h * scale), cut to the destination so that a size of
  // another aspect never writes past it.
  const double outW = w * scale;
  const double outH = h * scale;
  double fy = 0.0;
  for (int32_t y = 0; y < outH && y < dh; ++y, fy += inv) {
    double fx = 0.0;
    for (int32_t x = 0; x < outW && x < dw; ++x, fx += inv) {
      const int32_t sx = static_cast<int32_t>(fx);
      const int32_t sy = static_cast<int32_t>(fy);
      uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int32_t by = 0; by < box && fy + by < h; ++by) {
        const uint32_t* row = src + static_cast<size_t>(sy + by) * w;
        for (int32_t bx = 0; bx < box && fx + bx < w; ++bx) {
          const uint32_t p = row[sx + bx];
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
          ++n;
        }
      }
      if (n != 0) {
        r /= n;
        g /= n;
        b /= n;
      }
      dst[static_cast<size_t>(y) * dw + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  return true;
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

  const double scale = static_cast<double>(width) / screenW;
  if (!ShrinkByBoxAverage(screen.GetBits(), static_cast<int32_t>(screenW), static_cast<int32_t>(screenH),
                          small.GetBits(), static_cast<int32_t>(width), static_cast<int32_t>(height), scale)) {
    return false;
  }
  std::memcpy(pixels, small.GetBits(), static_cast<size_t>(width) * height * 4);
  return true;
}
