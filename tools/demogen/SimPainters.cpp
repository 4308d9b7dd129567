/*
 * Paints the pictures of the simulation, one named painter per call, onto a canvas whose size sets
 * the layout. PaintSimPart picks the branch by name, reads that painter's words through Args and
 * calls the helpers, which build everything from filled shapes and centred text. Args remembers
 * the first bad word, so a branch can read several values and test ok once before it paints.
 * Shapes go down back to front, and later fills cover earlier ones, so the order of the Fill calls
 * is part of each picture.
 */
#include "tools/demogen/SimPainters.h"

#include <cmath>
#include <cstdlib>

#include "tools/demogen/TextPaint.h"

namespace demogen {
namespace {

constexpr float kPi = 3.14159265f;

// The word must be eight characters long and be read to its end as base 16, else out keeps its
// value. "80FF0000" gives alpha 0x80 and full red.
bool Argb(const std::string& word, Colour& out) {
  if (word.size() != 8) return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(word.c_str(), &end, 16);
  if (*end) return false;
  out = Colour::FromArgb(static_cast<uint32_t>(v));
  return true;
}

// Reads the words by position. After a failure the readers still return a value (a default colour,
// 0 or an empty text), so callers must test ok before using what they read. It holds a reference
// to the words, which must outlive it.
struct Args {
  const std::vector<std::string>& words;
  std::string* error;
  bool ok = true;
  Colour Colour_(size_t i) {
    Colour c;
    // Messages count from one: a bad words[0] is reported as "argument 1".
    if (i >= words.size() || !Argb(words[i], c)) Fail("argument " + std::to_string(i + 1) + " is no colour");
    return c;
  }
  int Int(size_t i) {
    if (i >= words.size()) {
      Fail("argument " + std::to_string(i + 1) + " is missing");
      return 0;
    }
    return std::atoi(words[i].c_str());
  }
  std::string Word(size_t i) {
    if (i < words.size()) return words[i];
    Fail("argument " + std::to_string(i + 1) + " is missing");
    return "";
  }
  // Looks from index `from` on, so a flag is not confused with the fixed words before it: the text
  // painter searches from 4, and a text that reads "bold" at index 3 does not turn bold on.
  bool Has(const std::string& w, size_t from) const {
    for (size_t i = from; i < words.size(); ++i) {
      if (words[i] == w) return true;
    }
    return false;
  }
  void Fail(const std::string& why) {
    // The first reason is kept; later failures often follow from it.
    if (ok && error) *error = why;
    ok = false;
  }
};

void FramedPanel(Canvas& c, float l, float t, float r, float b, float radius, float line, const Paint& inside,
                 const Colour& border) {
  c.Fill(RoundRect(l, t, r, b, radius), border);
  c.Fill(RoundRect(l + line, t + line, r - line, b - line, std::max(0.0f, radius - line)), inside);
}

// Builds each point from two triangles that share the line from the centre to the tip. With y
// growing downwards, -kPi / 2 puts the first tip at the top. For 5 points the tips are 72 degrees
// apart and the inner corners lie 36 degrees to either side, which makes ten triangles.
Shape Star(float cx, float cy, float outer, float inner, int points) {
  std::vector<Shape> parts;
  for (int i = 0; i < points; ++i) {
    const float a0 = -kPi / 2 + i * 2 * kPi / points, a1 = a0 + kPi / points, a2 = a0 - kPi / points;
    parts.push_back(Triangle(cx, cy, cx + outer * std::cos(a0), cy + outer * std::sin(a0), cx + inner * std::cos(a1),
                             cy + inner * std::sin(a1)));
    parts.push_back(Triangle(cx, cy, cx + outer * std::cos(a0), cy + outer * std::sin(a0), cx + inner * std::cos(a2),
                             cy + inner * std::sin(a2)));
  }
  return Union(std::move(parts));
}

// A head and shoulders, centred at cx, the head's centre at hy, scaled by s.
void PaintBust(Canvas& c, float cx, float hy, float s, const Colour& hair, const Colour& skin, const Colour& dress) {
  c.Fill(RoundRect(cx - 34 * s, hy + 30 * s, cx + 34 * s, hy + 90 * s, 22 * s), dress);
  // The skin circle must follow the hair circle to leave a rim of hair round the face. The band of
  // hair after it covers the top of the face, from hy - 15 * s down to hy - 6 * s, and the eyes
  // come last.
  c.Fill(Circle(cx, hy - 2 * s, 25 * s), hair);
  c.Fill(Circle(cx, hy + 4 * s, 19 * s), skin);
  c.Fill(RoundRect(cx - 23 * s, hy - 22 * s, cx + 23 * s, hy - 6 * s, 8 * s), hair);
  c.Fill(Circle(cx - 7 * s, hy + 5 * s, 2.2f * s), Colour::FromArgb(0xFF302828));
  c.Fill(Circle(cx + 7 * s, hy + 5 * s, 2.2f * s), Colour::FromArgb(0xFF302828));
}

// Wall and floor meet at 66% of the height and the furniture is laid over them. Positions scale
// with the canvas, but many sizes are fixed in pixels. A name other than the three tested here
// gets the last branch, so the caller checks names first.
void PaintPlace(Canvas& c, const std::string& place) {
  const float w = float(c.Width()), h = float(c.Height());
  const Colour wall = Colour::FromArgb(place == "kitchen" ? 0xFFD8E4E8
                                       : place == "regi"  ? 0xFFF0E2C8
                                       : place == "back"  ? 0xFFC8B8A0
                                                          : 0xFFF2DCC0);
  const Colour floor = Colour::FromArgb(place == "kitchen" ? 0xFF8A9AA0 : place == "back" ? 0xFF6E5A48 : 0xFFA07850);
  c.Fill(RoundRect(0, 0, w, h * 0.66f, 0), VerticalGradient(0, h * 0.66f, Lighter(wall, 0.2f), wall));
  c.Fill(RoundRect(0, h * 0.66f, w, h, 0), VerticalGradient(h * 0.66f, h, floor, Darker(floor, 0.3f)));
  if (place == "kitchen") {
    for (int i = 0; i < 3; ++i) {  // hood, stove and pots
      const float x = w * (0.18f + 0.3f * i);
      c.Fill(RoundRect(x - 50, h * 0.1f, x + 50, h * 0.2f, 6), Colour::FromArgb(0xFFB8C4C8));
      c.Fill(RoundRect(x - 30, h * 0.42f, x + 30, h * 0.52f, 8), Colour::FromArgb(0xFF505860));
      c.Fill(Circle(x, h * 0.4f, 16), Colour::FromArgb(0xFF8890A0));
    }
    // Laid last, from the lower edge of the three stoves down across the line between wall and
    // floor.
    c.Fill(RoundRect(0, h * 0.52f, w, h * 0.68f, 4), Colour::FromArgb(0xFFC0C8CC));
  } else if (place == "regi") {
    c.Fill(RoundRect(w * 0.1f, h * 0.5f, w * 0.9f, h * 0.72f, 8), Colour::FromArgb(0xFF8A5A38));
    c.Fill(RoundRect(w * 0.55f, h * 0.34f, w * 0.8f, h * 0.5f, 6), Colour::FromArgb(0xFF404858));
    c.Fill(RoundRect(w * 0.58f, h * 0.37f, w * 0.77f, h * 0.43f, 3), Colour::FromArgb(0xFF90E0A0));
  } else if (place == "back") {
    for (int row = 0; row < 3; ++row) {
      // The boards follow at 15%, 32% and 49% of the height, each 40 pixels lower. The boxes end
      // at y + 40, exactly where their board begins.
      const float y = h * (0.15f + 0.17f * row);
      c.Fill(RoundRect(w * 0.06f, y + 40, w * 0.94f, y + 48, 2), Colour::FromArgb(0xFF5A4030));
      for (int k = 0; k < 6; ++k) {
        const float x = w * (0.1f + 0.14f * k);
        c.Fill(RoundRect(x, y + 8, x + 44, y + 40, 3), Colour::FromArgb(0xFFD0A868));
      }
    }
  } else {
    for (int k = 0; k < 3; ++k) {
      // Centres lie at 20%, 50% and 80% of the width. The leg starts at the 66% line, where the
      // table top ends.
      const float x = w * (0.2f + 0.3f * k);
      c.Fill(RoundRect(x - 50, h * 0.6f, x + 50, h * 0.66f, 6), Colour::FromArgb(0xFF7A4A28));
      c.Fill(Segment(x, h * 0.66f, x, h * 0.82f, 8), Colour::FromArgb(0xFF5A3418));
      c.Fill(Circle(x - 22, h * 0.58f, 9), Colour::FromArgb(0xFFF6F3EC));
      c.Fill(Circle(x + 22, h * 0.58f, 9), Colour::FromArgb(0xFFF6F3EC));
    }
    c.Fill(RoundRect(w * 0.3f, h * 0.12f, w * 0.7f, h * 0.36f, 10), Colour::FromArgb(0xFFA8D8F0));
  }
}

void PaintCard(Canvas& c, const Colour& colour, const std::string& name) {
  const float w = float(c.Width()), h = float(c.Height());
  FramedPanel(c, 0, 0, w, h, 8, 3, VerticalGradient(0, h, Lighter(colour, 0.7f), Lighter(colour, 0.3f)),
              Darker(colour, 0.4f));
  // A card 110 pixels wide has scale 1: a name strip 28 pixels high with text of height 15. At 220
  // pixels both double.
  const float s = w / 110.0f;
  PaintBust(c, w / 2, h * 0.38f, s, Darker(colour, 0.35f), Colour::FromArgb(0xFFFBE2CC), colour);
  // Painted after the bust so the name stays readable; the alpha of 0xE0 lets a little of the
  // portrait through.
  c.Fill(RoundRect(4, h - 28 * s, w - 4, h - 4, 5), Colour::FromArgb(0xE0FFFFFF));
  TextStyle style;
  style.height = static_cast<int>(15 * s);
  style.colour = Darker(colour, 0.55f);
  DrawTextCentred(c, 4, int(h - 28 * s), int(w - 4), int(h - 4), name, style);
}

void PaintBlind(Canvas& c, const Colour& wood) {
  const int slat = 29;
  for (int y = 0; y < c.Height(); y += slat) {
    // The last slat is cut at the canvas's edge: with a height of 100 the slats start at 0, 29, 58
    // and 87, and the last is 13 pixels high. Its dark bottom line moves up with it.
    const float t = float(y), b = float(std::min(c.Height(), y + slat));
    c.Fill(RoundRect(0, t, float(c.Width()), b, 0), VerticalGradient(t, b, Lighter(wood, 0.2f), Darker(wood, 0.25f)));
    c.Fill(RoundRect(0, b - 2, float(c.Width()), b, 0), Darker(wood, 0.55f));
  }
}

}  // namespace

// Returns false only for bad arguments. An unknown name gives true with *known false, so callers
// have to look at *known as well. The pointer known must not be null, while error may be.
bool PaintSimPart(const std::string& painter, const std::vector<std::string>& words, Canvas& c, bool* known,
                  std::string* error) {
  *known = true;
  Args a{words, error};
  const float w = float(c.Width()), h = float(c.Height());
  if (painter == "fill") {
    const Colour colour = a.Colour_(0);
    if (a.ok) c.Clear(colour);
  } else if (painter == "gradient") {
    const Colour top = a.Colour_(0), bottom = a.Colour_(1);
    if (a.ok) c.Fill(RoundRect(0, 0, w, h, 0), VerticalGradient(0, h, top, bottom));
  } else if (painter == "panel" || painter == "tag") {
    const Colour fill = a.Colour_(0), border = a.Colour_(1);
    // Only a panel has a radius as its third word; a tag has its ink there. Without one the radius
    // is a third of the height, at most 10: a height of 24 gives 8, a height of 60 gives 10.
    const float radius = painter == "panel" && words.size() > 2 ? float(a.Int(2)) : std::min(10.0f, h / 3);
    if (!a.ok) return false;
    FramedPanel(c, 0, 0, w, h, radius, 2, VerticalGradient(0, h, Lighter(fill, 0.2f), fill), border);
    if (painter == "tag") {
      TextStyle style;
      style.colour = a.Colour_(2);
      style.height = a.Int(3);
      const std::string text = a.Word(4);
      if (a.ok) DrawTextCentred(c, 0, 0, c.Width(), c.Height(), text, style);
    }
  } else if (painter == "frame") {
    const Colour colour = a.Colour_(0);
    const float line = float(a.Int(1)), radius = words.size() > 2 ? float(a.Int(2)) : 8.0f;
    // A true ring, unlike FramedPanel: the inner shape is cut out, so the canvas inside the frame
    // stays as it was.
    if (a.ok)
      c.Fill(Difference(RoundRect(0, 0, w, h, radius),
                        RoundRect(line, line, w - line, h - line, std::max(0.0f, radius - line))),
             colour);
  } else if (painter == "text") {
    TextStyle style;
    style.height = a.Int(0);
    style.colour = a.Colour_(1);
    // "-" keeps the style's transparent outline, which DrawText takes as none.
    if (a.Word(2) != "-") style.outline = a.Colour_(2);
    const std::string text = a.Word(3);
    style.bold = a.Has("bold", 4);
    if (!a.ok) return false;
    // Left is tested first and wins if both words are given.
    if (a.Has("left", 4)) {
      DrawText(c, 0, (c.Height() - style.height) / 2, text, style);
    } else if (a.Has("right", 4)) {
      DrawText(c, c.Width() - TextWidth(text, style), (c.Height() - style.height) / 2, text, style);
    } else {
      DrawTextCentred(c, 0, 0, c.Width(), c.Height(), text, style);
    }
  } else if (painter == "card") {
    const Colour colour = a.Colour_(0);
    const std::string name = a.Word(1);
    if (a.ok) PaintCard(c, colour, name);
  } else if (painter == "digits") {
    TextStyle style;
    style.colour = a.Colour_(0);
    style.outline = a.Colour_(1);
    style.bold = a.Has("bold", 2);
    if (!a.ok) return false;
    // Whole pixels per cell keep the cells equal; a remainder stays empty at the right. A canvas
    // of 250 by 50 has cells of 20 and text of height 40, twice the cell's width, and leaves 10
    // columns free.
    const int cell = c.Width() / 12;
    style.height = std::min(c.Height(), cell * 2);
    static const char* const kCells[12] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "+"};
    for (int k = 0; k < 12; ++k) DrawTextCentred(c, k * cell, 0, (k + 1) * cell, c.Height(), kCells[k], style);
  } else if (painter == "icon") {
    const std::string shape = a.Word(0);
    const Colour colour = a.Colour_(1);
    if (!a.ok) return false;
    // One pixel is left free around the icon: a 32 by 32 canvas gives a radius of 15.
    const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    const Colour edge = Darker(colour, 0.45f);
    if (shape == "star") {
      // The darker star shows as an edge round the smaller one. Both sit a pixel low because a
      // star on its two lower points reaches r above its centre but only about 0.81 r below it.
      c.Fill(Star(cx, cy + 1, r, r * 0.45f, 5), edge);
      c.Fill(Star(cx, cy + 1, r - 2, r * 0.45f - 1, 5), colour);
    } else if (shape == "moon") {
      // The circle cut out lies to the upper right, which leaves a crescent open to that side.
      c.Fill(Difference(Circle(cx, cy, r), Circle(cx + r * 0.5f, cy - r * 0.3f, r * 0.8f)), colour);
    } else if (shape == "drop") {
      // The triangle's base lies inside the circle's height range, so the two join without a gap;
      // the tip is r above the centre.
      c.Fill(Union({Circle(cx, cy + r * 0.3f, r * 0.65f),
                    Triangle(cx - r * 0.6f, cy + r * 0.1f, cx + r * 0.6f, cy + r * 0.1f, cx, cy - r)}),
             colour);
    } else {
      a.Fail("the icon is star, moon or drop");
    }
  } else if (painter == "bar") {
    const Colour top = a.Colour_(0), bottom = a.Colour_(1);
    // A radius of half the height makes the ends half circles.
    if (a.ok) c.Fill(RoundRect(0, 0, w, h, h / 2), VerticalGradient(0, h, top, bottom));
  } else if (painter == "place") {
    const std::string place = a.Word(0);
    // PaintPlace takes unknown names for the dining room, so they are refused here.
    if (place != "kitchen" && place != "regi" && place != "back" && place != "floor") a.Fail("no such place");
    if (a.ok) PaintPlace(c, place);
  } else if (painter == "blind") {
    const Colour wood = a.Colour_(0);
    if (a.ok) PaintBlind(c, wood);
  } else if (painter == "burst") {
    const Colour colour = a.Colour_(0);
    if (a.ok) {
      // On a 120 pixel square the light star reaches 60 with inner corners at 40, the darker one
      // about 46 and 30, so a light rim stays visible.
      c.Fill(Star(w / 2, h / 2, std::min(w, h) / 2, std::min(w, h) / 3, 12), Lighter(colour, 0.3f));
      c.Fill(Star(w / 2, h / 2, std::min(w, h) / 2.6f, std::min(w, h) / 4, 12), colour);
    }
  } else if (painter == "bust") {
    const Colour colour = a.Colour_(0);
    if (a.ok) PaintBust(c, w / 2, h * 0.32f, w / 90.0f, Darker(colour, 0.35f), Colour::FromArgb(0xFFFBE2CC), colour);
  } else {
    *known = false;
  }
  return a.ok;
}

}  // namespace demogen
