// Saving to and loading from the hundred slots: the slot file of the last save point's
// image, with a thumbnail of the screen at the moment of saving.
#include <cstring>
#include <string>

#include "game/Game.h"
#include "game/SaveFile.h"
#include "host/Backend.h"
#include "host/Files.h"
#include "host/Messages.h"
#include "host/Text.h"

namespace {

// Until a save point has built it, the image holds nothing a load would take.
bool HasSavePoint(const SaveImageRecord& image) { return image.tag[0] != '\0'; }

}  // namespace

bool CGame::WriteSaveFile(host::Window* window, const std::string& path) {
  SaveImage.thumbnailWidth = kThumbnailWidth;
  SaveImage.thumbnailHeight = kThumbnailHeight;
  SaveImage.thumbnailValid = Screen.MakeThumbnail(window, kThumbnailWidth, kThumbnailHeight, SaveImage.thumbnail) ? 1 : 0;
  // Without a thumbnail of this screen, none of an older one either.
  if (!SaveImage.thumbnailValid) std::memset(SaveImage.thumbnail, 0, sizeof SaveImage.thumbnail);
  return host::WriteFileAtomically(path, &SaveImage, sizeof SaveImage);
}

bool CGame::SaveToSlot(host::Window* window, uint32_t slot) {
  if (slot >= kSaveSlotCount || !HasSavePoint(SaveImage)) return false;
  std::string path;
  MakeSavePath(path, slot, StartMode);
  if (!WriteSaveFile(window, path)) {
    // The old slot is whole and the last-slot records still name the slots that hold saves.
    host::GetBackend().ShowMessageBox(window, SJ("セーブデータを書き込めませんでした"), SJ("確認"), host::MB_OK);
    return false;
  }
  if (slot != kQuickSaveSlot && StartMode < kSaveStartModeCount) {
    SaveDialogSettingsRec& records = Settings.saveDialog;
    records.lastUsedSlot[StartMode] = slot;
    if (slot != records.autosaveSlot) records.lastSavedSlot[StartMode] = slot;
  }
  return true;
}

bool CGame::LoadFromSlot(host::Window* window, uint32_t slot) {
  if (slot >= kSaveSlotCount) return false;
  std::string path;
  MakeSavePath(path, slot, StartMode);
  return LoadSaveFile(window, path);
}
