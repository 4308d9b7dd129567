#pragma once
#include <string>
#include <vector>

#include "tools/demogen/Painters.h"

// The drawing manifest: which parts the sample game's picture archives hold, where each
// stands on the 800 x 600 screen and which painter draws it. UTF-8, one entry a line,
// '#' starts a comment, "quotes" keep spaces:
//   format zlib|bzip2|stored
//   part <group>[,<group>...] <item> <left> <top> <right> <bottom> <painter> <arguments...>
// Painters and their arguments (colours AARRGGBB):
//   window <top> <bottom> <border>     message window base, with the idle faces of the
//                                      hover buttons of its group
//   plate <fill> <border>              name plate
//   button <glyph> idle|hover|pressed <face>
//   waiticon <frame 1..9> <colour>     click-wait icon
//   scene dining-day|dining-evening|street
//   character mina|saki uniform|casual|apron normal|smile    (a 300 x 500 part)
//   logo <WORD>                        the logo (400 x 120), for the logo animation
//   webbanner                          the About box's picture of the web page
// and the painters of the screens' parts listed in ScreenParts.cpp.
namespace demogen {

struct DrawnPart {
  int line = 0;
  std::vector<std::string> groups;
  std::string item;
  PartRect rect;
  std::string painter;
  std::vector<std::string> args;
};

struct Drawing {
  std::string format = "zlib";
  std::vector<DrawnPart> parts;
};

bool ReadDrawing(const std::string& path, Drawing& out, std::string* error);
// Paints one part into a canvas of its size.
bool PaintPart(const Drawing& drawing, const DrawnPart& part, Canvas& out, std::string* error);
// Paints every part into PNG files beside outManifest and writes there the picture
// manifest that corvanel-pack-archive packs (one picture line per group of a part).
bool WriteArchiveSources(const Drawing& drawing, const std::string& outManifest, std::string* error);
// Paints every part into folder/<item>.png: the program's own pictures, by resource id.
bool WritePictures(const Drawing& drawing, const std::string& folder, std::string* error);

}  // namespace demogen
