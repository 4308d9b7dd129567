#pragma once
#include <functional>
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

// The sample game's opening movie (3 s, 800 x 600, picture and sound), made by the build.
std::string SampleMoviePath();
// The build's short test movies: "small.ogv" (320 x 240) and "large.ogv" (1024 x 768), 0.5 s.
std::string TestMoviePath(const std::string& name);
// A fresh current folder laid out as a game folder whose Movie/ holds the build's movies
// (opening.ogv, small.ogv, large.ogv); the previous current folder comes back after it.
class InMovieFolder {
 public:
  InMovieFolder();
  ~InMovieFolder();
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
  std::string previous_;
};
// Runs frames of 33 ms on the manual clock, each with a moment of real time for the
// decoding threads, until frame() returns true; false after 20 real seconds.
bool RunMovieFrames(host::ManualClock& clock, const std::function<bool()>& frame);

}  // namespace testing_support
