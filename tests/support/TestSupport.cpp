#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "host/SystemMixer.h"
#include "host/Window.h"

namespace testing_support {

HeadlessHost::HeadlessHost() : backend(host::GetHeadlessBackend()), clock(1000.0) {
  host::SetBackend(nullptr);
  backend.boxes.clear();
  backend.boxAnswers.clear();
  backend.dialogs.clear();
  backend.dialogScripts.clear();
  backend.waitedMs = 0;
  backend.fontRequests.clear();
  backend.fontAnswers.clear();
  backend.shownUris.clear();
  host::GetHeadlessSystemMixer().Reset();
  host::ClearMessageQueue();
  host::SetClock(&clock);
}

HeadlessHost::~HeadlessHost() {
  host::SetClock(nullptr);
  host::ClearMessageQueue();
}

TempFolder::TempFolder() {
  std::random_device rd;
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    std::filesystem::path p = base / ("corvanel-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(p)) {
      path_ = p.string();
      break;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TestDataFolder() {
  const char* dir = std::getenv("CORVANEL_TEST_DATA");
  return dir ? dir : "data";
}

}  // namespace testing_support
