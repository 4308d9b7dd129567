// The slots: their files, the last-slot records, the automatic and quick saves, and
// writes that fail part way.
#include <sys/stat.h>

#include <string>

#include "tests/game/SaveTestGame.h"

using namespace save_test;

namespace {

// Adds a shortcut that builds an image with a given title, and access to the last-slot records in
// the settings.
class SaveSlotsTest : public SaveGameTest {
 protected:
  // Builds the image but writes no file, so SaveToSlot still has to follow. SetKnownState makes
  // the start mode 1, which is why the records are read at index 1 in most tests here.
  void SaveState(const char* titleUtf8) {
    SetKnownState();
    game->BuildSaveImage(nullptr, host::Utf8ToSjis(titleUtf8));
  }
  const SaveDialogSettingsRec& Records() const { return game->Settings.saveDialog; }
};

std::string Title(const std::string& bytes) { return host::SjisToUtf8(bytes.c_str() + 0x30); }

}  // namespace

TEST_F(SaveSlotsTest, EachSaveMovesTheLastSlotRecordsOfItsStartModeOnly) {
  // Slot 98 moves neither record, the autosave slot 99 moves just the last used one, and an
  // ordinary slot moves both. Slot 0 is in the table because 0 must count as a real slot and not
  // as none.
  struct Case {
    uint32_t slot;
    uint32_t lastUsed;
    uint32_t lastSaved;
  };
  // Records start at used 11, saved 12; the autosave slot is 99.
  const Case cases[] = {{98, 11, 12}, {99, 99, 12}, {5, 5, 5}, {0, 0, 0}};
  for (const Case& c : cases) {
    NewGame();
    SaveState("t");
    // All three modes get the same two values, which no slot of the table has, so a record that
    // moved cannot be mistaken for one that stayed.
    for (uint32_t mode = 0; mode < 3; ++mode) {
      game->Settings.saveDialog.lastUsedSlot[mode] = 11;
      game->Settings.saveDialog.lastSavedSlot[mode] = 12;
    }
    ASSERT_TRUE(game->SaveToSlot(nullptr, c.slot)) << c.slot;
    EXPECT_EQ(Records().lastUsedSlot[1], c.lastUsed) << c.slot;
    EXPECT_EQ(Records().lastSavedSlot[1], c.lastSaved) << c.slot;
    // The save ran in start mode 1, so modes 0 and 2 must keep what they had.
    for (uint32_t other : {0u, 2u}) {
      EXPECT_EQ(Records().lastUsedSlot[other], 11u) << c.slot;
      EXPECT_EQ(Records().lastSavedSlot[other], 12u) << c.slot;
    }
    EXPECT_TRUE(settings_test::Exists("SaveData/SaveFile" + std::to_string(c.slot) + ".dat"));
  }
}

TEST_F(SaveSlotsTest, TheThreeStartModesShareTheSlotFiles) {
  SaveState("mode 0");
  // Set after SaveState, which would put the mode back to 1.
  game->StartMode = 0;
  ASSERT_TRUE(game->SaveToSlot(nullptr, 5));
  game->StartMode = 2;
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 5)) << "slot 5 of mode 0 is slot 5 of mode 2";
  EXPECT_EQ(SaveSlotFileName(5, 0), "SaveData/SaveFile5.dat");
  EXPECT_EQ(SaveSlotFileName(5, 2), "SaveData/SaveFile5.dat");
  // The file name depends on the slot number alone, so even a mode outside 0 to 2 gives the same
  // name.
  EXPECT_EQ(SaveSlotFileName(99, 7), "SaveData/SaveFile99.dat");
}

TEST_F(SaveSlotsTest, NothingIsWrittenBeforeTheFirstSavePoint) {
  EXPECT_FALSE(game->SaveToSlot(nullptr, 3));
  EXPECT_FALSE(settings_test::Exists("SaveData/SaveFile3.dat")) << "an image without tags would never load";
  // The refused save must not count as a use of slot 3, so the record stays at its default 0.
  EXPECT_EQ(Records().lastUsedSlot[0], 0u);
  EXPECT_FALSE(game->SaveToSlot(nullptr, 100)) << "slots run 0..99";
}

TEST_F(SaveSlotsTest, TheSimulationsStartIsSavedToTheAutosaveSlotWithItsTitle) {
  SetKnownState();
  // Not the default 99, so a save found in slot 42 shows that the slot number is taken from the
  // settings.
  game->Settings.saveDialog.autosaveSlot = 42;
  // The instruction builds the image and writes the file by itself. The test calls neither
  // BuildSaveImage nor SaveToSlot.
  Run("Simulation (\"0\")\n");
  EXPECT_EQ(Title(ReadBytes("SaveData/SaveFile42.dat")), "シミュレーション");
  EXPECT_EQ(Records().lastUsedSlot[1], 42u);
  EXPECT_EQ(Records().lastSavedSlot[1], 0u) << "an autosave is not a save by hand";
}

TEST_F(SaveSlotsTest, AFailedWriteLeavesTheOldSlotWholeAndTheRecordsWhereTheyWere) {
  const host::WriteFault faults[] = {host::WriteFault::DiskFull, host::WriteFault::ShortWrite,
                                     host::WriteFault::CrashBeforeRename};
  for (host::WriteFault fault : faults) {
    NewGame();
    SaveState("old");
    ASSERT_TRUE(game->SaveToSlot(nullptr, 6));
    const std::string old = ReadBytes("SaveData/SaveFile6.dat");
    // The first save left both records at 6, the slot about to be saved again. They are set to 1
    // so that a failed save that still moved them would be seen.
    game->Settings.saveDialog.lastSavedSlot[1] = 1;
    game->Settings.saveDialog.lastUsedSlot[1] = 1;
    game->BuildSaveImage(nullptr, host::Utf8ToSjis("new"));
    // Leaves the box of the failed write as the only one to compare.
    hostEnv.backend.boxes.clear();

    // Armed after the old save is on the disk and the new image is built, so it strikes the second
    // write of slot 6.
    host::InjectWriteFault(fault);
    EXPECT_FALSE(game->SaveToSlot(nullptr, 6)) << static_cast<int>(fault);
    EXPECT_TRUE(ReadBytes("SaveData/SaveFile6.dat") == old) << static_cast<int>(fault);
    EXPECT_EQ(Boxes(), (std::vector<picture_test::Box>{{"セーブデータを書き込めませんでした", "確認"}}));
    EXPECT_EQ(Records().lastSavedSlot[1], 1u);
    EXPECT_EQ(Records().lastUsedSlot[1], 1u);
    // The new game no longer holds the image titled "new", so the title below has to come from the
    // file.
    NewGame();
    EXPECT_TRUE(game->LoadFromSlot(nullptr, 6)) << "the old save still loads";
    EXPECT_EQ(host::SjisToUtf8(FixedText(game->SaveImage.title)), "old");
  }
}

TEST_F(SaveSlotsTest, ASaveReplacesALongerFileWhole) {
  ASSERT_TRUE(host::CreateFolder("SaveData"));
  // One byte more than an image. Writing over it in place would leave the last 'x' behind, and a
  // load refuses a file of the wrong length.
  settings_test::WriteFile("SaveData/SaveFile8.dat", std::string(kSaveImageSize + 1, 'x'));
  SaveState("t");
  ASSERT_TRUE(game->SaveToSlot(nullptr, 8));
  EXPECT_EQ(ReadBytes("SaveData/SaveFile8.dat").size(), kSaveImageSize) << "no old tail behind the image";
  EXPECT_TRUE(game->LoadFromSlot(nullptr, 8));
}

TEST_F(SaveSlotsTest, ASaveWithoutAScreenStoresNoThumbnail) {
  SaveState("t");
  ASSERT_TRUE(game->SaveToSlot(nullptr, 1));
  // The first save puts a thumbnail into the image in memory. The second save uses that same
  // image, so it has to clear the thumbnail when there is no screen to take one from.
  EXPECT_EQ(game->SaveImage.thumbnailValid, 1u);
  game->Screen.TargetScreen = nullptr;
  ASSERT_TRUE(game->SaveToSlot(nullptr, 2));
  const std::string bytes = ReadBytes("SaveData/SaveFile2.dat");
  EXPECT_EQ(bytes[0x146D4], 0) << "not valid";
  // 19200 is 80 x 60 pixels of 4 bytes, the whole thumbnail.
  EXPECT_EQ(bytes.substr(0x146E0, 19200), std::string(19200, '\0')) << "nor the pixels of the save before";
}
