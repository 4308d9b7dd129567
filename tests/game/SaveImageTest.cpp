// The save image: every block placed where the slot file has it (a golden file of a known
// game state), the round trip through a load, the lists cut to their blocks, and the
// images the save-point instruction builds.
#include <cstring>
#include <functional>
#include <string>

#include "tests/game/SaveTestGame.h"

using namespace save_test;

namespace {

// The four bytes are copied in the machine's own byte order, so the numbers expected below hold on
// a little-endian machine. memcpy also copes with offsets that are not multiples of 4, such as
// choice records of 130 bytes. The caller keeps offset + 4 inside the image, as no bound is
// checked.
uint32_t U32At(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// Reads Shift-JIS up to the first zero byte, so a field filled to its last byte would run on into
// the next one. Expected texts can then be written in UTF-8 like the rest of the source.
std::string TextAt(const std::string& bytes, size_t offset) { return host::SjisToUtf8(bytes.c_str() + offset); }

const std::string kGoldenFile = "known-state.dump";

// The golden is kept as a text dump that leaves out rows of zeros, so it is expanded to the full
// image size before use as a slot file or for a byte comparison.
std::string GoldenImage() {
  return ParseImageDump(settings_test::ReadFile(testing_support::TestDataFolder() + "/" + kGoldenFile),
                        kSaveImageSize);
}

}  // namespace

TEST_F(SaveGameTest, AKnownStateIsSavedAsTheGoldenBytes) {
  SetKnownState();
  // SetKnownState leaves ExpandedText alone, so it is set here. It is the message with the hero's
  // given name in place of the '@' that MessageBuffers.text keeps, and the title of a kind 3 save
  // point is its first line, as the check at 0x0030 shows.
  game->ExpandedText = host::Utf8ToSjis("おはよう、健さん。\n二行目");
  // The order matters: BuildSaveImage fills the image in memory from the game, and SaveToSlot
  // writes that image, refusing while none has been built.
  game->BuildSaveImage(nullptr, game->SavePointTitle(3));
  ASSERT_TRUE(game->SaveToSlot(nullptr, 7));
  const std::string bytes = ReadBytes("SaveData/SaveFile7.dat");
  ASSERT_EQ(bytes.size(), kSaveImageSize);

  // A few fields worked out by hand from the layout.
  EXPECT_EQ(bytes.substr(0x0000, 16), std::string("ZEMKA_SAVE_DATA\0", 16));
  // The length 16 is given because the tag is 15 letters and a zero byte. Without it the string
  // would end before the zero and the comparison would fail on size.
  EXPECT_EQ(bytes.substr(0x0010, 16), std::string("CORVA_3_RELEASE\0", 16));
  EXPECT_EQ(bytes.substr(0x0020, 16), std::string("SKRC 2. 9. 8. 1\0", 16));
  EXPECT_EQ(TextAt(bytes, 0x0030), "おはよう、健さん。");
  EXPECT_EQ(TextAt(bytes, 0x0130), "第一章　朝");
  EXPECT_EQ(TextAt(bytes, 0x0230), "scene");
  EXPECT_EQ(U32At(bytes, 0x02B0), 5u);
  EXPECT_EQ(U32At(bytes, 0x02B4), 12u | 2u << 16) << "line, then entry";
  EXPECT_EQ(static_cast<uint8_t>(bytes[0x02B8]), 3);
  EXPECT_EQ(U32At(bytes, 0x02BC), 1u);
  EXPECT_EQ(U32At(bytes, 0x02C0), 3u);
  EXPECT_EQ(U32At(bytes, 0x02C8), 1u);
  // The count comes first and the block behind it has a fixed size whatever the count is. 256
  // values of 4 bytes take 0x400, which puts the normal flags at 0x02D0 + 0x400 = 0x06D0.
  EXPECT_EQ(U32At(bytes, 0x02CC), 3u);
  EXPECT_EQ(U32At(bytes, 0x02D0 + 8), 65536u);
  EXPECT_EQ(U32At(bytes, 0x06D0 + 20 * 4), 42u);
  // Flag 5999 is the last one and holds -1, so both the end of the block and the sign are checked.
  // 6000 flags of 4 bytes take 0x5DC0, and the label flags follow at 0x6490.
  EXPECT_EQ(U32At(bytes, 0x06D0 + 5999 * 4), 0xFFFFFFFFu);
  EXPECT_EQ(U32At(bytes, 0x6490 + 11999 * 4), 7u);
  // The start mode is stored a second time here, after the one at 0x02BC. A load checks both.
  EXPECT_EQ(U32At(bytes, 0x12010), 1u);
  EXPECT_EQ(U32At(bytes, 0x12014), 2u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0x1201D]), 2);
  // The rectangle is four 32-bit numbers, left, top, right and bottom, so the bottom edge 420 lies
  // 12 bytes in.
  EXPECT_EQ(U32At(bytes, 0x12020 + 12), 420u);
  EXPECT_EQ(U32At(bytes, 0x12030), 0x80102030u);
  EXPECT_EQ(TextAt(bytes, 0x12034), "ミナ");
  EXPECT_EQ(U32At(bytes, 0x12034 + 1088), 2u);
  EXPECT_EQ(U32At(bytes, 0x12480), 2u);
  // A choice is 130 bytes: one byte for enabled, 128 for the text and one for the value. The
  // second choice therefore starts at +130, with its text at +1 and its value at +129.
  EXPECT_EQ(TextAt(bytes, 0x12484 + 130 + 1), "左へ");
  EXPECT_EQ(static_cast<uint8_t>(bytes[0x12484 + 130 + 129]), 2);
  EXPECT_EQ(U32At(bytes, 0x12EAC), 2u);
  EXPECT_EQ(TextAt(bytes, 0x12EB0 + 33), "町");
  EXPECT_EQ(U32At(bytes, 0x12EB0 + 104), 60u);
  // A map point is 228 bytes with its label in the last four, so this is the label of the second
  // point. Twenty such records end at 0x140EC, where the call count stands.
  EXPECT_EQ(U32At(bytes, 0x12F1C + 228 + 224), 11999u);
  EXPECT_EQ(U32At(bytes, 0x140EC), 2u);
  // A call is two 32-bit words, and the second is the return entry. The first call of the known
  // state is {5, 3}, hence 3 here.
  EXPECT_EQ(U32At(bytes, 0x140F0 + 4), 3u);
  EXPECT_EQ(TextAt(bytes, 0x142F0), "部屋");
  EXPECT_EQ(U32At(bytes, 0x142F0 + 128), 0u) << "the background's entry";
  // Picture records are 140 bytes apart in slot order, background, character and event, each with
  // its entry number at +128. An empty slot has all ones there, because 0 is a real entry.
  EXPECT_EQ(TextAt(bytes, 0x142F0 + 140), "ミナ・制服");
  EXPECT_EQ(U32At(bytes, 0x142F0 + 280 + 128), 0xFFFFFFFFu) << "no event picture";
  EXPECT_EQ(TextAt(bytes, 0x145D4), "BGM/M_05.dat");
  EXPECT_EQ(TextAt(bytes, 0x14614), "v_001");
  EXPECT_EQ(TextAt(bytes, 0x14654), "ミナ");
  EXPECT_EQ(U32At(bytes, 0x146D4), 1u);
  EXPECT_EQ(U32At(bytes, 0x146D8), 80u);
  EXPECT_EQ(U32At(bytes, 0x146DC), 60u);
  // The first pixel of the thumbnail. 80 x 60 pixels of 4 bytes are 19200 bytes, or 0x4B00, so the
  // hero's surname follows at 0x191E0.
  EXPECT_EQ(U32At(bytes, 0x146E0), 0xFF000000u) << "the screen is the bare black one";
  EXPECT_EQ(TextAt(bytes, 0x191E0), "佐藤");
  EXPECT_EQ(TextAt(bytes, 0x19200), "健");

  const std::string path = testing_support::TestDataFolder() + "/" + kGoldenFile;
  // The rewrite comes after the checks worked out by hand, so a new golden still has to agree with
  // them. FAIL ends the test here, and a run that writes its own expectation cannot pass.
  if (UpdatingGoldens()) {
    settings_test::WriteFile(path, DumpImage(bytes));
    FAIL() << path << " rewritten; run again without CORVANEL_UPDATE_GOLDENS";
  }
  // The dumps are compared first because their text shows which rows differ. The byte comparison
  // after it covers the rows that a dump leaves out, and uses EXPECT_TRUE to keep a whole binary
  // image out of the failure output.
  EXPECT_EQ(DumpImage(bytes), settings_test::ReadFile(path));
  EXPECT_TRUE(GoldenImage() == bytes) << "every other byte is zero";
}

TEST_F(SaveGameTest, LoadingTheGoldenRestoresEveryBlockAndSavesTheSameBytes) {
  const std::string golden = GoldenImage();
  // The slot file is put in place by the test itself and not by a save, so its folder has to be
  // made first.
  ASSERT_TRUE(host::CreateFolder("SaveData"));
  settings_test::WriteFile("SaveData/SaveFile3.dat", golden);
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 3));

  // SetKnownState has not run in this test. The values below differ from a new game's wherever
  // they are not empty, so they can only have come from the file.
  CGame& g = *game;
  EXPECT_EQ(g.StartMode, 1u);
  EXPECT_EQ(FixedText(g.ScriptPosition.labelName), "scene");
  EXPECT_EQ(g.ScriptPosition.label, 5u);
  EXPECT_EQ(g.ScriptPosition.entry, 2);
  EXPECT_EQ(g.ScriptPosition.line, 12);
  // Restoring the saved position is not enough: the load also moves the script itself to label 5,
  // entry 2, from where the game goes on.
  EXPECT_EQ(g.Script.CurrentLabel(), 5u);
  EXPECT_EQ(g.Script.CurrentEntry(), 2);
  EXPECT_EQ(host::SjisToUtf8(g.ChapterComment), "第一章　朝");
  EXPECT_EQ(g.SavePage, 3u);
  EXPECT_EQ(g.WindowShown, 1u);
  EXPECT_EQ(g.ValueStack, (std::vector<int32_t>{7, -3, 65536}));
  EXPECT_EQ(g.NormalFlags[20], 42);
  EXPECT_EQ(g.NormalFlags[5999], -1);
  EXPECT_EQ(g.LabelFlags[11999], 7);
  EXPECT_EQ(g.StartPoint, 2u);
  EXPECT_EQ(g.JoinMode, 2);
  EXPECT_EQ(g.TextAreaRect.bottom, 420);
  EXPECT_EQ(g.TextAreaColor, 0x80102030u);
  // The text comes back with its '@', while the title in the same image has the name filled in.
  // The name is put in again when the message is shown.
  EXPECT_EQ(host::SjisToUtf8(g.MessageBuffers.text), "おはよう、@さん。\n二行目");
  EXPECT_EQ(g.MessageBuffers.windowBaseMode, 2u);
  ASSERT_EQ(g.Choices.size(), 2u);
  EXPECT_EQ(host::SjisToUtf8(g.Choices[1].text), "左へ");
  EXPECT_EQ(host::SjisToUtf8(g.MapMoveRec.name), "町");
  ASSERT_EQ(g.MapPoints.size(), 2u);
  EXPECT_EQ(g.MapPoints[1].label, 11999u);
  ASSERT_EQ(g.CallStack.size(), 2u);
  EXPECT_EQ(g.CallStack[0].returnEntry, 3u);
  EXPECT_EQ(Shown(g.Screen.BgPart), "部屋/昼");
  EXPECT_EQ(Shown(g.Screen.ChrPart), "ミナ・制服/笑顔");
  EXPECT_EQ(Shown(g.Screen.EventPart), "");
  EXPECT_EQ(host::SjisToUtf8(g.HeroSurname), "佐藤");
  // The load also copies the hero's name and normal flag 20 into the settings, so these two change
  // outside the game state proper.
  EXPECT_EQ(host::SjisToUtf8(g.Settings.lastHeroGivenName), "健");
  EXPECT_EQ(g.Settings.lastFlag20, 42u);
  EXPECT_EQ(g.CurrentState, &CGame::StateTransition) << "the load fades in";
  ASSERT_EQ(g.StateReturnStack.size(), 1u);
  // The fade is the current state, and the state that follows it waits on the return stack.
  EXPECT_EQ(g.StateReturnStack.back(), &CGame::StatePostLoadFade);
  EXPECT_EQ(Music(), "") << "the music comes back with the resume";

  // Without a save point since, a save writes the loaded image again.
  ASSERT_TRUE(g.SaveToSlot(nullptr, 4));
  EXPECT_TRUE(ReadBytes("SaveData/SaveFile4.dat") == golden);
}

TEST_F(SaveGameTest, TheResumedGameBuildsTheImageItWasLoadedFrom) {
  const std::string golden = GoldenImage();
  ASSERT_TRUE(host::CreateFolder("SaveData"));
  settings_test::WriteFile("SaveData/SaveFile3.dat", golden);
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 3));
  // The 40 frames are a bound, so a resume that gets stuck fails at the next line and does not
  // loop for ever.
  for (int i = 0; i < 40 && game->CurrentState != &CGame::StateMessageEndWait; ++i) game->Frame(nullptr);
  ASSERT_EQ(game->CurrentState, &CGame::StateMessageEndWait) << "the saved message is shown again";
  EXPECT_EQ(Music(), "BGM/M_05.dat");
  // The message's own save point builds the image again from the resumed game.
  game->BuildSaveImage(nullptr, game->SavePointTitle(3));
  // ExpandedText is not set by this test. The title can equal the golden's only if the resumed
  // message filled it again.
  ASSERT_TRUE(game->SaveToSlot(nullptr, 4));
  const std::string again = ReadBytes("SaveData/SaveFile4.dat");
  ASSERT_EQ(again.size(), golden.size());
  // The two comparisons leave out 0x146D4 to 0x191E0, which is the thumbnail with its valid mark
  // and size. The golden has a bare black screen there, while the resumed game has run frames with
  // its pictures.
  EXPECT_EQ(DumpImage(again.substr(0, 0x146D4)), DumpImage(golden.substr(0, 0x146D4)));
  EXPECT_EQ(DumpImage(again.substr(0x191E0)), DumpImage(golden.substr(0x191E0)));
}

TEST_F(SaveGameTest, ListsLongerThanTheirBlocksAreCutAfterTheirBox) {
  // One row for each list: fill gives the game n elements, and stored reads back the count that
  // BuildSaveImage put into the image.
  struct Case {
    const char* what;
    std::function<void(CGame&, size_t)> fill;
    size_t capacity;
    const char* caption;  // "" for no box
    std::function<uint32_t(const SaveImageRecord&)> stored;
  };
  const Case cases[] = {
      {"value stack", [](CGame& g, size_t n) { g.ValueStack.assign(n, 9); }, 256, "スタックデータ",
       [](const SaveImageRecord& i) { return i.valueStackCount; }},
      {"choices", [](CGame& g, size_t n) { g.Choices.assign(n, ChoiceRecord{}); }, 20, "選択肢データ",
       [](const SaveImageRecord& i) { return i.choiceCount; }},
      {"map points", [](CGame& g, size_t n) { g.MapPoints.assign(n, MapPointRecord{}); }, 20, "",
       [](const SaveImageRecord& i) { return i.mapPointCount; }},
      {"calls", [](CGame& g, size_t n) { g.CallStack.assign(n, CallRecord{1, 2}); }, 64, "コールデータ",
       [](const SaveImageRecord& i) { return i.callCount; }},
  };
  for (const Case& c : cases) {
    // A list that just fits and one that is one too long must both store the capacity, for example
    // 256 for 256 values and for 257. Only the longer one may raise a box.
    for (size_t n : {c.capacity, c.capacity + 1}) {
      NewGame();
      c.fill(*game, n);
      game->BuildSaveImage(nullptr, "t");
      EXPECT_EQ(c.stored(game->SaveImage), c.capacity) << c.what << " " << n;
      // Map points have an empty caption because they are cut without telling the player.
      const bool boxed = n > c.capacity && c.caption[0] != '\0';
      if (boxed) {
        EXPECT_EQ(Boxes(), (std::vector<picture_test::Box>{{"固定サイズオーバー", c.caption}})) << c.what;
      } else {
        EXPECT_TRUE(Boxes().empty()) << c.what << " " << n;
      }
    }
  }
}

TEST_F(SaveGameTest, TheSavePointInstructionBuildsTheImageByKind) {
  struct Case {
    const char* code;
    bool built;
    const char* title;
  };
  const Case cases[] = {
      {"SavePoint 0, 0, 1", false, ""},
      {"SavePoint 3, 0, 1", true, "最初の行"},
      {"SavePoint 6, 0, 1", true, "マップ移動"},
      {"SavePoint 10, 0, 1", false, ""},
  };
  for (const Case& c : cases) {
    NewGame();
    // Two lines, so that the title of kind 3 is seen to stop at the line break. Kind 6 has a fixed
    // title and takes nothing from this text.
    game->ExpandedText = host::Utf8ToSjis("最初の行\n次の行");
    Run(std::string(c.code) + "\nPush 1\nPopFlag 3\n");
    EXPECT_EQ(Flag(3), 1) << c.code << ": the script goes on";
    // A zero first tag byte marks an image that was not built, which is the case for kinds 0 and
    // 10 here.
    EXPECT_EQ(game->SaveImage.tag[0] != '\0', c.built) << c.code;
    EXPECT_EQ(host::SjisToUtf8(FixedText(game->SaveImage.title)), c.title) << c.code;
    // The line, the instruction's third operand, is recorded for every kind in the table, also for
    // those that build no image.
    EXPECT_EQ(game->ScriptPosition.line, 1) << c.code;
  }
}

TEST_F(SaveGameTest, WithTheDebugWindowOnALoadTellsItThePicturesOfTheSave) {
  const std::string golden = GoldenImage();
  ASSERT_TRUE(host::CreateFolder("SaveData"));
  settings_test::WriteFile("SaveData/SaveFile3.dat", golden);
  // Set before the load, because the picture texts are handed over during it.
  game->DebugOptions[DEBUG_WINDOW] = 1;
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 3));
  EXPECT_EQ(host::SjisToUtf8(game->DebugTexts.pictureGroup[SLOT_BACKGROUND]), "部屋");
  EXPECT_EQ(host::SjisToUtf8(game->DebugTexts.pictureName[SLOT_CHARACTER]), "笑顔");
  EXPECT_EQ(game->DebugTexts.pictureGroup[SLOT_EVENT], "");
}
