// The save list on the headless backend: the hundred lines with dates and comments, the
// line it opens on, and what a double-click or OK on a line does in each mode.
#include <gtest/gtest.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "game/Game.h"
#include "host/Files.h"
#include "host/Text.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "resources/MenuResources.h"
#include "tests/game/SettingsTestFiles.h"
#include "tests/support/StartScript.h"
#include "tests/support/TestSupport.h"

namespace {

// Control id of the list, shared by saving and loading.
constexpr uint32_t kList = 1103;

// Gives each test a new folder, a headless host and a main window. Dialogs run modally here, so a
// test hands its steps over as a script and looks at the results after the dialog has closed.
class SaveListTest : public ::testing::Test {
 protected:
  // The time zone is fixed before anything is listed because the lines show file times as local
  // time. With UTC the same text is expected on every machine.
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    testing_support::WriteStartScript();
    window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // A test or the game may already have destroyed the window, so it is asked first. The window
    // goes before the game's own resources are released.
    if (window && window->IsAlive()) window->Destroy();
    game.Release();
  }
  // A save in the slot with the comment, last written at 2024-05-06 07:08:09 UTC.
  void SaveWithComment(uint32_t slot, const char* commentUtf8) {
    // The comment is set before the image is built, since the image carries it into the file; a
    // later change would not be in the save.
    game.ChapterComment = host::Utf8ToSjis(commentUtf8);
    game.BuildSaveImage(window, "t");
    ASSERT_TRUE(game.SaveToSlot(window, slot));
    // Replaces the time of writing with a fixed one, after the save because saving would set it
    // again.
    SetTime(slot, 1714979289);
  }
  void SetTime(uint32_t slot, time_t when) {
    // Sets both the access and the modification time. The list's date comes from the file, not
    // from the contents of the save.
    struct utimbuf times {when, when};
    ASSERT_EQ(utime(SaveSlotFileName(slot, 0).c_str(), &times), 0);
  }
  // Runs the list once; the script acts on the open dialog.
  intptr_t Open(bool save, std::function<void(host::Dialog&)> script) {
    // Queued before the dialog opens, because the call below returns only when the list has been
    // closed.
    hostEnv.backend.dialogScripts.push_back(std::move(script));
    game.OpenSaveListDialog(window, save);
    return hostEnv.backend.dialogs.empty() ? -1 : hostEnv.backend.dialogs.back().endCode;  // its boxes end before it
  }
  std::vector<std::string> Lines(host::Dialog& d) {
    std::vector<std::string> out;
    for (const std::string& line : d.Item(kList)->items) out.push_back(host::SjisToUtf8(line));
    return out;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& box : hostEnv.backend.boxes) out.push_back(host::SjisToUtf8(box.text));
    return out;
  }

  // Members are destroyed from the last to the first, so the game goes before the host it uses,
  // and the folder is left only after both.
  settings_test::InFreshFolder here;
  testing_support::HeadlessHost hostEnv;
  CGame game;
  host::Window* window = nullptr;
};

}  // namespace

TEST_F(SaveListTest, ListsTheHundredSlotsWithTheirDatesAndComments) {
  SaveWithComment(0, "第一章　朝の店");
  SaveWithComment(42, "");
  // The file exists but is too short to hold a comment, so its line must look like that of an
  // empty slot, without even a date.
  settings_test::WriteFile("SaveData/SaveFile7.dat", "too short for a comment");
  std::vector<std::string> lines;
  std::string caption;
  // Copies what it needs into locals, because the dialog's contents are to be checked after it has
  // closed.
  Open(true, [&](host::Dialog& d) {
    lines = Lines(d);
    caption = d.Caption();
    d.UserClick(host::IDCANCEL);
  });
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(caption, "SAVE");
  EXPECT_EQ(lines[0], "000. 2024年05月06日- 07時08分09秒- 第一章　朝の店");
  EXPECT_EQ(lines[1], "001.  --------------  ------------  ----------------");
  EXPECT_EQ(lines[7], "007.  --------------  ------------  ----------------") << "too short: the empty line";
  // A good save with an empty comment keeps its date and the separator behind it, which tells it
  // apart from the empty lines.
  EXPECT_EQ(lines[42], "042. 2024年05月06日- 07時08分09秒- ");
  EXPECT_EQ(lines[99], "099.  --------------  ------------  ----------------");
  ASSERT_EQ(hostEnv.backend.dialogs.size(), 1u);
  EXPECT_EQ(hostEnv.backend.dialogs[0].templateId, 138);
  EXPECT_EQ(hostEnv.backend.dialogs[0].endCode, 2);
}

TEST_F(SaveListTest, OpensOnTheLineTheSettingsAskFor) {
  // The last field is the line expected. The two slots are given different numbers so that the
  // line shows which of them was used.
  struct Case {
    bool save;
    uint8_t selectLast;
    uint8_t notAutosave;
    uint32_t lastSaved;
    uint32_t lastUsed;
    uint32_t mode;
    int32_t line;
  };
  const Case cases[] = {
      {true, 1, 1, 5, 99, 1, 5},   {true, 1, 0, 5, 99, 1, 99}, {true, 0, 1, 5, 99, 1, 0},
      {false, 1, 1, 7, 99, 2, 7},  {false, 1, 0, 7, 98, 2, 98}, {false, 0, 0, 7, 98, 2, 0},
      {true, 1, 1, 100, 99, 0, -1}, {false, 1, 0, 7, 1000, 0, -1},
  };
  for (const Case& c : cases) {
    SaveDialogSettingsRec& s = game.Settings.saveDialog;
    s.selectLastOnSave = s.selectLastOnLoad = c.selectLast;
    s.notAutosaveOnSave = s.notAutosaveOnLoad = c.notAutosave;
    // The slots are remembered for each start mode. Only the entry of the case's mode is set, and
    // both places that hold the mode are given the same value.
    s.lastSavedSlot[c.mode] = c.lastSaved;
    s.lastUsedSlot[c.mode] = c.lastUsed;
    game.StartMode = c.mode;
    game.SaveImage.startMode = c.mode;
    // Starts at -2, which no case expects, so a script that did not run is not taken for a list
    // without a selection.
    int32_t line = -2;
    hostEnv.backend.dialogs.clear();
    Open(c.save, [&](host::Dialog& d) {
      line = d.GetSelection(kList);
      d.UserClick(host::IDCANCEL);
    });
    EXPECT_EQ(line, c.line) << c.save << " " << int(c.selectLast) << int(c.notAutosave) << " " << c.lastSaved;
  }
}

TEST_F(SaveListTest, ADoubleClickSavesAnEmptySlotAtOnceAndAsksBeforeOverwriting) {
  game.BuildSaveImage(window, "t");
  game.Settings.saveDialog.closeOnSaveDoubleClick = 0;
  std::vector<std::string> after;
  Open(true, [&](host::Dialog& d) {
    d.UserDoubleClick(kList, 3);  // no file yet: saved without a question
    // Read while the list is still open, to show that the line is refreshed by the save and not by
    // opening the list again.
    after = Lines(d);
    EXPECT_FALSE(d.Ended()) << "kept open by the setting";
    EXPECT_EQ(d.GetSelection(kList), -1);
    // The answer is queued before the second double-click, which asks at once and needs it.
    hostEnv.backend.boxAnswers.push_back(host::IDNO);
    d.UserDoubleClick(kList, 3);  // now it asks, and no keeps the file
    d.UserClick(host::IDCANCEL);
  });
  EXPECT_TRUE(host::FileExists("SaveData/SaveFile3.dat"));
  EXPECT_EQ(after[3].substr(0, 5), "003. ") << after[3];
  EXPECT_NE(after[3].find("年"), std::string::npos) << "the saved line shows its date at once";
  // Just one question for two double-clicks: the first found no file to overwrite.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"上書きセーブしますか？"});
  EXPECT_EQ(game.Settings.saveDialog.lastSavedSlot[0], 3u);

  // With the default settings the double-click closes the list.
  hostEnv.backend.dialogs.clear();
  game.Settings.saveDialog.closeOnSaveDoubleClick = 1;
  // The end code is 1, that of OK, although no button was clicked.
  EXPECT_EQ(Open(true, [&](host::Dialog& d) { d.UserDoubleClick(kList, 4); }), 1);
  EXPECT_TRUE(host::FileExists("SaveData/SaveFile4.dat"));
}

TEST_F(SaveListTest, NoToTheOverwriteQuestionThenOkClosesWithoutSaving) {
  SaveWithComment(6, "old");
  const std::string before = settings_test::ReadFile("SaveData/SaveFile6.dat");
  // A different comment makes the new image differ from the file, so an overwrite against the
  // answer would change the bytes compared below.
  game.ChapterComment = host::Utf8ToSjis("new");
  game.BuildSaveImage(window, "t");
  hostEnv.backend.boxAnswers.push_back(host::IDNO);
  // The question comes up when the line is chosen or OK is clicked, and the answer is no. The list
  // still ends with 1, so that code does not prove that something was saved.
  EXPECT_EQ(Open(true,
                 [&](host::Dialog& d) {
                   d.UserChoose(kList, 6);
                   d.UserClick(host::IDOK);
                 }),
            1);
  EXPECT_EQ(settings_test::ReadFile("SaveData/SaveFile6.dat"), before);
}

TEST_F(SaveListTest, LoadingAsksAndAnEmptySlotDoesNothing) {
  SaveWithComment(2, "c");
  // Cleared so that any state found later was set by the load. It must still be null after the
  // double-click on the empty slot.
  game.CurrentState = nullptr;
  hostEnv.backend.boxAnswers.push_back(host::IDYES);
  Open(false, [&](host::Dialog& d) {
    EXPECT_EQ(d.Caption(), "LOAD");
    d.UserDoubleClick(kList, 9);  // no file: nothing, and the list stays
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(game.CurrentState, nullptr);
    d.UserDoubleClick(kList, 2);
  });
  // One question for two double-clicks, since the slot without a file does not ask.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ロードしますか？"});
  EXPECT_EQ(game.CurrentState, &CGame::StateTransition) << "the load's fade has begun";
}

TEST_F(SaveListTest, EveryWayOfClosingLetsGoOfThePadsKeys) {
  for (int way = 0; way < 3; ++way) {
    Open(true, [&](host::Dialog& d) {
      // The key is pressed and not released by the test. Its state belongs to the host and not to
      // the dialog, so it would stay down after the list is gone unless closing lets go of it.
      host::SendSyntheticKey(&d, host::VK_RETURN, true);
      EXPECT_TRUE(host::IsSyntheticKeyDown(host::VK_RETURN));
      if (way == 0) d.UserClick(host::IDOK);
      if (way == 1) d.UserClick(host::IDCANCEL);
      if (way == 2) d.UserClose();
    });
    EXPECT_FALSE(host::IsSyntheticKeyDown(host::VK_RETURN)) << way;
  }
}

TEST_F(SaveListTest, TheMenusSaveAndLoadOpenIt) {
  // Both items are enabled first, because a greyed item does not open its list, as the end of the
  // test shows.
  game.EnableSaveMenu(true);
  game.EnableLoadMenu(true);
  window->Send(host::WM_COMMAND, CMD_SAVE);
  window->Send(host::WM_COMMAND, CMD_LOAD);
  // Each command has opened and closed its list by now, with no script queued for either.
  ASSERT_EQ(hostEnv.backend.dialogs.size(), 2u);
  EXPECT_EQ(hostEnv.backend.dialogs[0].caption, "SAVE");
  EXPECT_EQ(hostEnv.backend.dialogs[1].caption, "LOAD");
  game.EnableSaveMenu(false);
  window->Send(host::WM_COMMAND, CMD_SAVE);
  EXPECT_EQ(hostEnv.backend.dialogs.size(), 2u) << "not while the item is greyed";
}
