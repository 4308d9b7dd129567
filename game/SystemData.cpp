#include "game/SystemData.h"

#include <string>

#include "game/Game.h"
#include "host/Files.h"
#include "platform/DirectInput.h"
#include "resources/Cast.h"

namespace {
constexpr char kSystemDataFolder[] = "SaveData";
constexpr char kSystemDataPath[] = "SaveData/System.dat";
constexpr char kSetAsideSuffix[] = ".bad";
}  // namespace

void CGame::SetDefaultSettings() {
  if (InputDevices) InputDevices->EnumerateJoysticks();
  FillDefaultSettings(Settings, cast::DefaultHeroSurname(StartMode), cast::DefaultHeroGivenName(StartMode));
}

bool CGame::ReadSystemData(const std::string& path) {
  std::string bytes;
  if (!host::ReadWholeFile(path, bytes) || bytes.empty()) return false;
  if (!DecodeSystemData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), Settings, EventSeenList,
                        CharacterSeenList)) {
    // Too short to read: the defaults take over and the close writes them over this file,
    // so a copy of it is kept beside it first (replacing an older copy).
    host::WriteFileAtomically(path + kSetAsideSuffix, bytes);
    return false;
  }
  SanitiseSettings(Settings);
  return true;
}

bool CGame::WriteSystemData() {
  Settings.option.windowMode = GetScreenMode() == SCREEN_WINDOW ? 1 : 0;
  const std::vector<uint8_t> image = EncodeSystemData(Settings, EventSeenList, CharacterSeenList);
  host::CreateFolder(kSystemDataFolder);
  // An older, longer file keeps its tail, as an overwrite in place would leave it.
  return host::WriteFileAtomically(kSystemDataPath, image.data(), image.size(), host::AtomicWrite::KeepTail);
}

void CGame::AddSeenEvent(const std::string& key, const std::string& label) { AddSeenPair(EventSeenList, key, label); }

void CGame::AddSeenCharacter(const std::string& key, const std::string& label) {
  AddSeenPair(CharacterSeenList, key, label);
}
