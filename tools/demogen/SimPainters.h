#pragma once
#include <string>
#include <vector>

#include "tools/demogen/Canvas.h"

// The painters of the simulation's pictures; each fills the canvas it is given (of the
// part's or the cel's size). Colours are AARRGGBB; texts are single words or "quoted".
//   fill <colour>                                 one colour
//   gradient <top> <bottom>                       top to bottom
//   panel <fill> <border> [<radius>]              a framed rounded panel
//   frame <colour> <width> [<radius>]             a rounded ring (cursors)
//   text <size> <colour> <outline|-> <text> [bold] [left|right]   one line, centred unless told
//   tag <fill> <border> <ink> <size> <text>       a panel with its text
//   card <colour> <name>                          a heroine's card: portrait and name
//   digits <ink> <outline> [bold]                 twelve cells: 0-9, minus, plus
//   icon star|moon|drop <colour>                  a rank icon
//   bar <top> <bottom>                            a rounded bar
//   place kitchen|regi|back|floor                 a workplace seen from the dining room
//   blind <colour>                                a blind of wooden slats
//   burst <colour>                                a star burst
//   bust <colour>                                 a heroine's silhouette
namespace demogen {

// Paints with the named painter; known false (and nothing painted) for a name it does not
// have; false with a reason for bad arguments.
bool PaintSimPart(const std::string& painter, const std::vector<std::string>& args, Canvas& canvas, bool* known,
                  std::string* error);

}  // namespace demogen
