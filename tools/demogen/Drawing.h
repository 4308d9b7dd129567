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
//   saveload <panel> <row> <tab>      save and load screens' base: the tabs "data01".."data10"
//                                      unselected and the frames of the rows "DataRect/DataRect01"..
//                                      with the wells of "ImageRect/ImageRect01".. of its groups
//   heading <word> <colour>            SAVE or LOAD
//   tab <1..10> <face>                 a tab as it looks selected
//   newmark <colour>                   the NEW mark
//   slotpicture <word> <colour>        a picture in place of a thumbnail (AUTO, QUICK)
//   webbanner                          the About box's picture of the web page
//   compose [<width> <height>]         the "draw" lines that follow, in order; with a size
//                                      they are laid out on a canvas of that size, which
//                                      is then shrunk to the part (thumbnails):
//     draw <left> <top> <right> <bottom> <painter> <arguments...>   (relative to the part)
//   and the painters of the places and the map, of the simulation and of the config screen
//   (tools/demogen/PlacePainters.h, tools/demogen/SimPainters.h,
//   tools/demogen/ConfigPainters.h) and those of the screens' parts
//   (tools/demogen/ScreenParts.cpp).
// Rect-only parts (a place on the screen, no pixels that matter):
//   rect <group>[,<group>...] <item> <left> <top> <right> <bottom>
// Animations (800 x 600 canvas, cels placed in screen coordinates):
//   anime <name> <mark step>
//   steps <time>... | <count>x<time>...  (10 ms units)
//   cel <width> <height> <painter> <arguments...>   (compose and draw lines work here too)
//   track <first step> <last step> <x> <y> <opacity> [<x> <y> <opacity>]
//                                      the cel is shown over those steps, moving and fading
//                                      in a straight line from the first values to the
//                                      second; hidden in the steps no track covers
namespace demogen {

struct DrawnPart {
  int line = 0;
  std::vector<std::string> groups;
  std::string item;
  PartRect rect;
  std::string painter;
  std::vector<std::string> args;
  std::vector<DrawnPart> draws;  // a compose part's drawing, rectangles relative to it
  bool rectOnly = false;
};

struct CelTrack {
  int first = 0, last = 0;
  int x0 = 0, y0 = 0, opacity0 = 255;
  int x1 = 0, y1 = 0, opacity1 = 255;
};

struct DrawnCel {
  DrawnPart picture;  // its rectangle is (0, 0, width, height)
  std::vector<CelTrack> tracks;
};

struct DrawnAnime {
  int line = 0;
  std::string name;
  int markStep = 0;
  std::vector<int> stepTimes;
  std::vector<DrawnCel> cels;
};

struct Drawing {
  std::string format = "zlib";
  std::vector<DrawnPart> parts;
  std::vector<DrawnAnime> animes;
};

bool ReadDrawing(const std::string& path, Drawing& out, std::string* error);
// Paints one part into a canvas of its size.
bool PaintPart(const Drawing& drawing, const DrawnPart& part, Canvas& out, std::string* error);
// Paints every part into PNG files beside outManifest and writes there the picture
// manifest that corvanel-pack-archive packs (one picture line per group of a part); the
// animations go to animeManifest in the same way (none: it may be empty).
bool WriteArchiveSources(const Drawing& drawing, const std::string& outManifest, std::string* error,
                         const std::string& animeManifest = "");
// Paints every part into folder/<item>.png: the program's own pictures, by resource id.
bool WritePictures(const Drawing& drawing, const std::string& folder, std::string* error);

}  // namespace demogen
