#pragma once
#include <string>

#include "tools/demogen/Canvas.h"

// Text on the sample game's pictures, in the Japanese Gothic face the game's own text uses.
namespace demogen {

struct TextStyle {
  int height = 20;  // cell height in pixels
  bool bold = false;
  Colour colour = Colour::FromArgb(0xFFFFFFFF);
  Colour outline = Colour::FromArgb(0);  // transparent: no outline
};

// Width of a line of UTF-8 text; 0 when no font is installed.
int TextWidth(const std::string& utf8, const TextStyle& style);
// One line with the top-left of its cell at (x, y).
void DrawText(Canvas& canvas, int x, int y, const std::string& utf8, const TextStyle& style);
// One line centred in the box.
void DrawTextCentred(Canvas& canvas, int left, int top, int right, int bottom, const std::string& utf8,
                     const TextStyle& style);

}  // namespace demogen
