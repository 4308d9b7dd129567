#pragma once
// A private folder in the system's temporary folder, removed with everything in it when
// the object goes. Header only: the benchmarks and fuzz targets use it without GoogleTest.
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testing_support {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
      const std::filesystem::path p = base / ("corvanel-test-" + std::to_string(rd()));
      if (std::filesystem::create_directory(p)) {
        path_ = p.string();
        break;
      }
    }
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A fresh temporary folder as the current folder while the object lives; the folder that
// was current before comes back when it goes.
class TempWorkFolder {
 public:
  TempWorkFolder() {
    char cwd[4096];
    previous_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    entered_ = chdir(folder_.Path().c_str()) == 0;
  }
  ~TempWorkFolder() {
    if (chdir(previous_.c_str()) != 0) entered_ = false;
  }
  TempWorkFolder(const TempWorkFolder&) = delete;
  TempWorkFolder& operator=(const TempWorkFolder&) = delete;

  bool Entered() const { return entered_; }
  const std::string& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
  std::string previous_;
  bool entered_ = false;
};

}  // namespace testing_support
