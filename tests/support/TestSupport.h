#pragma once
#include <string>

#include "host/Backend.h"
#include "host/Clock.h"

namespace testing_support {

// The headless backend and a manual clock, fresh for each test.
class HeadlessHost {
 public:
  HeadlessHost();
  ~HeadlessHost();
  host::HeadlessBackend& backend;
  host::ManualClock clock;
};

// A fresh empty folder under the test's working folder; removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Folder of committed test fixtures ($CORVANEL_TEST_DATA).
std::string TestDataFolder();

}  // namespace testing_support
