/*
 * Fixes the layout of System.dat and how the game reads and writes it. The file is the settings
 * block of 69512 bytes, then the seen events and then the seen characters, each list as a
 * four-byte count followed by records of 128 bytes; a file with empty lists therefore has 69512 +
 * 4 + 4 = 69520 bytes. The first tests call EncodeSystemData and DecodeSystemData on memory
 * images. The GameSystemData tests go through CGame and real files, where unterminated texts are
 * also cut.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/SystemData.h"
#include "host/Text.h"
#include "tests/game/SettingsTestFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using settings_test::ReadFile;
using settings_test::WriteFile;

// A fresh current folder with the headless host that the game object needs.
struct InFreshFolder : settings_test::InFreshFolder {
  // Created after the base has entered the folder and destroyed before the base leaves it.
  testing_support::HeadlessHost hostEnv;
};

// Reads four bytes stored lowest first, starting from the highest: 34 12 00 00 gives 0x1234. The
// cast to uint8_t matters because a signed char of 0x80 or more would otherwise set all the higher
// bits.
uint32_t U32At(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

std::string Bytes(const std::vector<uint8_t>& image) { return std::string(image.begin(), image.end()); }

SettingsBlock Defaults() {
  SettingsBlock block{};
  FillDefaultSettings(block, "", "");
  return block;
}

}  // namespace

// The default block as the file stores it, read back at the stored offsets.
TEST(SystemDataFile, DefaultsAtTheirOffsets) {
  const SettingsBlock block = Defaults();
  const std::string file = Bytes(EncodeSystemData(block, {}, {}));
  ASSERT_EQ(file.size(), 69520u);

  struct U32Field {
    size_t offset;
    uint32_t value;
  };
  // Signed fields appear here as their unsigned bit patterns: 0xFFFFFFEC is -20 and 0xFFFFFFF6 is
  // -10. Offset 772 + 63 * 4 = 1024 is word 63 of the run that starts at 772, so both of its ends
  // are checked.
  const U32Field words[] = {
      {0, 2},           {8, 6},           {48, 28},         {52, 0},          {64, 400},
      {116, 1},         {124, 0xFFFFFF},  {128, 0xFFFFFF},  {144, 99},        {148, 0},
      {160, 0},         {688, 0xFFFFFFEC}, {696, 0xFFFFFFF6}, {704, 0xFFFFFFEC}, {772, 100},
      {772 + 63 * 4, 100}, {1292, 0},     {1308, 30},       {1312, 48},       {1316, 49},
      {1320, 255},      {1436, 255},      {1440, 0},        {1444, 0},        {69512, 0},
      {69516, 0},
  };
  for (const U32Field& f : words) EXPECT_EQ(U32At(file, f.offset), f.value) << "offset " << f.offset;

  struct ByteField {
    size_t offset;
    uint8_t value;
  };
  // These offsets are read one byte at a time; a four-byte read would mix in the neighbouring
  // fields.
  const ByteField bytes[] = {
      {4, 5},   {5, 5},   {6, 0},   {7, 0},   {12, 1},  {68, 0},  {71, 1},  {75, 1},  {108, 1}, {109, 1},
      {112, 0}, {120, 0}, {121, 1}, {127, 0}, {132, 1}, {140, 1}, {141, 0}, {684, 0}, {692, 0}, {700, 0},
      {708, 1}, {771, 1}, {1028, 0},
  };
  for (const ByteField& f : bytes) EXPECT_EQ(static_cast<uint8_t>(file[f.offset]), f.value) << "offset " << f.offset;

  struct TextField {
    size_t offset;
    std::string text;
  };
  const TextField texts[] = {
      {13, SJ("ＭＳ ゴシック")},
      {76, SJ("ＭＳ ゴシック")},
      {172, SJ("オートセーブ")},
      {428, SJ("セーブデータ")},
      {1029, "NO_PAD"},
  };
  for (const TextField& f : texts) {
    // The closing zero is compared too, so a stored text that merely begins with the expected one
    // fails.
    EXPECT_EQ(file.substr(f.offset, f.text.size() + 1), f.text + std::string(1, '\0')) << "offset " << f.offset;
  }
  // Persistent flags, read marks and the reserved tail are zero.
  EXPECT_EQ(file.substr(1444, 69512 - 1444), std::string(69512 - 1444, '\0'));
}

TEST(SystemDataFile, SeenRecordsAreStoredInverted) {
  std::vector<NamePairRecord> events;
  AddSeenPair(events, "A", "B");
  std::vector<NamePairRecord> characters;
  // The empty label is stored as "NO NAME", which the last check of this test looks for.
  AddSeenPair(characters, "C", "");
  const std::string file = Bytes(EncodeSystemData(Defaults(), events, characters));
  ASSERT_EQ(file.size(), 69520u + 2 * 128);
  EXPECT_EQ(U32At(file, 69512), 1u);
  // Each byte of a record is stored with its bits flipped: 'A' is 0x41 and becomes 0xBE, a zero
  // becomes 0xFF. The counts are not flipped. A record is a key of 64 bytes followed by a label of
  // 64 bytes.
  EXPECT_EQ(static_cast<uint8_t>(file[69516]), 0xBE);  // 'A'
  EXPECT_EQ(static_cast<uint8_t>(file[69517]), 0xFF);  // its terminator
  EXPECT_EQ(static_cast<uint8_t>(file[69516 + 64]), 0xBD);  // 'B'
  EXPECT_EQ(file.substr(69516 + 65, 63), std::string(63, '\xFF'));
  // The second count follows the single event record at 69516 + 128 = 69644, so the character
  // record starts four bytes later, at 69520 + 128.
  EXPECT_EQ(U32At(file, 69516 + 128), 1u);
  EXPECT_EQ(static_cast<uint8_t>(file[69520 + 128]), 0xBC);  // 'C'
  EXPECT_EQ(static_cast<uint8_t>(file[69520 + 128 + 64]), static_cast<uint8_t>(~'N'));  // "NO NAME"
}

TEST(SeenLists, KeepOnePerPairAndCutNames) {
  std::vector<NamePairRecord> list;
  AddSeenPair(list, "ev01", "a");
  AddSeenPair(list, "ev01", "a");
  // The same key with another label is a new pair; only the exact repeat above is dropped.
  AddSeenPair(list, "ev01", "b");
  AddSeenPair(list, "ev02", "");
  // Dropped, because the empty label before it was already kept as "NO NAME".
  AddSeenPair(list, "ev02", "NO NAME");
  AddSeenPair(list, std::string(100, 'k'), std::string(100, 'l'));
  // Cut to 63 characters, both names equal those of the pair before, so names must be cut before
  // they are compared. Four pairs remain: ev01 with a, ev01 with b, ev02 and the long one.
  AddSeenPair(list, std::string(63, 'k') + "other", std::string(63, 'l'));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_STREQ(list[1].label, "b");
  EXPECT_STREQ(list[2].label, "NO NAME");
  EXPECT_EQ(std::string(list[3].key), std::string(63, 'k'));
  EXPECT_EQ(std::string(list[3].label), std::string(63, 'l'));
}

// Every byte of the block survives a write and a read, whatever it holds.
TEST(SystemDataFile, RoundTripsEveryByte) {
  SettingsBlock block{};
  uint8_t* raw = reinterpret_cast<uint8_t*>(&block);
  // The pattern starts 7, 138, 13 and, since 131 is odd, goes through all 256 byte values before
  // it repeats. It also leaves text fields without a closing zero, which encoding and decoding
  // must not touch.
  for (size_t i = 0; i < sizeof block; ++i) raw[i] = static_cast<uint8_t>(i * 131 + 7);
  std::vector<NamePairRecord> events;
  std::vector<NamePairRecord> characters;
  for (int i = 0; i < 3; ++i) AddSeenPair(events, "event" + std::to_string(i), "pic");
  AddSeenPair(characters, "chr", "face");
  const std::vector<uint8_t> image = EncodeSystemData(block, events, characters);

  SettingsBlock back{};
  std::vector<NamePairRecord> eventsBack;
  std::vector<NamePairRecord> charactersBack;
  ASSERT_TRUE(DecodeSystemData(image.data(), image.size(), back, eventsBack, charactersBack));
  EXPECT_EQ(std::memcmp(&back, &block, sizeof block), 0);
  ASSERT_EQ(eventsBack.size(), 3u);
  ASSERT_EQ(charactersBack.size(), 1u);
  // Compares the records whole, including the bytes behind each name's zero.
  EXPECT_EQ(std::memcmp(eventsBack.data(), events.data(), 3 * sizeof(NamePairRecord)), 0);
  EXPECT_STREQ(charactersBack[0].label, "face");
}

TEST(SystemDataFile, ShortAndLongImages) {
  std::vector<NamePairRecord> events;
  for (int i = 0; i < 5; ++i) AddSeenPair(events, "e" + std::to_string(i), "x");
  std::vector<NamePairRecord> characters;
  AddSeenPair(characters, "c", "x");
  const std::vector<uint8_t> full = EncodeSystemData(Defaults(), events, characters);

  struct Case {
    size_t size;
    bool read;
    size_t events;
    size_t characters;
  };
  // The full image has 69520 + 6 * 128 = 70288 bytes. Decoding fails only if the block or the
  // first count is incomplete; any later cut succeeds with the records that are completely there,
  // whatever the count says.
  const Case cases[] = {
      {0, false, 0, 0},
      {69515, false, 0, 0},
      {69516, true, 0, 0},                         // count 5, no record present
      {69516 + 2 * 128 + 100, true, 2, 0},         // two whole records and part of a third
      {69516 + 5 * 128 + 3, true, 5, 0},           // the second count cut
      {69516 + 5 * 128 + 4 + 127, true, 5, 0},     // the character record cut
      {full.size(), true, 5, 1},
  };
  for (const Case& c : cases) {
    SettingsBlock block{};
    // Each list starts with one entry, so a decoder that appended to it instead of replacing it
    // would give a size one too high.
    std::vector<NamePairRecord> eventsBack(1);
    std::vector<NamePairRecord> charactersBack(1);
    EXPECT_EQ(DecodeSystemData(full.data(), c.size, block, eventsBack, charactersBack), c.read) << c.size;
    // After a failed read, nothing is expected of the block or the lists.
    if (!c.read) continue;
    EXPECT_EQ(eventsBack.size(), c.events) << c.size;
    EXPECT_EQ(charactersBack.size(), c.characters) << c.size;
  }

  // Bytes behind the second list are ignored.
  std::vector<uint8_t> longer = full;
  longer.resize(full.size() + 1000, 0x5A);
  SettingsBlock block{};
  std::vector<NamePairRecord> eventsBack;
  std::vector<NamePairRecord> charactersBack;
  ASSERT_TRUE(DecodeSystemData(longer.data(), longer.size(), block, eventsBack, charactersBack));
  EXPECT_EQ(eventsBack.size(), 5u);
  EXPECT_EQ(charactersBack.size(), 1u);
}

TEST(SystemDataFile, DamagedRecordsAreTerminatedInsideTheirFields) {
  std::vector<uint8_t> image = EncodeSystemData(Defaults(), {}, {});
  // Only the low byte of the event count needs changing, as the other three are zero.
  image[69512] = 1;  // one event record, all of its bytes 'Z'
  // The insertion moves the second count behind the new record, which keeps the image well formed.
  // The bytes are written flipped because decoding flips them back to 'Z'.
  image.insert(image.begin() + 69516, 128, static_cast<uint8_t>(~'Z'));
  SettingsBlock block{};
  std::vector<NamePairRecord> events;
  std::vector<NamePairRecord> characters;
  ASSERT_TRUE(DecodeSystemData(image.data(), image.size(), block, events, characters));
  ASSERT_EQ(events.size(), 1u);
  // The key has no zero of its own, so the decoder must put one in the last of its 64 bytes;
  // without it, strlen would run on into the label.
  EXPECT_EQ(std::strlen(events[0].key), 63u);
  EXPECT_EQ(std::strlen(events[0].label), 63u);
}

TEST(GameSystemData, MissingOrEmptyFileGivesFalse) {
  InFreshFolder here;
  CGame game;
  EXPECT_FALSE(game.ReadSystemData("SaveData/System.dat"));
  WriteFile("empty.dat", "");
  EXPECT_FALSE(game.ReadSystemData("empty.dat"));
}

TEST(GameSystemData, WriteThenReadRestoresSettingsAndLists) {
  InFreshFolder here;
  CGame game;
  game.SetDefaultSettings();
  game.Settings.text.messageSpeed = 2;
  game.Settings.option.keepWindowMode = 1;
  // A negative flag and a read mark of 65535 must both come back unchanged.
  game.Settings.PersistentFlags[5999] = -7;
  game.Settings.ReadMarks[11999] = 65535;
  game.AddSeenEvent("ev", "pic");
  game.AddSeenCharacter("chr", "face");
  // The fresh folder has no SaveData yet, so the write has to create it as well.
  ASSERT_TRUE(game.WriteSystemData());
  EXPECT_EQ(ReadFile("SaveData/System.dat").size(), 69520u + 2 * 128);

  CGame again;
  ASSERT_TRUE(again.ReadSystemData("SaveData/System.dat"));
  EXPECT_EQ(std::memcmp(&again.Settings, &game.Settings, sizeof(SettingsBlock)), 0);
  ASSERT_EQ(again.EventSeenList.size(), 1u);
  EXPECT_STREQ(again.EventSeenList[0].key, "ev");
  ASSERT_EQ(again.CharacterSeenList.size(), 1u);
  EXPECT_STREQ(again.CharacterSeenList[0].label, "face");
}

// One damaged value per row, in a file read at start and written back at close: numbers
// are kept as read (their readers bound them), a text without its zero byte is cut in
// its last byte. Nothing else of the file changes but the screen mode the close stores.
TEST(GameSystemData, OutOfRangeValuesAreKeptAndOnlyUnterminatedTextsCut) {
  struct Row {
    const char* what;
    // Applied to the default block before it is encoded. The lambdas capture nothing, which is
    // what lets them convert to plain function pointers.
    void (*damage)(SettingsBlock&);
    char* (*cutText)(SettingsBlock&);  // the text field cut, or none: all kept
  };
  const Row rows[] = {
      {"speed preset 7", [](SettingsBlock& b) { b.SettingsSpeedPreset = 7; }, nullptr},
      {"message speed 10", [](SettingsBlock& b) { b.text.messageSpeed = 10; }, nullptr},
      {"effect speed 255", [](SettingsBlock& b) { b.text.effectSpeed = 255; }, nullptr},
      {"glyph format 3", [](SettingsBlock& b) { b.text.glyphFormat = 3; }, nullptr},
      {"font height 100000", [](SettingsBlock& b) { b.text.font.height = 100000; }, nullptr},
      {"font weight -5", [](SettingsBlock& b) { b.text.font.weight = -5; }, nullptr},
      {"thread priority 9", [](SettingsBlock& b) { b.option.playThreadPriority = 9; }, nullptr},
      {"keep window mode 7", [](SettingsBlock& b) { b.option.keepWindowMode = 7; }, nullptr},
      {"autosave slot 100", [](SettingsBlock& b) { b.saveDialog.autosaveSlot = 100; }, nullptr},
      {"last saved slot 1000", [](SettingsBlock& b) { b.saveDialog.lastSavedSlot[1] = 1000; }, nullptr},
      {"last used slot 0xFFFFFFFF", [](SettingsBlock& b) { b.saveDialog.lastUsedSlot[2] = 0xFFFFFFFF; }, nullptr},
      {"bgm volume 1", [](SettingsBlock& b) { b.sound.bgmVolume = 1; }, nullptr},
      {"voice volume -101", [](SettingsBlock& b) { b.sound.voiceVolume = -101; }, nullptr},
      {"se volume 50", [](SettingsBlock& b) { b.sound.seVolume = 50; }, nullptr},
      {"speaker volume 101", [](SettingsBlock& b) { b.voice.speakerVolume[5] = 101; }, nullptr},
      {"speaker volume -1", [](SettingsBlock& b) { b.voice.speakerVolume[6] = -1; }, nullptr},
      {"dead zone 101", [](SettingsBlock& b) { b.pad.deadZone = 101; }, nullptr},
      {"pad code 1000", [](SettingsBlock& b) { b.pad.padCodes[0] = 1000; }, nullptr},
      {"game end mark 2", [](SettingsBlock& b) { b.gameEndMark = 2; }, nullptr},
      {"face name unterminated", [](SettingsBlock& b) { std::memset(b.text.faceName, 'F', sizeof b.text.faceName); },
       [](SettingsBlock& b) { return b.text.faceName + sizeof b.text.faceName - 1; }},
      {"font face unterminated",
       [](SettingsBlock& b) { std::memset(b.text.font.faceName, 'L', sizeof b.text.font.faceName); },
       [](SettingsBlock& b) { return b.text.font.faceName + sizeof b.text.font.faceName - 1; }},
      {"autosave comment unterminated",
       [](SettingsBlock& b) { std::memset(b.saveDialog.autosaveComment, 'a', sizeof b.saveDialog.autosaveComment); },
       [](SettingsBlock& b) { return b.saveDialog.autosaveComment + sizeof b.saveDialog.autosaveComment - 1; }},
      {"save comment unterminated",
       [](SettingsBlock& b) { std::memset(b.saveDialog.saveComment, 'c', sizeof b.saveDialog.saveComment); },
       [](SettingsBlock& b) { return b.saveDialog.saveComment + sizeof b.saveDialog.saveComment - 1; }},
      {"pad name unterminated",
       [](SettingsBlock& b) {
         b.pad.inUse = 1;
         std::memset(b.pad.deviceName, 'P', sizeof b.pad.deviceName);
       },
       [](SettingsBlock& b) { return b.pad.deviceName + sizeof b.pad.deviceName - 1; }},
      {"hero surname unterminated",
       [](SettingsBlock& b) { std::memset(b.lastHeroSurname, 'S', sizeof b.lastHeroSurname); },
       [](SettingsBlock& b) { return b.lastHeroSurname + sizeof b.lastHeroSurname - 1; }},
      {"hero given name unterminated",
       [](SettingsBlock& b) { std::memset(b.lastHeroGivenName, 'G', sizeof b.lastHeroGivenName); },
       [](SettingsBlock& b) { return b.lastHeroGivenName + sizeof b.lastHeroGivenName - 1; }},
      // A terminated text keeps the bytes behind its zero.
      {"text with bytes after its zero",
       [](SettingsBlock& b) {
         std::memset(b.saveDialog.saveComment, 'c', sizeof b.saveDialog.saveComment);
         // Only the fourth byte becomes zero, so the text is "ccc" and the bytes behind it are
         // still 'c'. The row expects no cut: the zero inside the field is enough, and the rest
         // must survive.
         b.saveDialog.saveComment[3] = 0;
       },
       nullptr},
  };
  for (const Row& row : rows) {
    InFreshFolder here;
    SettingsBlock stored = Defaults();
    row.damage(stored);
    // One event goes along in each file, to show that damage in the block does not disturb the
    // lists.
    const std::vector<NamePairRecord> events{MakeNamePair("ev", "pic")};
    ASSERT_EQ(mkdir("SaveData", 0755), 0);
    const std::string file = Bytes(EncodeSystemData(stored, events, {}));
    WriteFile("SaveData/System.dat", file);

    SettingsBlock expected = stored;
    // The pointer leads to the last byte of the damaged text, so the expected block differs from
    // the stored one in that byte alone. Rows without a cut expect the block exactly as it was.
    if (row.cutText) *row.cutText(expected) = 0;
    CGame game;
    ASSERT_TRUE(game.ReadSystemData("SaveData/System.dat")) << row.what;
    EXPECT_EQ(std::memcmp(&game.Settings, &expected, sizeof expected), 0) << row.what;

    ASSERT_TRUE(game.WriteSystemData()) << row.what;
    std::string written = ReadFile("SaveData/System.dat");
    std::string expectedFile = Bytes(EncodeSystemData(expected, events, {}));
    ASSERT_EQ(written.size(), expectedFile.size()) << row.what;
    // The block lies unchanged at the start of the file, so a field's offset in the struct is also
    // its offset in the file.
    const size_t windowModeAt = offsetof(SettingsBlock, option.windowMode);
    EXPECT_LE(static_cast<uint8_t>(written[windowModeAt]), 1) << row.what;
    // The write puts the current screen mode here, whatever the file held. It was just checked to
    // be 0 or 1, so it is copied into the expectation and the comparison below can cover every
    // other byte.
    expectedFile[windowModeAt] = written[windowModeAt];
    EXPECT_TRUE(written == expectedFile) << row.what;
  }
}

TEST(GameSystemData, AnOlderLongerFileKeepsItsTail) {
  InFreshFolder here;
  ASSERT_EQ(mkdir("SaveData", 0755), 0);
  // This file is 300 bytes longer than the image to be written, and its filler makes any change to
  // the tail visible.
  const std::string old(69520 + 300, '\x11');
  WriteFile("SaveData/System.dat", old);
  CGame game;
  game.SetDefaultSettings();
  ASSERT_TRUE(game.WriteSystemData());
  const std::string now = ReadFile("SaveData/System.dat");
  // The size stays the same, so the write replaces the front of the file without shortening it.
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(now.substr(69520), old.substr(69520));
  CGame again;
  // The leftover tail does no harm: both counts are zero now, and the reader ignores what follows
  // the second list.
  ASSERT_TRUE(again.ReadSystemData("SaveData/System.dat"));
  EXPECT_EQ(again.Settings.text.messageSpeed, 5);
  EXPECT_TRUE(again.EventSeenList.empty());
}

TEST(GameSystemData, FailedWriteIsReportedAndLeavesTheOldData) {
  InFreshFolder here;
  // A plain file takes the folder's name, so neither the folder nor System.dat inside it can be
  // created.
  WriteFile("SaveData", "not a folder");
  CGame game;
  game.SetDefaultSettings();
  EXPECT_FALSE(game.WriteSystemData());
  // The failed write must not remove or overwrite the file that is in its way.
  EXPECT_EQ(ReadFile("SaveData"), "not a folder");
}
