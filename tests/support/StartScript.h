#pragma once
// The script file every start of the whole game object needs ("skr/script.skr"): for
// tests and benchmarks that create the main window. Label 0 is a single Nop.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

inline void WriteStartScript(const std::string& folder = ".") {
  const std::vector<uint8_t> image = {
      0x00,                                            // code: Nop
      0x01, 0x04, 0x00, 't', 'e', 's', 't', 0x00,      // one string: the version text
      0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // label 0, one entry
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // at offset 0, return entry 0
      0x01, 0x00, 0x00, 0x00,                          // end of the code
      0x09, 0x00, 0x00, 0x00,                          // label table
  };
  std::vector<uint8_t> file(32, 0);  // stored container: format 0, unpacked size
  file[4] = static_cast<uint8_t>(image.size());
  file.insert(file.end(), image.begin(), image.end());
  // Tests of one folder run in parallel: the file is replaced whole, never rewritten in place.
  std::filesystem::create_directories(folder + "/skr");
  const std::string temp = folder + "/skr/script.skr." + std::to_string(std::random_device()());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  std::filesystem::rename(temp, folder + "/skr/script.skr");
}

// The program starts a new game, which ends this one-instruction script with a box; a
// test that drives something else (movies, dialogs) first stops that story.
template <class Game>
void StopTheStory(Game& game) {
  game.CurrentState = nullptr;
  game.StateReturnStack.clear();
}

}  // namespace testing_support
