// A page of the save and load screens: ten rows, each with the thumbnail, date and title
// of its slot file, on a text layer over the screen; the tab of the page and the NEW mark.
#include <cstdio>
#include <cstring>

#include "host/Text.h"
#include "platform/SaveSlotFiles.h"
#include "records/FixedText.h"
#include "records/SaveImage.h"
#include "screens/Screen.h"

namespace {

constexpr uint32_t kSaveFont = 7;  // 14 pixels
constexpr ColorRef kSaveTextColour = 0;
constexpr int32_t kLineSpacingAfter = 10;
// Slot 99 is row 9 of page 9 (9 * 10 + 9), the last row of the last page.
constexpr uint32_t kAutosavePictureSlot = 99;
constexpr size_t kThumbnailPixels = kThumbnailWidth * kThumbnailHeight;

// The thumbnail's words as the file holds them: valid, width, height, then the pixels.
struct StoredThumbnail {
  uint32_t valid;
  uint32_t width;
  uint32_t height;
  uint32_t pixels[kThumbnailPixels];
};
// ReadSaveSlotInfo reads this block from the file straight into the struct, so a difference in
// size would put the pixels in the wrong place.
static_assert(sizeof(StoredThumbnail) == offsetof(SaveImageRecord, heroSurname) - offsetof(SaveImageRecord, thumbnailValid),
              "the thumbnail block");

// The pointer lasts only until the string is changed or destroyed, so pass it straight to a draw
// call.
const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.c_str()); }

// The kind is written twice and rows count from one: "DataRect" with row 0 gives
// "DataRect/DataRect01", and row 9 ends in "10". The longest kind in use, "DataTextRect", makes 27
// characters, which fits the buffer.
std::string RowItem(const char* kind, uint32_t row) {
  char name[48];
  std::snprintf(name, sizeof name, "%s/%s%02u", kind, kind, row + 1);
  return name;
}

}  // namespace

void CScreen::MakeSaveFileName(std::string& out, uint32_t slot, uint32_t startMode) {
  out = SaveSlotFileName(slot, startMode);
}

bool CScreen::SaveFileExists(uint32_t slot, uint32_t startMode) { return SlotFileExists(slot, startMode); }

// The three results are emptied first and filled only after both reads have succeeded, so a false
// return leaves nothing of the row before in the strings that BuildSavePage reuses.
bool CScreen::ReadSaveSlotInfo(uint32_t slot, uint32_t startMode, std::string& date, std::string& title,
                               std::vector<uint32_t>& thumbnail) {
  date.clear();
  title.clear();
  thumbnail.clear();
  // A file shorter than a whole save image is refused before any of its fields is read; a longer
  // one is accepted.
  if (SlotFileSize(slot, startMode) < static_cast<int64_t>(kSaveImageSize)) return false;
  char titleField[sizeof SaveImageRecord::title];
  // On the heap, since the block holds every pixel of a thumbnail.
  auto stored = std::make_unique<StoredThumbnail>();
  if (!ReadSlotFileBytes(slot, startMode, offsetof(SaveImageRecord, title), sizeof titleField, titleField) ||
      !ReadSlotFileBytes(slot, startMode, offsetof(SaveImageRecord, thumbnailValid), sizeof *stored, stored.get())) {
    return false;
  }
  // At most 255 bytes of the title, to its first zero.
  titleField[sizeof titleField - 1] = '\0';
  title = titleField;
  SlotFileDate parts;
  // A date that cannot be read is no failure: the row keeps its title and thumbnail, and the date
  // stays empty.
  if (ReadSlotFileDate(slot, startMode, parts)) {
    date = parts.year + parts.month + parts.day + parts.hour + parts.minute + parts.second;
  }
  // A thumbnail its save could not make is not shown.
  if (stored->valid == 1) thumbnail.assign(stored->pixels, stored->pixels + kThumbnailPixels);
  return true;
}

// Works in two passes: the first empties each row and reads its rectangles, the second fills the
// rows that have a slot file. PlaceSavePageSprites relies on the rectangles, images and
// saveRowShown_ left here, so this has to run first for the same page.
void CScreen::BuildSavePage(uint32_t page, uint32_t startMode) {
  const char* group = LayoutGroup(LAYOUT_SAVE_LOAD, startMode);
  // The sprite shows SaveTextLayer, so it goes before the layer is released.
  ReleaseOverlaySprite(&SaveTextSpriteId);
  SaveTextLayer.Release();
  SaveTextLayer.Create(Window, TargetScreen ? TargetScreen->GetWidth() : 800, TargetScreen ? TargetScreen->GetHeight() : 600);
  SaveTextLayer.ClearBGRA(0, 0, 0, 0);
  for (uint32_t row = 0; row < kSaveRowCount; ++row) {
    ReleaseOverlaySprite(&SaveThumbParts[row].SpriteId);
    SaveThumbParts[row].Image.Release();
    SaveThumbParts[row].Image.Create(kThumbnailWidth, kThumbnailHeight);
    // A row whose thumbnail is missing or not valid keeps this transparent image, so its sprite
    // shows nothing.
    SaveThumbParts[row].Image.ClearBGRA(0, 0, 0, 0);
    SysArchive.GetRect(&SaveImageRects[row], group, RowItem("ImageRect", row).c_str());
    SysArchive.GetRect(&SaveDataRects[row], group, RowItem("DataRect", row).c_str());
    SysArchive.GetRect(&SaveTextRects[row], group, RowItem("TextRect", row).c_str());
    SysArchive.GetRect(&SaveDataTextRects[row], group, RowItem("DataTextRect", row).c_str());
  }

  TextRenderer.SetCurrentFont(kSaveFont);
  TextRenderer.SetFontColor(kSaveTextColour);
  // The shadow is put back to this value after the rows are drawn, while the line spacing is not
  // saved and ends at kLineSpacingAfter.
  const uint8_t shadow = TextRenderer.GetShadow();
  TextRenderer.SetShadow(0);
  TextRenderer.SetLineSpacing(0);
  std::string date, title;
  std::vector<uint32_t> thumbnail;
  for (uint32_t row = 0; row < kSaveRowCount; ++row) {
    // Page 3, row 4 is slot 3 * 10 + 4 = 34.
    const uint32_t slot = page * kSaveRowCount + row;
    // Records that the file exists, not that it could be read: a file that is too short gets no
    // text, yet its row still counts as shown when the sprites are placed.
    saveRowShown_[row] = SaveFileExists(slot, startMode);
    if (!saveRowShown_[row] || !ReadSaveSlotInfo(slot, startMode, date, title, thumbnail)) continue;
    CMemImage& image = SaveThumbParts[row].Image;
    // These two slots get a fixed picture from the system archive in place of the thumbnail in
    // their file.
    if (slot == kAutosavePictureSlot || slot == kQuickSaveSlot) {
      LoadPart(&SysArchive, group, slot == kQuickSaveSlot ? "Q-save" : "autosave", &image);
    } else if (thumbnail.size() == kThumbnailPixels) {
      std::memcpy(image.GetBits(), thumbnail.data(), thumbnail.size() * 4);
    }
    // The names mislead here: the date goes into SaveTextRects and the title into
    // SaveDataTextRects.
    const RECT& dateBox = SaveTextRects[row];
    const RECT& titleBox = SaveDataTextRects[row];
    TextRenderer.DrawTextWrapped(dateBox.left, dateBox.top, RectWidth(dateBox), RectHeight(dateBox), Bytes(date),
                                 &SaveTextLayer);
    TextRenderer.DrawTextWrapped(titleBox.left, titleBox.top, RectWidth(titleBox), RectHeight(titleBox), Bytes(title),
                                 &SaveTextLayer);
  }
  TextRenderer.SetShadow(shadow);
  TextRenderer.SetLineSpacing(kLineSpacingAfter);
}

void CScreen::PlaceSavePageSprites(uint32_t page, uint32_t lastSlot, uint32_t) {
  OverlayScene.ClearAnims();
  OverlayScene.ClearAll();
  // Old ids must be gone before the first sprite is added: the scene hands the same ids out again,
  // and a late release could take down a new sprite.
  ForgetSaveLoadSprites();
  SaveBasePart.SpriteId = OverlayScene.AddImageSprite(Z_SAVE_BASE, &SaveBasePart.Image);
  SaveHeadingPart.SpriteId = OverlayScene.AddImageSprite(Z_SAVE_HEADING, &SaveHeadingPart.Image);
  // The page indexes the tab array, so one outside 0..9 gets no tab.
  if (page < kSavePageCount) {
    SaveTabParts[page].SpriteId = OverlayScene.AddImageSprite(Z_SAVE_TAB, &SaveTabParts[page].Image);
  }
  for (uint32_t row = 0; row < kSaveRowCount; ++row) {
    if (!saveRowShown_[row]) continue;
    const RECT& place = SaveImageRects[row];
    CMemImage& thumb = SaveThumbParts[row].Image;
    SaveThumbParts[row].SpriteId = OverlayScene.AddSprite(Z_SAVE_THUMBNAIL, place.left, place.top, RectWidth(place),
                                                          RectHeight(place), &thumb, thumb.rect.left, thumb.rect.top,
                                                          0, 255);
    // Compares whole slot numbers, so the mark appears only on the page that holds lastSlot: slot
    // 12 is marked on page 1, row 2. A row without a file has already been passed over and cannot
    // carry it.
    if (page * kSaveRowCount + row != lastSlot || !SaveNewPart.Image.HasPixels()) continue;
    // The mark is laid out at the origin: its right and bottom edges are its size.
    const RECT& mark = SaveNewPart.Image.rect;
    // Centres the mark on the thumbnail: with a place at left 100, 120 wide, and a mark 40 wide, x
    // is 100 + 60 - 20 = 140.
    const int32_t x = place.left + RectWidth(place) / 2 - mark.right / 2;
    const int32_t y = place.top + RectHeight(place) / 2 - mark.bottom / 2;
    SaveNewPart.SpriteId = OverlayScene.AddSprite(Z_SAVE_NEW, x, y, mark.right, mark.bottom, &SaveNewPart.Image,
                                                  mark.left, mark.top, 0, 255);
  }
  // One sprite carries the text of all ten rows; its layer is above the thumbnails and the tab and
  // below the NEW mark.
  SaveTextSpriteId = OverlayScene.AddImageSprite(Z_SAVE_TEXT, &SaveTextLayer);
}
