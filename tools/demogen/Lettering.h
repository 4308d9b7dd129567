#pragma once
#include <string>

#include "tools/demogen/Canvas.h"

// Text in the sample game's pictures (dates, numerals), drawn with the installed Japanese
// gothic face the game itself uses for its messages.
namespace demogen {

// One line of UTF-8 text, cellHeight pixels high, centred on (cx, cy); false when the
// text holds a character the face cannot draw or no face is installed.
bool PaintText(Canvas& canvas, const std::string& utf8, int cellHeight, const Colour& colour, float cx, float cy);

}  // namespace demogen
