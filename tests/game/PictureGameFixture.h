#pragma once
// A game object on the headless host in a game folder of its own, with small picture
// archives and the display object on an 800 x 600 virtual screen, running assembled
// script text from label 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "host/Files.h"
#include "host/Text.h"
#include "program/OpcodeTable.h"
#include "tests/support/PictureArchives.h"
#include "tests/support/TestSupport.h"
#include "tools/assembler/Assembler.h"

namespace picture_test {

using Box = std::pair<std::string, std::string>;  // text, caption (UTF-8)
inline const Box kEndBox{"シナリオファイル終端", "確認"};

using testing_support::FilledPicture;
using testing_support::WritePictureArchive;

class PictureGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldFolder = cwd;
    ASSERT_EQ(chdir(temp.Path().c_str()), 0);
    ASSERT_TRUE(host::CreateFolder("Image"));
    const RECT screen{0, 0, 800, 600};
    WritePictureArchive("Image/Back_c.pcd",
                        {FilledPicture("部屋", "昼", screen, 0xFF336699u), FilledPicture("廊下", "", screen, 0xFF996633u)});
    const RECT chr{300, 100, 340, 200};
    WritePictureArchive("Image/Chr_c.pcd", {FilledPicture("ミナ・制服", "笑顔", chr, 0xFFCC2222u),
                                            FilledPicture("ミナ・Ｃ２制服２", "笑顔", chr, 0xFFCC2222u)});
    WritePictureArchive("Image/Event_c.pcd", {FilledPicture("出会い", "一", screen, 0xFF22CC22u)});
    Fresh();
  }
  // A new game object on the same folder, and no boxes shown yet.
  void Fresh() {
    game = std::make_unique<CGame>();
    game->SetOpcodeTables(&kOpcodeTables);
    hostEnv.backend.boxes.clear();
    game->CreateVirtualScreen(nullptr, 800, 600);
    game->Screen.InitScreen(nullptr, game->GetVirtualScreen(), 0);
    ASSERT_TRUE(game->Screen.RebuildBaseScreen(&game->InputState, 0));
  }
  void TearDown() override { ASSERT_EQ(chdir(oldFolder.c_str()), 0); }

  // Assembles the body as label 0 and installs its first instruction.
  void Load(const std::string& body) {
    const assembler::AssemblyResult result = assembler::AssembleScript("version \"1.00\"\nlabel 0 start\n" + body);
    ASSERT_TRUE(result.Ok()) << result.errors[0].ToString();
    ASSERT_TRUE(game->Script.LoadImage(result.image));
    ASSERT_TRUE(game->Script.JumpToLabel(0));
    game->FetchNextOpcode();
  }
  // The same, and one frame run.
  void Run(const std::string& body) {
    Load(body);
    game->Frame(nullptr);
  }
  std::vector<Box> Boxes() const {
    std::vector<Box> out;
    for (const auto& b : hostEnv.backend.boxes) out.emplace_back(host::SjisToUtf8(b.text), host::SjisToUtf8(b.caption));
    return out;
  }
  // "group/name" of a slot's loaded picture, "" when it shows none.
  static std::string Shown(const CImagePart& part) {
    if (part.SpriteId == kNoSpriteId || part.EntryIndex == -1) return "";
    return host::SjisToUtf8(part.Group) + "/" + host::SjisToUtf8(part.Name);
  }
  static std::vector<std::string> Seen(const std::vector<NamePairRecord>& list) {
    std::vector<std::string> out;
    for (const NamePairRecord& r : list) out.push_back(host::SjisToUtf8(r.key) + "/" + host::SjisToUtf8(r.label));
    return out;
  }
  int32_t Flag(int32_t n) const { return game->NormalFlags[n]; }

  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder temp;
  std::string oldFolder;
  std::unique_ptr<CGame> game = std::make_unique<CGame>();
};

}  // namespace picture_test
