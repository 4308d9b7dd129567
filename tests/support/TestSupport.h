#pragma once
#include <string>

#include "host/Backend.h"
#include "host/Clock.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// The headless backend and a manual clock, fresh for each test.
class HeadlessHost {
 public:
  HeadlessHost();
  ~HeadlessHost();
  host::HeadlessBackend& backend;
  host::ManualClock clock;
};

// Folder of committed test fixtures ($CORVANEL_TEST_DATA).
std::string TestDataFolder();

}  // namespace testing_support
