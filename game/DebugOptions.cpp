#include <cstring>
#include <vector>

#include "game/Game.h"
#include "platform/IniReader.h"

namespace {

struct DebugIniKey {
  const char* section;
  const char* key;
  DebugOption option;
};

// In the order the file is read; the options' own order differs.
constexpr DebugIniKey kDebugIniKeys[] = {
    {"DEBUG", "DEBUG_WINDOW", DEBUG_WINDOW}, {"DEBUG", "LABEL_JUMP", LABEL_JUMP},
    {"DEBUG_LOG", "FLAG_LOG", FLAG_LOG},     {"DEBUG_LOG", "LABEL_LOG", LABEL_LOG},
    {"DEBUG_LOG", "IMAGE_LOG", IMAGE_LOG},
};

constexpr char kMissing[] = "NODATA";

}  // namespace

void CGame::ReadDebugIni(host::Window* window) {
  CIniFile ini;
  ini.SetFile("DEBUG.INI");
  char value[256];
  for (const DebugIniKey& entry : kDebugIniKeys) {
    ini.GetString(entry.section, entry.key, value, sizeof value, kMissing);
    // Any value of a present key turns its option on, "0" and an empty one included.
    DebugOptions[entry.option] = std::strncmp(value, kMissing, 6) == 0 ? 0 : 1;
  }
  if (DebugOptions[DEBUG_WINDOW]) {
    // The label jump page lists the script's labels in the order of its table.
    auto labels = [this](std::vector<uint32_t>& out) {
      out.clear();
      for (const ScriptLabelRecord& record : Script.Labels()) out.push_back(record.labelNo);
    };
    DebugWindow.Create(window, kDebugWindowTemplate, &Settings, labels,
                       DebugFlagArrays{NormalFlags, static_cast<int32_t>(kNormalFlagCount), LabelFlags,
                                       static_cast<int32_t>(kLabelCount)});
  }
  if (DebugOptions[FLAG_LOG] || DebugOptions[LABEL_LOG]) FlagLog.Start("DebugFlagLog.txt");
  if (DebugOptions[IMAGE_LOG]) ImageLog.Start("DebugImageLog.txt");
}
