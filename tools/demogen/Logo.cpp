// The sample game's logo, shown by its logo animation: a crescent moon in a ring and the
// name in square letters.
#include <string>

#include "tools/demogen/Painters.h"

namespace demogen {
namespace {

// Letters on a 5 x 7 grid.
struct Letter {
  char name;
  const char* rows[7];
};
// Each letter needs seven rows of five characters, with '#' for a filled cell, because the painter
// reads all 35. A word with a letter not listed here cannot be drawn.
const Letter kLetters[] = {
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
};

// The match is exact, so small letters are not found.
const Letter* Find(char c) {
  for (const Letter& l : kLetters) {
    if (l.name == c) return &l;
  }
  return nullptr;
}

}  // namespace

// Letters are looked up while painting, so a false result leaves the emblem and the earlier
// letters on the canvas.
bool PaintLogo(Canvas& c, const std::string& word) {
  const Colour gold = Colour::FromArgb(0xFFE0B050), night = Colour::FromArgb(0xFF202848);
  const Colour cream = Colour::FromArgb(0xFFF4E6C8);
  const float cy = c.Height() / 2.0f;
  c.Fill(Ring(55, cy, 44, 52), gold);
  c.Fill(Circle(55, cy, 40), night);
  // The second circle, shifted right and up, cuts the first into a crescent. It must follow the
  // dark disc, which would cover it.
  c.Fill(Difference(Circle(48, cy - 4, 24), Circle(58, cy - 10, 20)), gold);
  // A step is five columns and one empty one, 36 pixels. Eight letters end at 108 + 7 * 36 + 30 =
  // 390, inside a logo 400 wide; a ninth would not fit.
  constexpr float kCell = 6, kLetterStep = 6 * kCell;
  const float top = cy - 3.5f * kCell;
  for (size_t i = 0; i < word.size(); ++i) {
    const Letter* letter = Find(word[i]);
    if (!letter) return false;
    const float left = 108 + kLetterStep * static_cast<float>(i);
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (letter->rows[row][col] != '#') continue;
        c.Fill(RoundRect(left + col * kCell, top + row * kCell, left + (col + 1) * kCell, top + (row + 1) * kCell, 0),
               cream);
      }
    }
  }
  return true;
}

}  // namespace demogen
