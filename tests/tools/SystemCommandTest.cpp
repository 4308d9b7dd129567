// The system command and the game commands (map records, corner date) on the headless
// player with the sample game's pictures, sounds and movie.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "host/Backend.h"
#include "host/Text.h"
#include "tests/tools/ScriptedRun.h"

using testing_support::kResumeMark;
using testing_support::kSavePointMark;
using testing_support::ScriptedRun;

namespace {

// Gives the message boxes shown so far, in order, each as text, a slash and caption in UTF-8. The
// backend is shared by the whole process, and the tests compare the full list for each case, so
// they count on a new run starting without the boxes of the last.
std::vector<std::string> Boxes() {
  std::vector<std::string> out;
  for (const auto& box : host::GetHeadlessBackend().boxes) {
    out.push_back(host::SjisToUtf8(box.text) + "/" + host::SjisToUtf8(box.caption));
  }
  return out;
}
// The box of a script that ran to its last line. It is expected after commands that let the script
// go on, and absent where a movie or the map screen holds it.
const std::string kEnd = "シナリオファイル終端/確認";

std::string Utf8(const std::string& sjis) { return host::SjisToUtf8(sjis); }

}  // namespace

// The nine include the sub-command itself: "0", then left, top, right, bottom, red, green, blue
// and alpha. One fewer or one more leaves both modes at 0, and the script still goes on.
TEST(SystemCommand, TextAreaTakesExactlyNineArguments) {
  const struct {
    const char* args;
    bool set;
  } cases[] = {
      {"(\"0\", \"40\", \"50\", \"760\", \"400\", \"10\", \"20\", \"300\", \"200\")", true},
      {"(\"0\", \"40\", \"50\", \"760\", \"400\", \"10\", \"20\", \"30\")", false},
      {"(\"0\", \"40\", \"50\", \"760\", \"400\", \"10\", \"20\", \"30\", \"200\", \"1\")", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The mark follows the command directly, so reaching it in the first frame shows that neither
    // the accepted nor the refused form holds the script.
    ScriptedRun s(std::string("SystemCommand ") + c.args + "\n" + kResumeMark);
    s.Frames(1);
    ASSERT_TRUE(s.Resumed());
    CGame& g = s.Game();
    EXPECT_EQ(g.MessageMode, c.set ? 1 : 0);
    EXPECT_EQ(g.JoinMode, c.set ? 3 : 0);
    if (!c.set) continue;
    EXPECT_EQ(g.WindowShown, 0u);
    // The numbers are corners, not a size: from top 50 the bottom stays 400 and does not become
    // 450.
    EXPECT_EQ(g.Screen.TextAreaRect.left, 40);
    EXPECT_EQ(g.Screen.TextAreaRect.bottom, 400);
    // Alpha, red, green, blue, each the low byte of its number (300 is 44).
    EXPECT_EQ(g.Screen.TextAreaColor, 0xC80A142Cu);
    // The colour is held twice, by the screen and by the game, and both must agree.
    EXPECT_EQ(g.TextAreaColor, 0xC80A142Cu);
  }
  // Both commands run in one frame, so the mode is set to 1 and put back to 0 before the check.
  ScriptedRun back("SystemCommand (\"0\", \"40\", \"50\", \"760\", \"400\", \"0\", \"0\", \"0\", \"128\")\n"
                   "SystemCommand (\"1\")\n" + kResumeMark);
  back.Frames(1);
  EXPECT_EQ(back.Game().MessageMode, 0) << "sub-command 1 goes back to the message window";
}

// Each case gives the whole state expected afterwards. An empty voice, speaker or comment means
// the command must not have set it, which is how the numbers that do nothing are told from those
// that act.
TEST(SystemCommand, VoiceByFlagChapterCommentAndTheDoNothingNumbers) {
  const struct {
    const char* what;
    const char* lines;
    const char* voice;
    const char* speaker;
    const char* comment;
  } cases[] = {
      {"flag 20 at 0: the first voice", "SystemCommand (\"10\", \"voice_001\", \"voice_002\")", "voice_001", "", ""},
      {"flag 20 set: the second", "Push 1\nPopFlag 20\nSystemCommand (\"10\", \"voice_001\", \"voice_002\")",
       "voice_002", "", ""},
      {"a fourth argument is the speaker", "SystemCommand (\"10\", \"voice_001\", \"voice_002\", \"ミナ\")",
       "voice_001", "ミナ", ""},
      {"the chapter comment", "SystemCommand (\"11\", \"第一話\")", "", "", "第一話"},
      {"sub-command 2", "SystemCommand (\"2\", \"voice_001\")", "", "", ""},
      {"sub-command 12", "SystemCommand (\"12\", \"x\")", "", "", ""},
      {"sub-command 16", "SystemCommand (\"16\")", "", "", ""},
      {"a negative one", "SystemCommand (\"-3\")", "", "", ""},
      {"beyond any table", "SystemCommand (\"2147483647\")", "", "", ""},
      {"no arguments", "SystemCommand ()", "", "", ""},
      {"skipped", "Push 0\nIFTRUE\nSystemCommand (\"11\", \"x\")", "", "", ""},
  };
  // Every case has its own run, so flag 20 and the names start anew. In the skipped case the
  // pushed 0 makes IFTRUE pass over the command, and the comment "x" must not appear.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRun s(std::string(c.lines) + "\n" + kResumeMark);
    s.Frames(1);
    ASSERT_TRUE(s.Resumed()) << "the next instruction runs in the same frame";
    std::string voice, speaker;
    s.Game().SoundManager.GetVoiceName(voice);
    s.Game().SoundManager.GetSpeakerName(speaker);
    EXPECT_EQ(voice, c.voice);
    EXPECT_EQ(Utf8(speaker), c.speaker);
    EXPECT_EQ(Utf8(s.Game().ChapterComment), c.comment);
    // The end box alone is expected, so an unknown number, a negative one or an empty argument
    // list must raise no error box.
    EXPECT_EQ(Boxes(), std::vector<std::string>{kEnd});
  }
}

TEST(SystemCommand, EndOfAReplayOnlyInAReplay) {
  {
    ScriptedRun outside("SystemCommand (\"13\")\n" + kResumeMark);
    outside.Frames(1);
    EXPECT_TRUE(outside.Resumed()) << "outside a replay nothing happens";
  }
  // One player at a time: a second window would take the place of the first.
  ScriptedRun inside("SystemCommand (\"13\")\n" + kResumeMark);
  // Mode and backlog entry are put in before the first frame runs the script. Without the entry
  // the empty backlog at the end would say nothing about the reset.
  inside.Game().ReplayMode = 1;
  inside.Game().Backlog.push_back({});
  inside.Frames(3);
  EXPECT_FALSE(inside.Resumed()) << "the replay ends and the script does not go on";
  EXPECT_EQ(inside.State(), &CGame::StateReplayListIntro) << "the replay list opens";
  EXPECT_TRUE(inside.Game().Backlog.empty()) << "the game was reset";
}

// The number is written to flag 1000 whatever it is, but pictures change only for a known set: 7
// and -1 are kept in the flag while the window stays with the first set.
TEST(SystemCommand, WindowDesignLoadsItsSetAndKeepsTheWindowForAnotherNumber) {
  const struct {
    const char* design;
    int32_t flag;
    const char* group;  // the message window's set afterwards (its base picture's group)
  } cases[] = {{"1", 1, "メッセージ2"}, {"2", 2, "メッセージ3"}, {"0", 0, "メッセージ1"}, {"7", 7, "メッセージ1"},
               {"-1", -1, "メッセージ1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.design);
    ScriptedRun s(std::string("SystemCommand (\"14\", \"") + c.design + "\")\n" + kResumeMark);
    s.Frames(1);
    ASSERT_TRUE(s.Resumed());
    CGame& g = s.Game();
    EXPECT_EQ(g.NormalFlags[1000], c.flag);
    CMemImage expected;
    // The picture expected is loaded afresh from the same archive and compared with the window's
    // by a single pixel. New sample pictures must keep that pixel different from set to set, or
    // the cases can no longer be told apart.
    ASSERT_GE(expected.LoadFromArchive(g.Screen.SysArchive, host::Utf8ToSjis(c.group).c_str(), "base1"), 0);
    CMemImage& base = g.Screen.WindowBaseParts[0].Image;
    ASSERT_TRUE(base.HasPixels());
    EXPECT_EQ(base.DrawablePixels()[100000], expected.DrawablePixels()[100000]) << "the set's base";
  }
}

// The path counts as the second argument, so one or three arguments start nothing. A missing file
// and a web address are passed over in the same way, without an error box.
TEST(SystemCommand, MovieStartsWithTwoArgumentsAndAMissingOneIsPassedOver) {
  const struct {
    const char* args;
    bool plays;
  } cases[] = {
      {"(\"15\", \"Movie/opening.ogv\")", true},
      {"(\"15\", \"Movie/none.ogv\")", false},
      {"(\"15\", \"http://example.com/a.ogv\")", false},
      {"(\"15\")", false},
      {"(\"15\", \"Movie/opening.ogv\", \"x\")", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    ScriptedRun s(std::string("SystemCommand ") + c.args + "\n" + kResumeMark);
    s.Frames(1);
    EXPECT_EQ(s.In(&CGame::StateWaitMovie), c.plays);
    EXPECT_EQ(s.Resumed(), !c.plays);
    // A playing movie holds the script before its end, so there is no box yet. Otherwise the
    // script runs to its end within the same frame and leaves only the end box.
    EXPECT_EQ(Boxes(), c.plays ? std::vector<std::string>{} : std::vector<std::string>{kEnd});
    EXPECT_FALSE(s.Game().IsMenuItemEnabled(MENU_SAVE));
    if (!c.plays) continue;
    s.Frames(2);
    EXPECT_TRUE(s.In(&CGame::StateWaitMovie));
    s.Click(400, 300);  // a decide press stops it
    s.Frames(1);
    EXPECT_TRUE(s.In(&CGame::Op_PassThrough)) << "the movie stopped in the frame of the press";
    EXPECT_EQ(s.Game().MoviePlayer.GetDuration(), 0u);
    // The stop leaves the pass-through state, and it takes this further frame for the script to
    // reach the mark.
    s.Frames(1);
    EXPECT_TRUE(s.Resumed());
  }
}

// A point takes seven arguments, or nine with the group and picture of its name. The fourth
// command has eight and is refused with a box, so three points remain. The first and third both
// begin with "0" and still give separate records, kept in script order.
TEST(MapCommands, PointsAndTheMoveAreKeptForTheMapScreen) {
  ScriptedRun s(
      kSavePointMark + "Push 1\nPopFlag 21\n"
      "マップデータセット (\"0\", \"地図\", \"店\", \"店h\", \"店p\", \"店hit\", \"120\")\n"
      "マップデータセット (\"1\", \"地図\", \"駅\", \"駅h\", \"駅p\", \"駅hit\", \"121\", \"名札\", \"駅名\")\n"
      "マップデータセット (\"0\", \"0123456789012345678901234567890123456789\", \"a\", \"b\", \"c\", \"d\", \"x\", \"g\", "
      "\"n\")\n"
      "マップデータセット (\"0\", \"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\")\n"
      "マップ移動 (\"地図\", \"夜\", \"3\", \"5\", \"20\", \"横ワイプ\")\n" + kResumeMark);
  s.Frames(1);
  EXPECT_FALSE(s.Resumed()) << "the map screen takes over";
  EXPECT_EQ(s.State(), &CGame::StateMapScreenIntro);
  CGame& g = s.Game();
  ASSERT_EQ(g.MapPoints.size(), 3u);
  EXPECT_EQ(Utf8(g.MapPoints[0].group), "地図");
  EXPECT_EQ(Utf8(g.MapPoints[0].hitImage), "店hit");
  EXPECT_EQ(g.MapPoints[0].label, 120u);
  // Flag 21 is set here too, but a point without a name stays empty and gets no "2" added.
  EXPECT_EQ(Utf8(g.MapPoints[0].nameImage), "");
  EXPECT_EQ(Utf8(g.MapPoints[1].nameGroup), "名札");
  EXPECT_EQ(Utf8(g.MapPoints[1].nameImage), "駅名2") << "flag 21 set: the second story's name";
  EXPECT_EQ(std::string(g.MapPoints[2].group), "0123456789012345678901234567890") << "cut to 31 bytes";
  // The label "x" is not a number and reads as 0.
  EXPECT_EQ(g.MapPoints[2].label, 0u);
  // Only the refused command shows a box. The end box is missing because the map screen takes over
  // before the script ends.
  EXPECT_EQ(Boxes(), std::vector<std::string>({"データ数不良/マップデータセット"}));
  EXPECT_EQ(g.MapMoveRec.active, 1);
  EXPECT_EQ(Utf8(g.MapMoveRec.name), "夜");
  // The six arguments are group, name, effect, start step, period and mask, so 3, 5 and 20 land in
  // these fields in that order.
  EXPECT_EQ(g.MapMoveRec.effectType, 3);
  EXPECT_EQ(g.MapMoveRec.startStep, 5u);
  EXPECT_EQ(g.MapMoveRec.period, 20u);
  EXPECT_EQ(Utf8(g.MapMoveRec.maskName), "横ワイプ");
  EXPECT_TRUE(s.Autosaved()) << "an autosave first";
}

TEST(MapCommands, ShortMoveClearsTheSlotsAndOtherCountsAreRefused) {
  {
  // The picture is shown first so that there is something to clear. The two-argument move is
  // refused with a box and the script goes on to the three-argument one, whose last number is the
  // period.
  ScriptedRun s("ShowImage 0, (\"店内\", \"昼\")\nマップ移動 (\"a\", \"b\")\nマップ移動 (\"地図\", \"昼\", \"30\")\n" +
                kResumeMark);
  s.Frames(1);
  CGame& g = s.Game();
  EXPECT_EQ(g.MapMoveRec.active, 0);
  EXPECT_EQ(Utf8(g.MapMoveRec.group), "地図");
  EXPECT_EQ(g.MapMoveRec.period, 30u);
  EXPECT_EQ(g.MapMoveRec.maskName[0], 0);
  EXPECT_TRUE(g.Screen.BgPart.Group.empty()) << "the pictures are cleared";
  EXPECT_EQ(Boxes(), std::vector<std::string>({"引数不良/マップ移動"}));
  EXPECT_EQ(s.State(), &CGame::StateMapScreenIntro);
  }
  // The move opens the map, so the record to clear is put there beforehand.
  ScriptedRun cleared("マップデータセット (\"0\", \"a\", \"b\", \"c\", \"d\", \"e\", \"1\")\nClearMapData ()\n" +
                      kResumeMark);
  cleared.Game().MapMoveRec.group[0] = 'x';
  cleared.Frames(1);
  EXPECT_TRUE(cleared.Game().MapPoints.empty());
  EXPECT_EQ(cleared.Game().MapMoveRec.group[0], 0);
}

// Flags 4300, 4301 and 4302 hold month, day and weekday, with 0 for Sunday. Each part is judged by
// itself: 13, 5 and 7 give no month and no weekday, but the day "5" is still named.
TEST(DateInstruction, MonthDayAndWeekdayFromTheFlags) {
  const struct {
    int month, day, weekday;
    const char* monthPart;
    const char* dayPart;
    const char* weekdayPart;
  } cases[] = {
      {1, 1, 0, "1月", "1", "日"},    {12, 31, 6, "12月", "31", "土"}, {3, 14, 1, "3月", "14", "月"},
      {3, 14, 2, "3月", "14", "火"},  {3, 14, 3, "3月", "14", "水"},   {3, 14, 4, "3月", "14", "木"},
      {3, 14, 5, "3月", "14", "金"},  {13, 5, 7, "", "5", ""},         {0, 0, -1, "", "", ""},
      {-1, 32, 100, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day) + " " + std::to_string(c.weekday));
    ScriptedRun s("Push " + std::to_string(c.month) + "\nPopFlag 4300\nPush " + std::to_string(c.day) +
                  "\nPopFlag 4301\nPush " + std::to_string(c.weekday) + "\nPopFlag 4302\nDateOverlay (\"日付表示\")\n" +
                  kResumeMark);
    s.Frames(1);
    ASSERT_TRUE(s.Resumed());
    const CScreen& screen = s.Game().Screen;
    // The counter stands at 0 right after the instruction, as no wait has stepped it yet.
    EXPECT_EQ(screen.DateOverlayFrame, 0);
    EXPECT_EQ(Utf8(screen.DateParts[0].Group), "日付表示");
    EXPECT_EQ(Utf8(screen.DateParts[2].Name), c.monthPart);
    EXPECT_EQ(Utf8(screen.DateParts[3].Name), c.dayPart);
    EXPECT_EQ(Utf8(screen.DateParts[4].Name), c.weekdayPart);
    // The sample game paints every month and weekday; an empty name loads nothing.
    EXPECT_EQ(screen.DateParts[2].Image.HasPixels(), *c.monthPart != 0);
    EXPECT_EQ(screen.DateParts[4].Image.HasPixels(), *c.weekdayPart != 0);
  }
}

TEST(DateInstruction, NullClearsTheOverlayAndItsNames) {
  // A name that only begins with NULL clears the overlay as well.
  for (const char* null : {"NULL", "NULLX"}) {
    SCOPED_TRACE(null);
    // Month 3 gives the month part a name, so its being empty at the end shows the clearing. The
    // wait keeps the second DateOverlay from running during the first two frames.
    ScriptedRun s(std::string("Push 3\nPopFlag 4300\nDateOverlay (\"日付表示\")\nWait 100\nDateOverlay (\"") + null +
                  "\")\n" + kResumeMark);
    s.Frames(2);
    EXPECT_EQ(s.Game().Screen.DateOverlayFrame, 2) << "stepped by the wait";
    ASSERT_EQ(s.FramesUntilResumed(), 2u);
    EXPECT_EQ(s.Game().Screen.DateOverlayFrame, -1);
    EXPECT_TRUE(s.Game().Screen.DateParts[2].Name.empty());
  }
}

// The areas are one with its corners swapped, one far larger than the screen and one with the
// extremes of a 32-bit number. A line is typed in each, so the drawing itself is put to the test.
TEST(SystemCommand, TextAreaOutsideTheScreenOrInsideOutDrawsWithinIt) {
  const char* rects[] = {"\"700\", \"500\", \"100\", \"50\"", "\"-5000\", \"-5000\", \"90000\", \"90000\"",
                         "\"2147483647\", \"0\", \"-2147483648\", \"600\""};
  for (const char* rect : rects) {
    SCOPED_TRACE(rect);
    ScriptedRun s(std::string("SystemCommand (\"0\", ") + rect + ", \"0\", \"0\", \"0\", \"160\")\n"
                  "Message \"一行目の文。\"\nWaitPage\n" + kResumeMark, 2);
    ASSERT_TRUE(s.RunUntil(&CGame::StatePageEndWait, 200));
    const RECT& r = s.Game().TextAreaRect;
    // Values such as 90000 or 2147483647 must have been brought within 32768 either way, while
    // 700, 500, 100 and 50 already fit.
    for (int32_t corner : {r.left, r.top, r.right, r.bottom}) EXPECT_LE(std::abs(corner), 1 << 15);
    // The click answers the page wait, and reaching the mark shows that the script goes on after
    // drawing in such an area.
    s.Click(400, 300);
    s.Frames(2);
    EXPECT_TRUE(s.Resumed());
  }
}
