// Every picture the sample game's script shows is in the game folder's archives.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/ImageArchive.h"
#include "host/Text.h"

namespace {

const std::string kGame = CORVANEL_GAME_FOLDER;

// Cuts the compiled-in path of this source at its last slash, which leaves tests/tools, and goes
// two levels up to the folder that holds demo/. The source tree must still be there when the test
// runs.
std::string SourceFolder() {
  const std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/../..";
}

// The quoted texts of a line, in order.
std::vector<std::string> QuotedTexts(const std::string& line) {
  std::vector<std::string> out;
  // Each search starts after the last closing quote, so that quote is not taken for an opening
  // one: a line with "a" "b" gives a and b. A quote left open ends the loop and its text is
  // dropped.
  for (size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open)) {
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) break;
    out.push_back(line.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return out;
}

}  // namespace

TEST(SampleGamePictures, EveryPictureTheScriptShowsIsThere) {
  CImageArchive back, chr, event;
  ASSERT_TRUE(back.Open((kGame + "/Image/Back_c.pcd").c_str()));
  ASSERT_TRUE(chr.Open((kGame + "/Image/Chr_c.pcd").c_str()));
  ASSERT_TRUE(event.Open((kGame + "/Image/Event_c.pcd").c_str()));
  std::ifstream script(SourceFolder() + "/demo/script.txt");
  ASSERT_TRUE(script.good());
  std::set<std::string> costumes;
  size_t shown = 0;
  for (std::string line; std::getline(script, line);) {
    const size_t at = line.find("ShowImage ");
    // A semicolon before the command skips the line. Without one, find gives npos, the largest
    // size_t, so the comparison is false and the line is checked.
    if (at == std::string::npos || line.find(';') < at) continue;
    // "ShowImage " is ten characters long, so this is the first character of the first argument.
    const char slot = line[at + 10];
    const std::vector<std::string> args = QuotedTexts(line);
    CMemImage image;
    if (slot == '0') {
      ASSERT_EQ(args.size(), 2u) << line;
      EXPECT_GE(image.LoadFromArchive(back, host::Utf8ToSjis(args[0]).c_str(), host::Utf8ToSjis(args[1]).c_str()), 0)
          << line;
    } else if (slot == '2') {
      ASSERT_EQ(args.size(), 2u) << line;
      EXPECT_GE(image.LoadFromArchive(event, host::Utf8ToSjis(args[0]).c_str(), host::Utf8ToSjis(args[1]).c_str()), 0)
          << line;
    } else {
      ASSERT_EQ(slot, '1') << line;
      ASSERT_EQ(args.size(), 3u) << line;
      // The archive's group is the first two texts joined, so サキ and 制服 look up サキ・制服; the third
      // text names the picture in it.
      const std::string group = args[0] + "・" + args[1];
      EXPECT_GE(image.LoadFromArchive(chr, host::Utf8ToSjis(group).c_str(), host::Utf8ToSjis(args[2]).c_str()), 0)
          << line;
      costumes.insert(group);
    }
    ++shown;
  }
  // Without this, a script in which no command was recognised would pass with nothing checked.
  EXPECT_GT(shown, 0u);
  // An exact set: a costume added to the script fails here just as a dropped one does.
  EXPECT_EQ(costumes, (std::set<std::string>{"サキ・エプロン", "サキ・制服", "ミナ・制服", "ミナ・私服"}));
}
