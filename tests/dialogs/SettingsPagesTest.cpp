/*
 * Checks the settings pages' controls from one table. Each row of kCases names a tab, something
 * done on its page and the settings field that should follow. The single test runs every row
 * twice: first ended with Cancel, where game.Settings must keep its value and just the dialog's
 * working copy changes, then with OK, where the new value must arrive. The stored settings are put
 * back after each row, so rows don't depend on one another.
 */
#include <functional>
#include <string>

#include "host/Text.h"
#include "tests/dialogs/SettingsFixture.h"

namespace {

using dialogs_test::SettingsFixture;

// One control of a page, what the player does with it, and the settings field it sets.
struct ControlCase {
  const char* name;
  uint32_t tab;
  // Given the page and not the dialog, since control ids repeat between tabs: 1017 is a speed on
  // tab 0, a colour part on tab 1 and the dead zone on tab 4.
  std::function<void(host::Dialog& page)> act;
  // Widened to 64 bits so that colours, flags and negative volumes are compared as one type.
  std::function<int64_t(const SettingsBlock&)> field;
  int64_t expected;
};

// The expected values follow the controls' scales. A volume on tab 2 is the slider less 100, so 50
// gives -50, while the speakers' volumes are stored as they are. Colours hold red in the low byte:
// 255, 0, 128 make 0x8000FF. Pad list entry n gives code 47 + n, so 3 gives 50 and 16 gives 63,
// but entry 0 gives 255, no button. A priority is the button's id less 1031: 1029 gives -2 and
// 1034 gives 3.
const ControlCase kCases[] = {
    {"message speed", 0, [](host::Dialog& p) { p.UserSlide(1017, 3); }, [](const SettingsBlock& s) { return s.text.messageSpeed; }, 3},
    {"effect speed", 0, [](host::Dialog& p) { p.UserSlide(1018, 9); }, [](const SettingsBlock& s) { return s.text.effectSpeed; }, 9},
    {"no anti-aliasing", 0, [](host::Dialog& p) { p.UserSlide(1019, 0); }, [](const SettingsBlock& s) { return s.text.glyphFormat; }, 1},
    {"anti-aliasing 2", 0, [](host::Dialog& p) { p.UserSlide(1019, 2); }, [](const SettingsBlock& s) { return s.text.glyphFormat; }, 5},
    {"drop shadow", 0, [](host::Dialog& p) { p.UserClick(1014); }, [](const SettingsBlock& s) { return s.text.dropShadow; }, 0},
    {"confirm close", 0, [](host::Dialog& p) { p.UserClick(1015); }, [](const SettingsBlock& s) { return s.text.confirmClose; }, 0},
    {"confirm start over", 0, [](host::Dialog& p) { p.UserClick(1016); }, [](const SettingsBlock& s) { return s.text.confirmStartOver; }, 0},
    {"face", 0, [](host::Dialog& p) { p.UserChoose(1012, 1); },
     [](const SettingsBlock& s) { return static_cast<int64_t>(host::FieldText(s.text.faceName) == SJ("ＭＳ 明朝")); }, 1},
    {"skip unread", 1, [](host::Dialog& p) { p.UserClick(1016); }, [](const SettingsBlock& s) { return s.option.skipUnread; }, 1},
    {"keep window mode", 1, [](host::Dialog& p) { p.UserClick(1015); }, [](const SettingsBlock& s) { return s.option.keepWindowMode; }, 1},
    {"priority 低", 1, [](host::Dialog& p) { p.UserClick(1029); }, [](const SettingsBlock& s) { return s.option.playThreadPriority; }, -2},
    {"priority 最高", 1, [](host::Dialog& p) { p.UserClick(1034); }, [](const SettingsBlock& s) { return s.option.playThreadPriority; }, 3},
    {"text colour", 1, [](host::Dialog& p) { p.UserSlide(1017, 255); p.UserSlide(1018, 0); p.UserSlide(1019, 128); },
     [](const SettingsBlock& s) { return s.option.textColour; }, 0x8000FF},
    {"backlog colour", 1, [](host::Dialog& p) { p.UserSlide(1020, 1); p.UserSlide(1021, 2); p.UserSlide(1022, 3); },
     [](const SettingsBlock& s) { return s.option.backlogColour; }, 0x030201},
    {"music volume", 2, [](host::Dialog& p) { p.UserSlide(1022, 50); }, [](const SettingsBlock& s) { return s.sound.bgmVolume; }, -50},
    {"voice volume", 2, [](host::Dialog& p) { p.UserSlide(1020, 0); }, [](const SettingsBlock& s) { return s.sound.voiceVolume; }, -100},
    {"effect volume", 2, [](host::Dialog& p) { p.UserSlide(1021, 100); }, [](const SettingsBlock& s) { return s.sound.seVolume; }, 0},
    {"voices off", 3, [](host::Dialog& p) { p.UserClick(1014); }, [](const SettingsBlock& s) { return s.sound.voiceOff; }, 1},
    {"first speaker off", 3, [](host::Dialog& p) { p.UserClick(1015); }, [](const SettingsBlock& s) { return s.voice.speakerOn[0]; }, 0},
    {"first speaker's volume", 3, [](host::Dialog& p) { p.UserSlide(1092, 40); }, [](const SettingsBlock& s) { return s.voice.speakerVolume[0]; }, 40},
    {"the others off", 3, [](host::Dialog& p) { p.UserClick(1029); }, [](const SettingsBlock& s) { return s.voice.speakerOn[8]; }, 0},
    {"the others' volume", 3, [](host::Dialog& p) { p.UserSlide(1106, 70); }, [](const SettingsBlock& s) { return s.voice.speakerVolume[8]; }, 70},
    {"Return's button", 4, [](host::Dialog& p) { p.UserChoose(1040, 3); }, [](const SettingsBlock& s) { return s.pad.padCodes[0]; }, 50},
    {"Load's button", 4, [](host::Dialog& p) { p.UserChoose(1049, 16); }, [](const SettingsBlock& s) { return s.pad.padCodes[4]; }, 63},
    {"Space unassigned", 4, [](host::Dialog& p) { p.UserChoose(1043, 0); }, [](const SettingsBlock& s) { return s.pad.padCodes[1]; }, 255},
    {"dead zone", 4, [](host::Dialog& p) { p.UserSlide(1017, 60); }, [](const SettingsBlock& s) { return s.pad.deadZone; }, 60},
    {"added costumes", 5, [](host::Dialog& p) { p.UserClick(1047); }, [](const SettingsBlock& s) { return s.PersistentFlags[31]; }, 1},
};

using SettingsPages = SettingsFixture;

TEST_F(SettingsPages, EachControlSetsItsFieldOnOkAndNothingOnCancel) {
  // Set ahead of the loop so that each row's snapshot carries it and the restore at the end keeps
  // it.
  game.Settings.PersistentFlags[30] = 1;  // the additional data is installed
  for (const ControlCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const SettingsBlock before = game.Settings;
    // A row whose field already held the expected value would pass without the control doing
    // anything.
    ASSERT_NE(c.field(before), c.expected) << "the case changes nothing";
    auto act = [&c](host::Dialog& d) {
      c.act(PageOf(d));
      d.UserClick(2);
    };
    EXPECT_EQ(Run(c.tab, act), 2);
    EXPECT_EQ(c.field(game.Settings), c.field(before)) << "kept after cancel";
    EXPECT_EQ(c.field(game.SettingsDialog.Copy()), c.expected) << "the page stored it in the copy";
    // The action is done again on a dialog that starts from the stored settings. If the cancelled
    // copy were still in use, a checkbox row would click its box back and fail.
    EXPECT_EQ(Run(c.tab, [&c](host::Dialog& d) {
                c.act(PageOf(d));
                d.UserClick(1);
              }),
              1);
    EXPECT_EQ(c.field(game.Settings), c.expected);
    game.Settings = before;
  }
}

}  // namespace
