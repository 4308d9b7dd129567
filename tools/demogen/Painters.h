#pragma once
#include <string>
#include <vector>

#include "tools/demogen/Canvas.h"

// The painters of the sample game's pictures. Each draws one part into a canvas of the
// part's size; arguments are the words after the painter's name in the drawing manifest.
namespace demogen {

struct PartRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// A button face that a window base paints in its idle state, at the button's place.
struct ButtonFace {
  PartRect rect;
  std::string glyph;
  Colour face;
};

enum class ButtonState { Idle, Hover, Pressed };

// Glyphs: log, skip, sys, save, load, Q_save, Q_load, X; the backlog's rew1..rew3,
// ff1..ff3 and spka (the voice). False for another name.
bool IsGlyph(const std::string& glyph);

// A button face with its glyph, filling the canvas.
void PaintButton(Canvas& canvas, const std::string& glyph, ButtonState state, const Colour& face);
// The message window: a panel with a gradient and a border, and the idle faces of its
// buttons (placed relative to the window's own rectangle).
void PaintWindow(Canvas& canvas, const PartRect& rect, const Colour& top, const Colour& bottom, const Colour& border,
                 const std::vector<ButtonFace>& buttons);
// The name plate behind the speaker's name.
void PaintPlate(Canvas& canvas, const Colour& fill, const Colour& border);
// Frame 1..9 of the click-wait icon: a small arrow bobbing down and up.
void PaintWaitIcon(Canvas& canvas, int frame, const Colour& colour);
// Backgrounds: the restaurant's dining room by day or in the evening, and a street.
bool PaintScene(Canvas& canvas, const std::string& scene);
// The About box's picture that opens the title's web page: the restaurant's plate,
// chevrons and a globe on a red band, filling the canvas.
void PaintWebBanner(Canvas& canvas);

// The save and load screens. The base: a panel, the ten tabs unselected at the tabs'
// places, and the frames of the rows with the wells of their thumbnails (places on the
// screen).
void PaintSaveBase(Canvas& canvas, const Colour& panel, const Colour& row, const Colour& tab,
                   const std::vector<PartRect>& tabs, const std::vector<PartRect>& rows,
                   const std::vector<PartRect>& thumbnails);
// The heading: the word SAVE or LOAD.
void PaintHeading(Canvas& canvas, const std::string& word, const Colour& colour);
// Tab 1..10 as it looks selected.
void PaintSelectedTab(Canvas& canvas, int number, const Colour& face);
void PaintNewMark(Canvas& canvas, const Colour& colour);
// The picture in place of a thumbnail: the word AUTO or QUICK under a clock.
void PaintSlotPicture(Canvas& canvas, const std::string& word, const Colour& colour);
// A character standing in a 300 x 500 canvas, transparent around her: mina or saki, in
// uniform, casual or apron, with a normal or smile face. False for another name.
bool PaintCharacter(Canvas& canvas, const std::string& who, const std::string& costume, const std::string& face);
// The logo: a crescent moon in a ring at the left, the word (capitals of CORVANEL) after
// it. False for a letter it cannot draw.
bool PaintLogo(Canvas& canvas, const std::string& word);

}  // namespace demogen
