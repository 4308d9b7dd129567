// The picture instructions run through the game object: showing and clearing the slots,
// the character key, the extras' seen lists, the image log and the scene command.
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/PictureGameFixture.h"

using namespace picture_test;

namespace {

// An empty line in the file becomes an empty string, which the log test counts on. A file that
// can't be opened gives an empty list.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST_F(PictureGameTest, ShowImage) {
  // The seen lists don't depend on the picture being loaded: with flag 21 at 0 the key asks for
  // variant １, which the fixture's archive lacks, so an error box comes up and the name is listed
  // all the same. Four arguments list the first two as a name, yet show neither a picture nor a
  // box.
  const struct {
    const char* what;
    const char* line;
    int32_t flag21;
    const char* bg;
    const char* chr;
    const char* event;
    std::vector<Box> boxes;  // before the end box
    std::vector<std::string> seenCharacters;
    std::vector<std::string> seenEvents;
  } cases[] = {
      {"name, costume and expression", "ShowImage 1, (\"ミナ\", \"制服\", \"笑顔\")", 0, "", "ミナ・制服/笑顔", "", {},
       {"ミナ・制服/笑顔"}, {}},
      {"the costume with its variant by flag 21", "ShowImage 1, (\"ミナ\", \"Ｃ２制服\", \"笑顔\")", 1, "",
       "ミナ・Ｃ２制服２/笑顔", "", {}, {"ミナ・Ｃ２制服２/笑顔"}, {}},
      {"the other variant is missing", "ShowImage 1, (\"ミナ\", \"Ｃ２制服\", \"笑顔\")", 0, "", "", "",
       {{"画像読み込みエラー", "確認"}}, {"ミナ・Ｃ２制服１/笑顔"}, {}},
      {"a character by group and name", "ShowImage 1, (\"ミナ・制服\", \"笑顔\")", 0, "", "ミナ・制服/笑顔", "", {},
       {"ミナ・制服/笑顔"}, {}},
      {"a background by group only", "ShowImage 0, (\"廊下\")", 0, "廊下/", "", "", {}, {}, {}},
      {"three arguments for a background", "ShowImage 0, (\"部屋\", \"昼\", \"x\")", 0, "", "", "",
       {{"指定ファイル名不良", "確認"}}, {}, {}},
      {"three arguments for an event: still seen", "ShowImage 2, (\"出会い\", \"一\", \"x\")", 0, "", "", "",
       {{"指定ファイル名不良", "確認"}}, {}, {"出会い/一"}},
      {"an event", "ShowImage 2, (\"出会い\", \"一\")", 0, "", "", "出会い/一", {}, {}, {"出会い/一"}},
      {"no arguments: nothing shown, an empty name seen", "ShowImage 2, ()", 0, "", "", "", {}, {}, {"/NO NAME"}},
      {"four arguments", "ShowImage 1, (\"ミナ\", \"制服\", \"笑顔\", \"x\")", 0, "", "", "", {}, {"ミナ/制服"}, {}},
      {"skipped", "Push 0\nIFTRUE\nShowImage 1, (\"ミナ\", \"制服\", \"笑顔\")", 0, "", "", "", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each case, as the seen lists and the slots would otherwise carry over. The
    // flag is set after it because flags live in the game object.
    Fresh();
    game->NormalFlags[21] = c.flag21;
    // Flag 10 is the mark that the script got past the instruction under test. Run plays one
    // frame, so the mark also shows that no frame was spent waiting.
    Run(std::string(c.line) + "\nPush 1\nPopFlag 10\n");
    EXPECT_EQ(Flag(10), 1) << "the next instruction runs in the same frame";
    EXPECT_EQ(Shown(game->Screen.BgPart), c.bg);
    EXPECT_EQ(Shown(game->Screen.ChrPart), c.chr);
    EXPECT_EQ(Shown(game->Screen.EventPart), c.event);
    std::vector<Box> boxes = c.boxes;
    // The script has no wait and runs off its end, which brings up this box last.
    boxes.push_back(kEndBox);
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(Seen(game->CharacterSeenList), c.seenCharacters);
    EXPECT_EQ(Seen(game->EventSeenList), c.seenEvents);
  }
}

TEST_F(PictureGameTest, ImageLogAndDebugTexts) {
  // Options and log have to be in place before Run, which loads the script and plays it at once.
  game->DebugOptions[IMAGE_LOG] = 1;
  game->DebugOptions[DEBUG_WINDOW] = 1;
  game->ImageLog.Start("DebugImageLog.txt");
  // The archives hold 出会い but neither サキ nor 倉庫, so the event loads and leaves no log entry while
  // the other three requests fail.
  Run("LabelHeader start, \"scene01\"\nLine 7\n"
      "ShowImage 2, (\"出会い\", \"一\")\n"
      "ShowImage 1, (\"サキ\", \"私服\", \"怒り\")\n"
      "ShowImage 0, (\"倉庫\", \"夜\")\nShowImage 0, (\"倉庫\", \"夜\")\n");
  // Each entry is three lines: the place, the message and an empty line. The place is made of the
  // header's name, the label and the number given by Line. The second request for 倉庫 logs twice,
  // first the failed load and then the repetition.
  const std::vector<std::string> expected = {
      "scene01 : 0 : 7", SJ("キャラクタ画像読み込み不良 (サキ・私服 : 怒り)"), "",
      "scene01 : 0 : 7", SJ("背景画像読み込み不良 (倉庫 : 夜)"),               "",
      "scene01 : 0 : 7", SJ("背景画像読み込み不良 (倉庫 : 夜)"),               "",
      "scene01 : 0 : 7", SJ("背景画像重複読み込み (倉庫 : 夜)"),               "",
  };
  EXPECT_EQ(ReadLines("DebugImageLog.txt"), expected);
  // The character took the event's names away; the background is the last asked for.
  const DebugTextsRecord& t = game->DebugTexts;
  // Index 0 is the background, 1 the character, 2 the event. The names asked for are kept even
  // though their pictures could not be loaded.
  EXPECT_EQ(t.pictureGroup[0], SJ("倉庫"));
  EXPECT_EQ(t.pictureName[0], SJ("夜"));
  EXPECT_EQ(t.pictureGroup[1], SJ("サキ・私服"));
  EXPECT_EQ(t.pictureName[1], SJ("怒り"));
  EXPECT_EQ(t.pictureGroup[2], "");

  // Runs on the same game object, so the character's names from the script above are still there
  // to be cleared.
  Run("ClearImage 1, 0\n");
  EXPECT_EQ(game->DebugTexts.pictureGroup[1], "");
}

TEST_F(PictureGameTest, ClearImageAndClearCharacters) {
  // All three slots are filled first, to show that ClearCharacters empties the event along with
  // the character and spares the background.
  Run("ShowImage 0, (\"部屋\", \"昼\")\nShowImage 1, (\"ミナ・制服\", \"笑顔\")\nShowImage 2, (\"出会い\", \"一\")\n"
      "ClearCharacters\nPush 1\nPopFlag 10\n");
  EXPECT_EQ(Flag(10), 1);
  EXPECT_EQ(Shown(game->Screen.BgPart), "部屋/昼");
  EXPECT_EQ(Shown(game->Screen.ChrPart), "");
  EXPECT_EQ(Shown(game->Screen.EventPart), "");

  // A colour outside the table is refused: the background stays.
  Run("ClearImage 0, 9\n");
  EXPECT_EQ(Shown(game->Screen.BgPart), "部屋/昼");
  Run("ClearImage 0, 2\n");
  // Shown would give "" for an empty slot and for a filled one alike, so the fields are read
  // directly: no archive entry, but a sprite that carries the plain white of colour 2.
  EXPECT_EQ(game->Screen.BgPart.EntryIndex, -1);
  EXPECT_EQ(game->Screen.BgPart.FillColor, 0xFFFFFFFFu);
  EXPECT_NE(game->Screen.BgPart.SpriteId, kNoSpriteId);
}

TEST_F(PictureGameTest, SceneCommandDateEyecatch) {
  // The arguments come in groups: four for wallpapers and days, then two for the background, three
  // for the character and two for the event, hence the counts 4, 6, 9 and 11. With three the
  // command is refused and the slots stay as they were.
  const struct {
    const char* what;
    const char* args;
    const char* bg;
    const char* chr;
    const char* event;
    bool takesOver;
  } cases[] = {
      {"too few arguments", "(\"壁紙1\", \"3\", \"壁紙2\")", "部屋/昼", "ミナ・制服/笑顔", "出会い/一", false},
      {"wallpapers and days only: every slot cleared", "(\"壁紙1\", \"3\", \"壁紙2\", \"4\")", "", "", "", true},
      {"with a background", "(\"壁紙1\", \"3\", \"壁紙2\", \"4\", \"廊下\", \"\")", "廊下/", "", "", true},
      {"with a character", "(\"壁紙1\", \"3\", \"壁紙2\", \"4\", \"廊下\", \"\", \"ミナ\", \"制服\", \"笑顔\")", "廊下/",
       "ミナ・制服/笑顔", "", true},
      {"with an event",
       "(\"壁紙1\", \"3\", \"壁紙2\", \"4\", \"廊下\", \"\", \"ミナ\", \"制服\", \"笑顔\", \"出会い\", \"一\")", "廊下/",
       "ミナ・制服/笑顔", "出会い/一", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    game->SkipState.skipMode = 1;
    game->Settings.option.skipUnread = 1;
    // Fills every slot before the command, so that a slot it clears can be told from one that was
    // empty anyway.
    Run(std::string("ShowImage 0, (\"部屋\", \"昼\")\nShowImage 1, (\"ミナ・制服\", \"笑顔\")\n"
                    "ShowImage 2, (\"出会い\", \"一\")\nSceneCommand 1, ") +
        c.args + "\nPush 1\nPopFlag 10\n");
    // Looked at after a single frame: the slots already hold the new pictures although the fade to
    // them is still to come.
    EXPECT_EQ(Shown(game->Screen.BgPart), c.bg);
    EXPECT_EQ(Shown(game->Screen.ChrPart), c.chr);
    EXPECT_EQ(Shown(game->Screen.EventPart), c.event);
    if (c.takesOver) {
      // Without its animation in the archive the eye-catch ends at once; the fade to the
      // pictures follows, and the story goes on after it.
      EXPECT_EQ(Flag(10), 0);
      EXPECT_EQ(game->CurrentState, &CGame::StateTransition);
      EXPECT_EQ(game->PictureWaitSkip, 1);
      // Stops at the first frame in which the flag is set; the limit of 12 keeps a story that
      // hangs from looping forever.
      for (int i = 0; i < 12 && Flag(10) == 0; ++i) game->Frame(nullptr);
      EXPECT_EQ(Flag(10), 1);
      EXPECT_EQ(Boxes(), std::vector<Box>{kEndBox});
    } else {
      EXPECT_EQ(Flag(10), 1) << "the next instruction runs in the same frame";
      EXPECT_EQ(Boxes(), (std::vector<Box>{{"日付アイキャッチ引数不良", "calender"}, kEndBox}));
    }
  }
}

TEST_F(PictureGameTest, SceneCommandPictureChangeAndOtherKinds) {
  // Two marks in one script: flag 10 for getting past the first two commands, flag 11 for getting
  // past the picture change. Its first argument is not part of the picture's name; group and name
  // are the second and third.
  Run("SceneCommand 0, ()\nSceneCommand 7, (\"a\")\nPush 1\nPopFlag 10\n"
      "SceneCommand 0, (\"変化\", \"部屋\", \"昼\")\nPush 1\nPopFlag 11\n");
  EXPECT_EQ(Flag(10), 1) << "no arguments and an unknown kind go on";
  EXPECT_EQ(Flag(11), 1) << "the change without its animation ends at once and the story goes on";
  EXPECT_EQ(Shown(game->Screen.BgPart), "部屋/昼");
  // Only the end box: neither the empty list, the unknown kind nor the absent animation is
  // reported to the player.
  EXPECT_EQ(Boxes(), std::vector<Box>{kEndBox});
}
