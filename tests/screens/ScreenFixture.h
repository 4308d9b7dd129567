/*
 * Solid-coloured rectangles are turned into archive files, and ScreenTest writes them into a
 * temporary folder, makes that the working directory and only then initialises a CScreen, so its
 * relative "Image/..." names reach these files. The parts have colours of their own, so one pixel
 * read back from a composed image tells which picture was drawn. Simulated input goes into the
 * host's raw input, which is shared by the whole process, and reaches the input state through one
 * poll and one update per frame. The write helpers and the set-up use fatal assertions, which
 * leave only the function they stand in.
 */
#pragma once
// A game folder with small picture and animation archives, a virtual screen and the display
// object initialised on it, with the message fonts; input from the desktop stand-in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphics/TextRenderer.h"
#include "host/Files.h"
#include "host/RawInput.h"
#include "host/Text.h"
#include "platform/DirectInput.h"
#include "platform/frame/InputState.h"
#include "records/SettingsRecords.h"
#include "screens/Screen.h"
#include "tests/support/TestSupport.h"
#include "tools/archives/ArchiveWriters.h"

// Kept outside screen_test, in the global namespace with RECT, so that gtest's comparison
// templates find it by argument-dependent lookup.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// gtest calls this when a comparison fails; without it the message would show the raw bytes of the
// rectangle.
inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace screen_test {

// Colours of the fixture parts.
constexpr uint32_t kBase1 = 0xFF203040u, kBase2 = 0xFF402030u, kBase3 = 0xFF304020u;
// Same group and item as the kBase1 part, but stored in the update archive, so the colour alone
// tells which archive a load was served from.
constexpr uint32_t kUpdatedBase1 = 0xFFEEEEEEu;
constexpr uint32_t kNameFrame = 0xFF808080u;
constexpr uint32_t kBackground = 0xFF112233u;
constexpr uint32_t kCharacter = 0xFFAA0000u;
constexpr uint32_t kEvent = 0xFF00AA00u;
// Window button image i: red 0x10 + i; the pressed ("clc_") images also carry green 0x80.
inline uint32_t HoverColour(uint32_t image) { return 0xFF000000u | (0x10u + image) << 16; }
// Click-wait frame d ("1".."9").
inline uint32_t IconColour(int digit) { return 0xFF0000F0u + static_cast<uint32_t>(digit); }
// All nine click-wait frames share this 16 x 16 place, so only the colour tells them apart.
constexpr RECT kIconRect{640, 582, 656, 598};

// Right and bottom are exclusive: {100, 50, 140, 80} gives 40 x 30, so 1200 pixels. Both names are
// stored in Shift-JIS, so a lookup has to pass them through SJ() unless they are plain ASCII.
inline archives::Picture Fill(const std::string& groupUtf8, const std::string& item, RECT rect, uint32_t colour) {
  archives::Picture p;
  p.group = host::Utf8ToSjis(groupUtf8);
  p.item = host::Utf8ToSjis(item);
  p.width = static_cast<uint32_t>(rect.right - rect.left);
  p.height = static_cast<uint32_t>(rect.bottom - rect.top);
  p.rect = rect;
  p.pixels.assign(size_t{p.width} * p.height, colour);
  return p;
}

// The place of window button image i (0..15): one cell per button, hover and pressed alike.
inline RECT ButtonRect(uint32_t image) {
  // Images 2k and 2k + 1 share cell k, and the cells run in two columns. Image 5 is cell 2, so
  // left = 690, top = 470 + 30 = 500 and the rectangle is {690, 500, 738, 528}.
  const int32_t cell = static_cast<int32_t>(image / 2);
  const int32_t left = 690 + (cell % 2) * 52, top = 470 + (cell / 2) * 30;
  return RECT{left, top, left + 48, top + 28};
}

inline std::vector<archives::Picture> SystemParts() {
  std::vector<archives::Picture> parts;
  const RECT window{0, 380, 800, 600};
  parts.push_back(Fill("メッセージ1", "base1", window, kBase1));
  parts.push_back(Fill("メッセージ1", "base2", window, kBase2));
  parts.push_back(Fill("メッセージ1", "base3", window, kBase3));
  parts.push_back(Fill("メッセージ1", "name f", RECT{10, 385, 220, 445}, kNameFrame));
  // Two images per button, even for hover and odd for pressed. Image 3 is pressed: 0xFF130000 with
  // green added is 0xFF138000.
  for (uint32_t i = 0; i < 2 * kWindowButtonCount; ++i) {
    const uint32_t colour = i % 2 == 0 ? HoverColour(i) : HoverColour(i) | 0x8000u;
    parts.push_back(Fill("メッセージ1", WindowButtonPartName(i), ButtonRect(i), colour));
  }
  for (int digit = 1; digit <= 9; ++digit) {
    parts.push_back(Fill("クリック待ち2", std::to_string(digit), kIconRect, IconColour(digit)));
  }
  return parts;
}

// Returns void because ASSERT_TRUE needs it. A failure is recorded, but the caller carries on with
// its next statement.
inline void WriteImages(const std::string& path, const std::vector<archives::Picture>& pictures) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(archives::BuildImageArchive(pictures, container::Format::Zlib, bytes, &error)) << error;
  ASSERT_TRUE(host::WriteFileAtomically(path, bytes.data(), bytes.size()));
}

// One animation of one 4 x 4 cel of the colour, shown for one step.
inline void WriteAnime(const std::string& path, const std::string& nameUtf8, uint32_t colour) {
  archives::Animation anim;
  anim.name = host::Utf8ToSjis(nameUtf8);
  anim.stepTimes = {10};
  archives::Cel cel;
  cel.rect = RECT{0, 0, 4, 4};
  cel.pixels.assign(16, colour);
  PartRec at;
  at.visible = 1;
  at.opacity = 255;
  // The track holds one record per step, so its length has to match stepTimes, here one.
  cel.track = {at};
  anim.cels = {cel};
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(archives::BuildAnimeArchive({anim}, container::Format::Zlib, bytes, &error)) << error;
  ASSERT_TRUE(host::WriteFileAtomically(path, bytes.data(), bytes.size()));
}

// The game folder; withUpdates false leaves the update animation archive out.
inline void WriteGameFolder(bool withUpdates) {
  // The folder has to exist before the archives are written into it.
  ASSERT_TRUE(host::CreateFolder("Image"));
  WriteImages("Image/Sys_c.pcd", SystemParts());
  WriteImages("Image/Back_c.pcd", {Fill("背景", "朝", RECT{100, 50, 140, 80}, kBackground)});
  WriteImages("Image/Chr_c.pcd", {Fill("ミナ・制服", "笑顔", RECT{300, 100, 340, 200}, kCharacter)});
  WriteImages("Image/Event_c.pcd", {Fill("イベント", "一", RECT{0, 0, 800, 600}, kEvent)});
  WriteAnime("Image/Anime_c.pcd", "動き", 0xFF000001u);
  // Written whatever withUpdates says, so leaving out the animations gives half of the update
  // pair.
  WriteImages("Image/UpData_c.pcd", {Fill("メッセージ1", "base1", RECT{0, 380, 800, 600}, kUpdatedBase1)});
  if (withUpdates) WriteAnime("Image/UpDataAnime_c.pcd", "動き", 0xFF000002u);
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(true); }
  // Raw input outlives the test, so a button left down would reach the next one. The old folder is
  // restored here, before the temp member is destroyed.
  void TearDown() override {
    host::GetRawInput().Reset();
    ASSERT_EQ(chdir(oldFolder.c_str()), 0);
  }

  void Open(bool withUpdates) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Remembered before the first chdir, as TearDown has no other way back.
    oldFolder = cwd;
    ASSERT_EQ(chdir(temp.Path().c_str()), 0);
    // Must come before InitScreen, which looks for the archives in the current folder.
    WriteGameFolder(withUpdates);
    virtualScreen.Create(nullptr, 800, 600);
    virtualScreen.ClearOpaque(0);
    screen.InitScreen(nullptr, &virtualScreen, 0);
    LogFont font;
    MakeLogFont(&font, 28, SJ("ＭＳ ゴシック").c_str(), 400);
    ASSERT_TRUE(screen.CreateFonts(nullptr, font));
    screen.SetTextColor(0x00FFFFFF);
    host::GetRawInput().Reset();
    devices.Init(nullptr);
    input.Bind(nullptr, &devices, RECT{0, 0, 800, 600}, pad);
  }

  // One frame of the desktop's input.
  void InputFrame() {
    // Poll first, then update: the other way round, the input state would work from the devices'
    // previous frame.
    devices.Poll(nullptr);
    input.Update(true);
  }
  // Runs a whole frame, so a move followed by a button press counts as two frames.
  void MoveMouse(int32_t x, int32_t y) {
    host::GetRawInput().mouseX = x;
    host::GetRawInput().mouseY = y;
    InputFrame();
  }
  void LeftButton(bool down) {
    // DirectInput marks a pressed button by the high bit of its byte.
    host::GetRawInput().mouseButtons[0] = down ? 0x80 : 0;
    InputFrame();
  }

  // Rows are taken as 800 pixels long, so this fits only images of that width: (39, 29) reads
  // index 29 * 800 + 39 = 23239.
  uint32_t Pixel(const CImage& image, int32_t x, int32_t y) const { return image.GetBits()[y * 800 + x]; }
  // The sprite of the main scene with the id, or null.
  const SpriteRec* MainSprite(uint32_t id) const {
    // The pointer leads into the scene's own list; use it before sprites are added or removed.
    for (const SpriteRec& s : screen.MainScene.GetSprites()) {
      if (s.id == id) return &s;
    }
    return nullptr;
  }
  // The pixels of a rectangle of an 800-wide image.
  static std::vector<uint32_t> Block(const CImage& image, const RECT& r) {
    std::vector<uint32_t> out;
    for (int32_t y = r.top; y < r.bottom; ++y) {
      for (int32_t x = r.left; x < r.right; ++x) out.push_back(image.GetBits()[y * 800 + x]);
    }
    return out;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder temp;
  std::string oldFolder;
  CDibImage virtualScreen;
  CScreen screen;
  uint32_t pad[kPadAssignmentSize] = {48, 49, 50, 51, 52, 53, 54, 55, 56};
  CDirectInput devices;
  CInputState input;
};

}  // namespace screen_test
