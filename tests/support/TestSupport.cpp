/*
 * Gives each test a reset headless host and the fixtures it runs on. The constructors change state
 * of the whole process (clock, message queue, current folder) and the destructors put it back, so
 * these objects belong on a test's stack.
 */
#include "tests/support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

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
  backend.eventWaits = 0;
  backend.fontRequests.clear();
  backend.fontAnswers.clear();
  backend.shownUris.clear();
  host::GetHeadlessSystemMixer().Reset();
  host::ClearMessageQueue();
  host::SetClock(&clock);
}

// The host holds a pointer to the clock member, so it must let go before that member is destroyed.
HeadlessHost::~HeadlessHost() {
  host::SetClock(nullptr);
  host::ClearMessageQueue();
}

std::string TestDataFolder() {
  const char* dir = std::getenv("CORVANEL_TEST_DATA");
  return dir ? dir : "data";
}

std::string SampleMoviePath() { return CORVANEL_SAMPLE_MOVIE; }

std::string TestMoviePath(const std::string& name) { return std::string(CORVANEL_TEST_MOVIES) + "/" + name; }

InMovieFolder::InMovieFolder() : previous_(std::filesystem::current_path().string()) {
  namespace fs = std::filesystem;
  fs::create_directory(folder_.File("Movie"));
  fs::create_symlink(SampleMoviePath(), folder_.File("Movie/opening.ogv"));
  for (const char* name : {"small.ogv", "large.ogv"}) fs::create_symlink(TestMoviePath(name), folder_.File("Movie/") + name);
  fs::current_path(folder_.Path());
}

// Leaves the folder before the folder_ member deletes it; the error code keeps a failed change
// from throwing out of a destructor.
InMovieFolder::~InMovieFolder() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
}

// The deadline runs on real time, because the manual clock moves only by the steps made here.
bool RunMovieFrames(host::ManualClock& clock, const std::function<bool()>& frame) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    clock.Advance(33.0);
    if (frame()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace testing_support
