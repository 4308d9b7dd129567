#pragma once
// A story of the test's own played on the headless player with the sample game's pictures,
// in a game folder whose "DEBUG.INI" may turn the debug window on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DebugWindow.h"
#include "game/Game.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"
#include "tools/assembler/Assembler.h"
#include "tools/player/HeadlessPlayer.h"

namespace debug_test {

constexpr const char* kWindowOn = "[DEBUG]\nDEBUG_WINDOW=1\n";

class DebugStory {
 public:
  // source: a whole story in assembler text; ini: the text of "DEBUG.INI", none when empty;
  // patch: a change to the assembled image before it is written.
  explicit DebugStory(const std::string& source, const std::string& ini = kWindowOn,
                      const std::function<void(std::vector<uint8_t>&)>& patch = {}) {
    namespace fs = std::filesystem;
    fs::create_directories(folder_.Path() + "/skr");
    fs::create_directory_symlink(fs::path(CORVANEL_GAME_FOLDER) / "Image", folder_.Path() + "/Image");
    const auto result = assembler::AssembleScript(source);
    EXPECT_TRUE(result.Ok()) << (result.Ok() ? "" : result.errors[0].ToString());
    std::vector<uint8_t> image = result.image;
    if (patch) patch(image);
    WriteScript(assembler::AssembleToContainer(image, container::Format::Stored));
    if (!ini.empty()) std::ofstream(folder_.File("DEBUG.INI")) << ini;
    player::PlayerOptions options;
    options.gameFolder = folder_.Path();
    options.messageSpeed = 0;  // every line shown whole at once
    run_ = std::make_unique<player::CHeadlessPlayer>(options);
    std::string error;
    EXPECT_TRUE(run_->Start(&error)) << error;
  }

  CGame& Game() { return run_->Game(); }
  CDebugWindow& Window() { return Game().DebugWindow; }
  host::Dialog* Container() { return CDebugWindow::Container(); }
  host::Dialog* Page() { return CDebugWindow::PageWindow(); }
  uint16_t PageTemplate() { return Page() ? Page()->TemplateId() : 0; }
  void Tab(int index) { Container()->UserSelectTab(CDebugWindow::kTabId, index); }
  // A control's text on the page shown, in UTF-8.
  std::string Field(uint32_t id) {
    std::string sjis;
    if (!Page() || !Page()->GetItemText(id, sjis)) return "(none)";
    return host::SjisToUtf8(sjis);
  }
  void Frames(uint32_t n) { run_->RunFrames(n); }
  // A click on the text, then the frames it takes to act.
  void Click() {
    player::InputScript click;
    click.Click(run_->FrameNumber(), 400, 300);
    run_->Schedule(click);
    Frames(2);
  }
  std::string Text() { return host::SjisToUtf8(Game().ExpandedText); }
  player::CHeadlessPlayer& Run() { return *run_; }

 private:
  void WriteScript(const std::vector<uint8_t>& file) {
    std::ofstream(folder_.File("skr/script.skr"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }

  testing_support::TempFolder folder_;
  std::unique_ptr<player::CHeadlessPlayer> run_;
};

}  // namespace debug_test
