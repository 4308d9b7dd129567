// Slot files a load refuses, each leaving the running game as it was, and the texts of an
// accepted file that are cut inside their fields.
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/game/SaveTestGame.h"

using namespace save_test;

namespace {

// Adds a running game and a snapshot of it to the save fixture. A test damages a copy of good,
// writes it as a slot file and compares the snapshots from before and after the load.
class SaveRefusalTest : public SaveGameTest {
 protected:
  // A game in the middle of its story, with the image of its last save point.
  void StartRunningGame() {
    SetKnownState();
    game->BuildSaveImage(nullptr, host::Utf8ToSjis("running"));
    ASSERT_TRUE(game->SaveToSlot(nullptr, 0));
    good = ReadBytes("SaveData/SaveFile0.dat");
    // A load that is accepted sets the current state to the transition and puts its own state on
    // the return stack. Starting from the message wait with another state stacked makes either
    // change visible.
    game->CurrentState = &CGame::StateMessageEndWait;
    game->StateReturnStack = {&CGame::StateShowNamedMessage};
  }
  // What a load would change.
  std::string Snapshot() const {
    // The blocks are taken as raw bytes, which is enough because two snapshots of the same object
    // are compared and their content is not read. The return stack goes in by its size, and the
    // current state as the message wait or anything else.
    const CGame& g = *game;
    std::string s(reinterpret_cast<const char*>(&g.SaveImage), sizeof g.SaveImage);
    s.append(reinterpret_cast<const char*>(g.NormalFlags), sizeof g.NormalFlags);
    s.append(reinterpret_cast<const char*>(g.ValueStack.data()), g.ValueStack.size() * 4);
    s.append(reinterpret_cast<const char*>(&g.MessageBuffers), sizeof g.MessageBuffers);
    s += std::to_string(g.StartMode) + "/" + std::to_string(g.StateReturnStack.size()) + "/" +
         (g.CurrentState == &CGame::StateMessageEndWait ? "wait" : "other") + "/" + Shown(g.Screen.BgPart) + "/" +
         Shown(g.Screen.ChrPart) + "/" + Music() + "/" + std::to_string(g.Script.Cursor());
    return s;
  }
  std::string good;
};

// Overwrites four bytes in place, so the size stays and a case damages just the field it names.
// The offset must leave four bytes in the string.
void PutU32(std::string& bytes, size_t offset, uint32_t v) { std::memcpy(&bytes[offset], &v, 4); }

}  // namespace

TEST_F(SaveRefusalTest, RefusedFilesLeaveTheRunningGameUntouched) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  // Each row breaks one rule of a good file. Counts are one past their block, as 257 for 256
  // values, and start modes run 0 to 2. The count of all ones would be -1 if it were read as
  // signed and would slip under a limit of 64. The second tag is changed in its last letter, so
  // the comparison has to reach the end. Offset 0x02B6 is the low byte of the entry, and label 5
  // has entries 0 to 2.
  const Case cases[] = {
      {"first tag", [](std::string& b) { b[3] = 'X'; }},
      {"second tag", [](std::string& b) { b[0x10 + 14] = 'x'; }},
      {"empty tags", [](std::string& b) { std::memset(&b[0], 0, 32); }},
      {"one byte short", [](std::string& b) { b.pop_back(); }},
      {"one byte long", [](std::string& b) { b.push_back('\0'); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"StartMode 3", [](std::string& b) { PutU32(b, 0x02BC, 3); }},
      {"second StartMode 3", [](std::string& b) { PutU32(b, 0x12010, 3); }},
      {"value stack of 257", [](std::string& b) { PutU32(b, 0x02CC, 257); }},
      {"21 choices", [](std::string& b) { PutU32(b, 0x12480, 21); }},
      {"21 map points", [](std::string& b) { PutU32(b, 0x12EAC, 21); }},
      {"65 calls", [](std::string& b) { PutU32(b, 0x140EC, 65); }},
      {"a count near 2^32", [](std::string& b) { PutU32(b, 0x140EC, 0xFFFFFFFFu); }},
      {"text size 5", [](std::string& b) { PutU32(b, 0x12034 + 1088, 5); }},
      {"window base 4", [](std::string& b) { PutU32(b, 0x12034 + 1096, 4); }},
      {"a label the script lacks", [](std::string& b) { PutU32(b, 0x02B0, 77); }},
      {"an entry the label lacks", [](std::string& b) { b[0x02B6] = 9; }},
  };
  for (const Case& c : cases) {
    // A new game for every case, so that a load wrongly accepted in one case cannot spoil the
    // next.
    NewGame();
    StartRunningGame();
    std::string bytes = good;
    c.damage(bytes);
    settings_test::WriteFile("SaveData/SaveFile9.dat", bytes);
    // Taken after the file is written and right before the load, so a difference can come from the
    // load alone.
    const std::string before = Snapshot();
    EXPECT_FALSE(game->LoadFromSlot(nullptr, 9)) << c.what;
    EXPECT_TRUE(Snapshot() == before) << c.what;
    EXPECT_TRUE(Boxes().empty()) << c.what << ": the caller decides what to show";
  }

  // Neither a folder nor a missing file is a slot.
  NewGame();
  StartRunningGame();
  const std::string before = Snapshot();
  // A folder with the name of slot 10 exists but cannot be read as a file. Slot 11 has no file,
  // and slot 100 is outside the range 0 to 99.
  ASSERT_EQ(mkdir("SaveData/SaveFile10.dat", 0755), 0);
  EXPECT_FALSE(game->LoadFromSlot(nullptr, 10));
  EXPECT_FALSE(game->LoadFromSlot(nullptr, 11));
  EXPECT_FALSE(game->LoadFromSlot(nullptr, 100));
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(SaveRefusalTest, AChangedVersionTextStillLoads) {
  StartRunningGame();
  std::string bytes = good;
  // Fifteen characters replace fifteen, which keeps the closing zero and the file size. The
  // version text is not among the things a load compares, unlike the two tags before it.
  bytes.replace(0x20, 15, "SKRC 9. 9. 9. 9");
  settings_test::WriteFile("SaveData/SaveFile9.dat", bytes);
  EXPECT_TRUE(game->LoadFromSlot(nullptr, 9));
}

TEST_F(SaveRefusalTest, TextsWithoutTheirZeroAreCutInsideTheirFields) {
  StartRunningGame();
  // Every replacement has the length of what it replaces, so the later offsets stay valid and the
  // file size is still accepted. The fields are filled to their last byte, and each text must come
  // back one byte shorter than its field, as 255 of 256.
  std::string bytes = good;
  bytes.replace(0x0130, 256, std::string(256, 'c'));          // chapter comment
  // The script has no label of this name, yet the load succeeds, because the position is found by
  // the label number at 0x02B0.
  bytes.replace(0x0230, 128, std::string(128, 'L'));          // label name
  bytes.replace(0x12034, 64, std::string(64, 's'));           // speaker
  bytes.replace(0x12484 + 1, 128, std::string(128, 'h'));     // first choice's text
  bytes.replace(0x12EB0 + 1, 32, std::string(32, 'g'));       // map group
  bytes.replace(0x12F1C + 192, 32, std::string(32, 'n'));     // first map point's name image
  bytes.replace(0x142F0, 64, std::string(64, 'p'));           // background group
  bytes.replace(0x145D4, 64, std::string(64, 'm'));           // music
  bytes.replace(0x14654, 128, std::string(128, 'v'));         // speaker name
  // One run of 64 bytes covers two fields of 32. If the surname were not cut, it would read on
  // into the given name. Each must give 31.
  bytes.replace(0x191E0, 64, std::string(64, 'k'));           // both hero names
  settings_test::WriteFile("SaveData/SaveFile9.dat", bytes);
  // The running game is dropped, so its short texts cannot stand in for the ones loaded.
  NewGame();
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 9));
  const CGame& g = *game;
  EXPECT_EQ(g.ChapterComment, std::string(255, 'c'));
  EXPECT_EQ(std::strlen(g.ScriptPosition.labelName), 127u);
  EXPECT_EQ(std::strlen(g.MessageBuffers.speaker), 63u);
  // Ends the test before Choices[0] is touched if the list came back empty.
  ASSERT_FALSE(g.Choices.empty());
  EXPECT_EQ(std::strlen(g.Choices[0].text), 127u);
  EXPECT_EQ(std::strlen(g.MapMoveRec.group), 31u);
  ASSERT_FALSE(g.MapPoints.empty());
  EXPECT_EQ(std::strlen(g.MapPoints[0].nameImage), 31u);
  EXPECT_EQ(g.Screen.BgPart.Group, std::string(63, 'p'));
  EXPECT_EQ(std::strlen(g.SaveImage.bgmName), 63u);
  EXPECT_EQ(std::strlen(g.SaveImage.speakerName), 127u);
  EXPECT_EQ(std::strlen(g.HeroSurname), 31u);
  EXPECT_EQ(std::strlen(g.HeroGivenName), 31u);
}
