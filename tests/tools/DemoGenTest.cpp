/*
 * Runs small drawing texts through the demo picture generator and checks its error messages and
 * single pixels of what it paints. ReadText puts a text into a file and has it parsed into a
 * Drawing; PaintPart then renders one of its parts onto a Canvas. The last test goes further,
 * writing the pictures as PNG files and reading one back. Pixels are picked where one known colour
 * is expected, so no golden pictures are needed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/Png.h"
#include "tests/support/TestSupport.h"
#include "tools/demogen/Drawing.h"

namespace {

// Each call overwrites the same drawing.txt, so one folder serves a whole loop of cases. The
// stream is a temporary and has closed before ReadDrawing opens the file. The error pointer may be
// null, as the window test passes it.
bool ReadText(const testing_support::TempFolder& folder, const std::string& text, demogen::Drawing& out,
              std::string* error) {
  std::ofstream(folder.File("drawing.txt")) << text;
  return demogen::ReadDrawing(folder.File("drawing.txt"), out, error);
}

}  // namespace

TEST(DemoGen, BadEntriesNameTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"picture a b 0 0 1 1 plate FF000000 FFFFFFFF", "line 1: unknown entry 'picture'"},
      {"part g i 0 0 10", "line 1: part needs groups, item, rectangle and painter"},
      {"part g i 0 0 0 10 plate FF000000 FFFFFFFF", "line 1: empty or oversized rectangle"},
      {"\npart g i 0 0 9 9 brush", "line 2: unknown painter 'brush'"},
      {"part g i 0 0 9 9 button heart hover FF000000", "line 1: unknown glyph 'heart'"},
      {"part g i 0 0 9 9 button X up FF000000", "line 1: a button is idle, hover or pressed"},
      {"part g i 0 0 9 9 plate FF000000", "line 1: plate takes 2 arguments"},
      {"part g i 0 0 9 9 waiticon 10 FFFFFFFF", "line 1: the click-wait frame is 1..9"},
      {"part g i 0 0 9 9 scene moon", "line 1: unknown scene 'moon'"},
      {"part g i 0 0 300 500 character mina robe smile", "line 1: unknown character, costume or face"},
      {"part g i 0 0 300 500 character mina uniform", "line 1: character takes 3 arguments"},
  };
  testing_support::TempFolder folder;
  for (const auto& c : cases) {
    demogen::Drawing drawing;
    std::string error;
    bool ok = ReadText(folder, c.text, drawing, &error);
    for (const demogen::DrawnPart& part : drawing.parts) {
      demogen::Canvas canvas(0, 0);
      // Once something has failed, && skips further painting, so the first message is the one
      // compared.
      ok = ok && demogen::PaintPart(drawing, part, canvas, &error);
    }
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// The window belongs to groups w and v, and the button to w, so they share a group; the same
// button in group u must leave the window bare. The window comes first in each text, which makes
// it parts[0].
TEST(DemoGen, AWindowPaintsTheIdleFacesOfItsGroupsHoverButtons) {
  testing_support::TempFolder folder;
  const std::string window = "part w,v base 100 100 300 200 window FF203040 FF102030 FFFFFFFF\n";
  const std::string button = "part w sct_X 250 150 290 180 button X hover FF806040\n";
  const std::string elsewhere = "part u sct_X 250 150 290 180 button X hover FF806040\n";
  auto centre = [&](const std::string& text) {
    demogen::Drawing drawing;
    demogen::Canvas canvas(0, 0);
    EXPECT_TRUE(ReadText(folder, text, drawing, nullptr));
    EXPECT_TRUE(demogen::PaintPart(drawing, drawing.parts[0], canvas, nullptr));
    // Canvas pixels count from the part's own corner. The button's centre on screen, (270, 165),
    // less the window's corner (100, 100) gives column 170, row 65.
    return canvas.Pixels()[(165 - 100) * canvas.Width() + (270 - 100)];
  };
  const uint32_t bare = centre(window);
  EXPECT_NE(centre(window + button), bare) << "the face stands at the button's place";
  EXPECT_EQ(centre(window + elsewhere), bare) << "a button of another group is not painted";
}

// The characters: transparent around them, and the colours of their parts where nothing
// else covers them (the head's middle, the collar ribbon, the skirt, the apron).
TEST(DemoGen, CharactersWearTheirCostumes) {
  const struct {
    const char* args;
    uint32_t ribbon, body, skirt;  // at (150, 240), (150, 300), (150, 480)
  } cases[] = {
      {"mina uniform normal", 0xFFC03040, 0xFFF4F4F8, 0xFF2A3560},
      {"mina casual smile", 0xFFE8D2A8, 0xFFE8D2A8, 0xFF8A5A3C},  // no ribbon on the jumper
      {"saki uniform smile", 0xFF3050C0, 0xFFF4F4F8, 0xFF2A3560},
      {"saki apron normal", 0xFF3050C0, 0xFFFFFFFF, 0xFF2A3560},
  };
  testing_support::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    demogen::Drawing drawing;
    std::string error;
    ASSERT_TRUE(ReadText(folder, std::string("part g i 250 100 550 600 character ") + c.args, drawing, &error)) << error;
    demogen::Canvas canvas(0, 0);
    ASSERT_TRUE(demogen::PaintPart(drawing, drawing.parts[0], canvas, &error)) << error;
    // The lookup below assumes rows of 300 pixels, so a canvas of another size has to stop the
    // test here. The size is the rectangle's: 550 - 250 by 600 - 100.
    ASSERT_EQ(canvas.Width(), 300);
    ASSERT_EQ(canvas.Height(), 500);
    auto at = [&](int x, int y) { return canvas.Pixels()[static_cast<size_t>(y) * 300 + x]; };
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(at(299, 499), 0u);
    EXPECT_EQ(at(150, 130), 0xFFFCE3D0u) << "skin";
    EXPECT_EQ(at(150, 240), c.ribbon);
    EXPECT_EQ(at(150, 300), c.body);
    EXPECT_EQ(at(150, 480), c.skirt);
  }
}

// The item name 113 becomes the file name 113.png. Checking the picture after reading it back
// covers the PNG writing as well as the painting, transparency included.
TEST(DemoGen, ProgramPicturesAreWrittenByTheirIdAndTheBannerHasItsParts) {
  testing_support::TempFolder folder;
  demogen::Drawing drawing;
  std::string error;
  ASSERT_TRUE(ReadText(folder, "part program 113 0 0 200 40 webbanner\n", drawing, &error)) << error;
  ASSERT_TRUE(demogen::WritePictures(drawing, folder.Path(), &error)) << error;
  host::PngPicture banner;
  ASSERT_TRUE(host::ReadPng(folder.File("113.png"), banner, &error)) << error;
  ASSERT_EQ(banner.width, 200u);
  ASSERT_EQ(banner.height, 40u);
  auto at = [&](int x, int y) { return banner.pixels[static_cast<size_t>(y) * 200 + x]; };
  // Shifting by 24 leaves the alpha alone, so the colour stored in a clear pixel does not matter.
  EXPECT_EQ(at(0, 0) >> 24, 0u);          // the rounded corner is clear
  EXPECT_EQ(at(22, 20), 0xFFFAF0E1u);     // the plate's middle
  EXPECT_EQ(at(22, 10), 0xFFB4283Au);     // its red rim, between 8.5 and 10.5 px out
  EXPECT_EQ(at(172, 24), 0xFF6A1822u);    // the globe between its lines
  EXPECT_EQ(at(176, 7), 0xFFFAF0E1u);     // its outline, 12 to 13 px out
  EXPECT_EQ(at(1, 20), 0xFFE8B890u);      // the light edge
}
