/*
 * Prepares everything a save test needs, from an empty game to a readable picture of the bytes
 * written. SetUp calls NewGame, which makes the game and assembles and loads the script; a test
 * then calls SetKnownState, BuildSaveImage and SaveToSlot in that order. The known state names a
 * label, entry and line that the script really has, since a load refuses a position the script
 * lacks. ReadBytes fetches the slot file, and DumpImage and ParseImageDump turn an image into text
 * and back, which lets the golden be kept as a text file.
 */
#pragma once
// A game object with pictures, sounds and a script of its own in a fresh folder, for the
// tests of the save image and the slots; a known game state to save; and a readable dump
// of a save image (the golden files).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Files.h"
#include "records/FixedText.h"
#include "tests/game/SettingsTestFiles.h"
#include "tests/game/SoundGameFixture.h"

namespace save_test {

// The script of the saves: label 5 "scene" has entries 0 to 2, entry 2 holds a message.
inline const char kScript[] =
    "version \"1.00\"\n"
    "label 0 start\n"
    "  LabelHeader start, \"start\"\n"
    "  SavePoint 0, entry, 1\n"
    "  GoLabel scene\n"
    "label 5 scene\n"
    "  LabelHeader scene, \"scene\"\n"
    "  SavePoint 0, entry, 10\n"
    "  Line 11\n"
    "  Message \"ミナ「一行目」\"\n"
    "  entry\n"
    "  SavePoint 3, entry, 11\n"
    "  WaitPage\n"
    "  Line 12\n"
    "  Message \"ミナ「おはよう、@さん。\\n二行目」\"\n"
    "  entry\n"
    "  SavePoint 3, entry, 12\n"
    "  WaitPage\n"
    "  Push 1\n"
    "  PopFlag 7\n"
    "  Message \"終わり\"\n"
    "  WaitPage\n";

// Game and script are made anew by NewGame, while the files in the folder stay. A test can
// therefore save with one game and load with the next.
class SaveGameTest : public picture_test::SoundGameTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, because NewGame uses the sound objects it owns.
    SoundGameTest::SetUp();
    NewGame();
  }
  // A fresh game object on the folder: default settings, the script loaded.
  void NewGame() {
    Fresh();
    FillDefaultSettings(game->Settings, "", "");
    ASSERT_TRUE(game->SoundManager.Init(nullptr, &ds, &voice, &sound));
    const assembler::AssemblyResult result = assembler::AssembleScript(kScript);
    // The message is evaluated only when the assertion fails, so errors[0] is not touched for a
    // script that assembles.
    ASSERT_TRUE(result.Ok()) << result.errors[0].ToString();
    ASSERT_TRUE(game->Script.LoadImage(result.image));
  }

  // Every block of the image given a value of its own.
  void SetKnownState() {
    CGame& g = *game;
    g.StartMode = 1;
    // Needs the start mode set above, and must come before ShowPicture below, which puts the
    // pictures on this screen.
    ASSERT_TRUE(g.Screen.RebuildBaseScreen(&g.InputState, g.StartMode));
    CopyFixedText(g.ScriptPosition.labelName, "scene");
    g.ScriptPosition.label = 5;
    g.ScriptPosition.line = 12;
    g.ScriptPosition.entry = 2;
    g.ScriptPosition.kind = 3;
    g.ChapterComment = host::Utf8ToSjis("第一章　朝");
    g.SavePage = 3;
    g.StartOverMark = 0;
    g.WindowShown = 1;
    // A negative value and one that needs more than 16 bits, so a value stored too narrow or
    // without its sign is noticed.
    g.ValueStack = {7, -3, 65536};
    g.NormalFlags[0] = 1;
    // This flag is copied to the settings by a load, so a test can look for 42 there as well.
    g.NormalFlags[20] = 42;
    g.NormalFlags[1000] = 1;
    // The last of the 6000 normal flags. Together with flag 0 and label flag 11999 it marks the
    // ends of both blocks, where a wrong offset or length shows.
    g.NormalFlags[5999] = -1;
    g.LabelFlags[0] = 1;
    g.LabelFlags[5] = 1;
    g.LabelFlags[11999] = 7;
    g.StartPoint = 2;
    g.SecondStartValue = 0;
    g.MessageMode = 0;
    g.JoinMode = 2;
    g.TextAreaRect = RECT{40, 60, 760, 420};
    g.TextAreaColor = 0x80102030u;
    CopyFixedText(g.MessageBuffers.speaker, host::Utf8ToSjis("ミナ"));
    // The '@' stands for the hero's given name and is saved as it is, not filled in.
    CopyFixedText(g.MessageBuffers.text, host::Utf8ToSjis("おはよう、@さん。\n二行目"));
    g.MessageBuffers.TextSize = 2;
    g.MessageBuffers.textCursor = 5;
    g.MessageBuffers.windowBaseMode = 2;
    g.Choices.resize(2);
    g.Choices[0].enabled = 1;
    CopyFixedText(g.Choices[0].text, host::Utf8ToSjis("右へ"));
    g.Choices[0].value = 1;
    CopyFixedText(g.Choices[1].text, host::Utf8ToSjis("左へ"));
    g.Choices[1].value = 2;
    g.MapMoveRec.active = 1;
    CopyFixedText(g.MapMoveRec.group, host::Utf8ToSjis("マップ"));
    CopyFixedText(g.MapMoveRec.name, host::Utf8ToSjis("町"));
    CopyFixedText(g.MapMoveRec.maskName, "mask1");
    g.MapMoveRec.effectType = 3;
    g.MapMoveRec.startStep = 10;
    g.MapMoveRec.period = 60;
    g.MapPoints.resize(2);
    // The two points fill different image fields, each with a text of its own, so swapped fields
    // would give other bytes.
    CopyFixedText(g.MapPoints[0].group, host::Utf8ToSjis("マップ"));
    CopyFixedText(g.MapPoints[0].normalImage, "p1");
    CopyFixedText(g.MapPoints[0].nameImage, "n1");
    g.MapPoints[0].label = 5;
    CopyFixedText(g.MapPoints[1].hitImage, "h2");
    g.MapPoints[1].label = 11999;
    // Each pair is a label and the entry to return to.
    g.CallStack = {{5, 3}, {0, 1}};
    ASSERT_EQ(g.Screen.ShowPicture(host::Utf8ToSjis("部屋"), host::Utf8ToSjis("昼"), SLOT_BACKGROUND), 0);
    ASSERT_EQ(g.Screen.ShowPicture(host::Utf8ToSjis("ミナ・制服"), host::Utf8ToSjis("笑顔"), SLOT_CHARACTER), 0);
    // The image takes the names of the music, the voice and the speaker from the sound manager, so
    // they are really loaded and not just written into fields.
    ASSERT_TRUE(g.SoundManager.PlayBGM(nullptr, "BGM/M_05.dat", 1, 1));
    ASSERT_TRUE(g.SoundManager.LoadVoice("v_001"));
    ASSERT_TRUE(g.SoundManager.SetSpeaker(host::Utf8ToSjis("ミナ")));
    CopyFixedText(g.HeroSurname, host::Utf8ToSjis("佐藤"));
    CopyFixedText(g.HeroGivenName, host::Utf8ToSjis("健"));
  }

};

// The result of the read is dropped, so a failed read shows up as bytes that do not match. Tests
// that care whether a file exists ask for that separately.
inline std::string ReadBytes(const std::string& path) {
  std::string bytes;
  host::ReadWholeFile(path, bytes);
  return bytes;
}

// A save image as text: one line per 16 bytes that are not all zero, "OFFSET: hex", and a
// run of equal lines as "FIRST-LAST: hex"; every other byte is zero.
inline std::string DumpImage(const std::string& bytes) {
  std::ostringstream out;
  const std::string zero(16, '\0');
  size_t row = 0;
  while (row < bytes.size()) {
    // substr stops at the end of the text, so the last row may be shorter than 16 bytes. The zero
    // row is cut to the same length below for that reason.
    const std::string line = bytes.substr(row, 16);
    size_t last = row;
    while (last + 16 < bytes.size() && bytes.compare(last + 16, 16, line) == 0) last += 16;
    if (line != zero.substr(0, line.size())) {
      // The second number is the offset where the last equal row starts, not the last byte. Equal
      // rows at 0x10, 0x20 and 0x30 give "00010-00030:". Two offsets of 16 digits with their signs
      // and the zero byte take 35 characters, so 48 are enough.
      char offsets[48];
      if (last == row) std::snprintf(offsets, sizeof offsets, "%05zX:", row);
      else std::snprintf(offsets, sizeof offsets, "%05zX-%05zX:", row, last);
      out << offsets;
      // Unsigned, because a plain char of 0xFF can become -1 on the way to snprintf and print as
      // ffffffff, which would not fit into hex.
      for (unsigned char c : line) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", c);
        out << hex;
      }
      out << "\n";
    }
    // Goes on behind the whole run. A run of zero rows is passed over in the same way, with
    // nothing written.
    row = last + 16;
  }
  return out.str();
}

// The inverse of DumpImage for an image of the given size. The size has to be passed in, since
// rows of zeros at the end leave no trace in the dump.
inline std::string ParseImageDump(const std::string& text, size_t size) {
  std::string bytes(size, '\0');
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    // Blank lines and others without a colon are skipped.
    if (colon == std::string::npos) continue;
    const std::string range = line.substr(0, colon);
    const size_t dash = range.find('-');
    // Without a dash the position is npos and substr takes the whole range, so a single row reads
    // as first = last.
    const size_t first = std::stoul(range.substr(0, dash), nullptr, 16);
    const size_t last = dash == std::string::npos ? first : std::stoul(range.substr(dash + 1), nullptr, 16);
    std::istringstream hex(line.substr(colon + 1));
    std::string row;
    // An unsigned number, because reading into a char would take one character and not a pair of
    // hex digits.
    unsigned value;
    while (hex >> std::hex >> value) row += static_cast<char>(value);
    // Writes the row at every 16th offset up to and including last. Rows that would reach past the
    // size are dropped, since replace could otherwise lengthen the image.
    for (size_t at = first; at <= last && at + row.size() <= size; at += 16) bytes.replace(at, row.size(), row);
  }
  return bytes;
}

// Only the exact value "1" turns rewriting on. An unset variable gives a null pointer, which is
// tested before the string is made from it.
inline bool UpdatingGoldens() {
  const char* update = std::getenv("CORVANEL_UPDATE_GOLDENS");
  return update && std::string(update) == "1";
}

}  // namespace save_test
