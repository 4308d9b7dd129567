#include "tests/support/TestSupport.h"

#include <cstdlib>

#include "host/Window.h"

namespace testing_support {

HeadlessHost::HeadlessHost() : backend(host::GetHeadlessBackend()), clock(1000.0) {
  host::SetBackend(nullptr);
  backend.boxes.clear();
  backend.boxAnswers.clear();
  backend.dialogs.clear();
  backend.dialogScripts.clear();
  backend.waitedMs = 0;
  host::ClearMessageQueue();
  host::SetClock(&clock);
}

HeadlessHost::~HeadlessHost() {
  host::SetClock(nullptr);
  host::ClearMessageQueue();
}

std::string TestDataFolder() {
  const char* dir = std::getenv("CORVANEL_TEST_DATA");
  return dir ? dir : "data";
}

}  // namespace testing_support
