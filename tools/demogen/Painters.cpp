/*
 * Draws buttons, the message window, the name plate, the wait icon and the backgrounds by filling
 * simple shapes one over another, so the order of the fills is the order of depth. Buttons and
 * panels take their size from the caller or the canvas, while the backgrounds use fixed
 * coordinates for an 800 x 600 canvas. PaintButton and PaintWindow both go through PaintButtonAt,
 * so an idle face inside the window matches a single button of the same size. Nothing is kept
 * between calls; the canvas holds the whole result.
 */
#include "tools/demogen/Painters.h"

#include <cmath>

namespace demogen {
namespace {

constexpr float kPi = 3.14159265f;

Colour Argb(uint32_t argb) { return Colour::FromArgb(argb); }

// A framed rounded panel: border ring of `line` pixels, gradient inside.
void FramedPanel(Canvas& c, float l, float t, float r, float b, float radius, float line, const Paint& inside,
                 const Colour& border) {
  // The border is a full shape, not a hollow ring: what the second fill leaves uncovered is the
  // border, so the two fills can't be swapped.
  c.Fill(RoundRect(l, t, r, b, radius), border);
  c.Fill(RoundRect(l + line, t + line, r - line, b - line, std::max(0.0f, radius - line)), inside);
}

// PaintGlyph relies on this exact list when it reads the direction from the first letter and the
// strength from the last digit.
bool IsScrollGlyph(const std::string& glyph) {
  for (const char* name : {"rew1", "rew2", "rew3", "ff1", "ff2", "ff3"}) {
    if (glyph == name) return true;
  }
  return false;
}

// The glyph of a button, centred at (cx, cy), about 18 pixels across.
void PaintGlyph(Canvas& c, const std::string& glyph, float cx, float cy, const Colour& ink) {
  auto arrow = [&](float x, float y, float scale, bool down) {
    // y grows downwards, so dir 1 puts the tip below the centre. At scale 1 the tip is 5 below y
    // and the tail 7 above; the shaft stops 4 short of the tip while the head starts 5 short, so
    // they overlap by a pixel.
    const float dir = down ? 1.0f : -1.0f;
    const float tip = y + dir * 5 * scale, tail = y - dir * 7 * scale;
    c.Fill(Segment(x, tail, x, tip - dir * 4 * scale, 3 * scale), ink);
    c.Fill(Triangle(x - 5 * scale, tip - dir * 5 * scale, x + 5 * scale, tip - dir * 5 * scale, x, tip), ink);
    // The tray the arrow goes into (save) or comes out of (load).
    const float tray = y + 8 * scale;
    // One union instead of three fills, so the corners where the strokes overlap take the ink
    // once.
    c.Fill(Union({Segment(x - 8 * scale, tray, x + 8 * scale, tray, 2 * scale),
                  Segment(x - 8 * scale, tray - 4 * scale, x - 8 * scale, tray, 2 * scale),
                  Segment(x + 8 * scale, tray - 4 * scale, x + 8 * scale, tray, 2 * scale)}),
           ink);
  };
  auto quickMark = [&](float x, float y) {  // a small stopwatch: "quick"
    c.Fill(Ring(x, y, 2.6f, 4.2f), ink);
    c.Fill(Segment(x, y, x + 1.8f, y - 1.8f, 1.2f), ink);
  };
  // A name that matches no branch draws nothing and leaves a bare face. A glyph added here must be
  // added to IsGlyph too.
  if (glyph == "log") {
    for (int i = -1; i <= 1; ++i) c.Fill(Segment(cx - 8, cy + 5.0f * i, cx + (i == 1 ? 3 : 8), cy + 5.0f * i, 2.2f), ink);
  } else if (glyph == "skip") {
    c.Fill(Triangle(cx - 9, cy - 6, cx - 9, cy + 6, cx - 1, cy), ink);
    c.Fill(Triangle(cx, cy - 6, cx, cy + 6, cx + 8, cy), ink);
  } else if (glyph == "sys") {
    std::vector<Shape> teeth{Ring(cx, cy, 2.5f, 6.0f)};
    // Eight teeth, 45 degrees apart. They start at radius 5, inside the ring's outer edge at 6, so
    // no gap shows between tooth and wheel.
    for (int i = 0; i < 8; ++i) {
      const float a = i * kPi / 4;
      teeth.push_back(Segment(cx + 5 * std::cos(a), cy + 5 * std::sin(a), cx + 8 * std::cos(a), cy + 8 * std::sin(a), 2.6f));
    }
    c.Fill(Union(std::move(teeth)), ink);
  } else if (glyph == "save" || glyph == "load") {
    arrow(cx, cy - 1, 1.0f, glyph == "save");
  } else if (glyph == "Q_save" || glyph == "Q_load") {
    // The arrow is smaller and moved right to leave the upper left for the stopwatch.
    arrow(cx + 4, cy, 0.8f, glyph == "Q_save");
    quickMark(cx - 8, cy - 4);
  } else if (glyph == "X") {
    c.Fill(Union({Segment(cx - 6, cy - 6, cx + 6, cy + 6, 3), Segment(cx - 6, cy + 6, cx + 6, cy - 6, 3)}), ink);
  } else if (IsScrollGlyph(glyph)) {
    // The backlog's scroll buttons: back (up, to older pages) or forward (down), by one
    // line, one page, or all the way to a bar.
    const bool back = glyph[0] == 'r';
    const int strength = glyph.back() - '0';
    const float dir = back ? -1.0f : 1.0f;
    // Strengths 2 and 3 share the double chevron; the bar drawn afterwards tells them apart.
    const int chevrons = strength == 1 ? 1 : 2;
    for (int i = 0; i < chevrons; ++i) {
      // A single chevron has its tip at cy + 4 when pointing down. A pair has tips at cy + 1 and
      // cy + 7, and dir mirrors these for the upward glyphs. The arms start 6 pixels behind the
      // tip.
      const float tip = cy + dir * (chevrons == 1 ? 4.0f : 1.0f + 6.0f * i);
      c.Fill(Union({Segment(cx - 7, tip - dir * 6, cx, tip, 2.4f), Segment(cx + 7, tip - dir * 6, cx, tip, 2.4f)}),
             ink);
    }
    if (strength == 3) c.Fill(Segment(cx - 8, cy + dir * 9.5f, cx + 8, cy + dir * 9.5f, 2.4f), ink);
  } else if (glyph == "spka") {
    // A loudspeaker with two waves: the line's voice.
    c.Fill(RoundRect(cx - 8, cy - 3, cx - 4, cy + 3, 0.5f), ink);
    // The cone has four corners, so it is two triangles sharing the diagonal from its upper left
    // to its lower right.
    c.Fill(Union({Triangle(cx - 5, cy - 3, cx + 1, cy - 8, cx + 1, cy + 8),
                  Triangle(cx - 5, cy - 3, cx - 5, cy + 3, cx + 1, cy + 8)}),
           ink);
    // The test gets canvas coordinates, hence the captured cx. It keeps the ring's right part,
    // which leaves an arc.
    c.Fill(Where(Ring(cx + 2, cy, 4, 5.5f), [cx](float x, float) { return x > cx + 4; }), ink);
    c.Fill(Where(Ring(cx + 2, cy, 7.5f, 9), [cx](float x, float) { return x > cx + 5; }), ink);
  }
}

// Starts from the idle colours and lets the other states replace them. The glyph keeps its pixel
// size whatever the size of the face.
void PaintButtonAt(Canvas& c, float l, float t, float r, float b, const std::string& glyph, ButtonState state,
                   const Colour& face) {
  Colour top = Lighter(face, 0.25f), bottom = face, border = Darker(face, 0.45f), ink = Argb(0xE8F4F4F8);
  float shift = 0;
  if (state == ButtonState::Hover) {
    top = Lighter(face, 0.55f), bottom = Lighter(face, 0.25f), border = Argb(0xFFFFFFFF), ink = Argb(0xFFFFFFFF);
  } else if (state == ButtonState::Pressed) {
    // The darker shade is now at the top, the reverse of the idle gradient, which makes the face
    // look pushed in; the glyph alone moves a pixel right and down.
    top = Darker(face, 0.35f), bottom = Darker(face, 0.15f), border = Darker(face, 0.6f), ink = Argb(0xFFD8DCE8);
    shift = 1;
  }
  FramedPanel(c, l, t, r, b, 6, 1.5f, VerticalGradient(t, b, top, bottom), border);
  PaintGlyph(c, glyph, (l + r) / 2 + shift, (t + b) / 2 + shift, ink);
}

// A table for two seen from the front: a round top and a pedestal.
void PaintTable(Canvas& c, float cx, float top, float width, const Colour& wood) {
  // The pedestal starts at top + 8, and the slab painted later reaches down to top + 14, so the
  // joint is hidden.
  c.Fill(Segment(cx, top + 8, cx, top + 70, 10), Darker(wood, 0.35f));
  c.Fill(RoundRect(cx - 26, top + 66, cx + 26, top + 74, 4), Darker(wood, 0.4f));
  c.Fill(RoundRect(cx - width / 2, top, cx + width / 2, top + 14, 7), wood);
  c.Fill(RoundRect(cx - width / 2 + 6, top + 2, cx + width / 2 - 6, top + 5, 2), Lighter(wood, 0.25f));
  c.Fill(Circle(cx - width / 4, top - 6, 7), Argb(0xFFF6F3EC));  // plates
  c.Fill(Circle(cx + width / 4, top - 6, 7), Argb(0xFFF6F3EC));
}

// Paints from the back wall forwards. Day and evening share the geometry and differ in colours,
// the dusk layer and the glow of the lamps.
void PaintDiningRoom(Canvas& c, bool evening) {
  const Colour wallTop = Argb(evening ? 0xFF6B4A3A : 0xFFF1E2C6), wallBottom = Argb(evening ? 0xFF4A3028 : 0xFFE2CBA4);
  const Colour skyTop = Argb(evening ? 0xFF3A3C78 : 0xFF8CC8F0), skyBottom = Argb(evening ? 0xFFE8905A : 0xFFD8F0FA);
  const Colour floorNear = Argb(evening ? 0xFF3C2618 : 0xFF9A6A44), floorFar = Argb(evening ? 0xFF5A3A26 : 0xFFB88A5E);
  const Colour wood = Argb(evening ? 0xFF7A4A2C : 0xFFA8683A);
  c.Clear(wallTop);
  c.Fill(RoundRect(0, 0, 800, 380, 0), VerticalGradient(0, 380, wallTop, wallBottom));
  c.Fill(RoundRect(0, 300, 800, 380, 0), Darker(wallBottom, 0.18f));  // wainscot
  c.Fill(RoundRect(0, 296, 800, 302, 0), Darker(wallBottom, 0.35f));
  c.Fill(RoundRect(0, 380, 800, 600, 0), VerticalGradient(380, 600, floorFar, floorNear));
  for (int i = 0; i <= 10; ++i) {  // floor boards running towards the room's back
    const float x = i * 80.0f;
    // The far end is drawn in towards x = 400 and the near end pushed out. For i = 0 the board
    // runs from 180 at the wall to -160 at the lower edge; for i = 5 it stays upright at 400.
    c.Fill(Segment(400 + (x - 400) * 0.55f, 380, x + (x - 400) * 0.4f, 600, 1.5f), Darker(floorFar, 0.25f));
  }
  for (float wx : {90.0f, 470.0f}) {  // two windows
    // The gradient runs from 68 to 242 because the 8 pixel frame takes that much from 60 and 250.
    FramedPanel(c, wx, 60, wx + 240, 250, 4, 8, VerticalGradient(68, 242, skyTop, skyBottom), Argb(0xFFF8F4EC));
    c.Fill(Segment(wx + 120, 64, wx + 120, 246, 6), Argb(0xFFF8F4EC));
    c.Fill(Segment(wx + 4, 150, wx + 236, 150, 6), Argb(0xFFF8F4EC));
  }
  PaintTable(c, 190, 420, 150, wood);
  PaintTable(c, 610, 420, 150, wood);
  if (evening) c.Fill(RoundRect(0, 0, 800, 600, 0), Argb(0x302A1040));  // dusk over the room, not the lamps
  for (float lx : {210.0f, 590.0f}) {  // hanging lamps
    c.Fill(Segment(lx, 0, lx, 34, 2), Argb(0xFF3A302A));
    if (evening) {
      // Faint discs of radius 70, 56, 42 and 28 lie over each other, so the glow grows stronger
      // towards the lamp.
      for (int ring = 0; ring < 4; ++ring) c.Fill(Circle(lx, 50, 70.0f - ring * 14), Argb(0x18FFD890));
    }
    // The shade's top at 30 overlaps the cord, which ends at 34.
    c.Fill(Triangle(lx - 22, 52, lx + 22, 52, lx, 30), Argb(evening ? 0xFFFFE0A0 : 0xFF6A8A5A));
  }
}

void PaintStreet(Canvas& c) {
  c.Clear(Argb(0xFF9CD0F4));
  c.Fill(RoundRect(0, 0, 800, 360, 0), VerticalGradient(0, 360, Argb(0xFF6CB4EC), Argb(0xFFE4F4FC)));
  struct Block {
    float left, right, top;
    uint32_t colour;
  };
  // Neighbouring houses share an edge, and the outer two run 10 pixels past the canvas, so no sky
  // shows between or beside them.
  const Block blocks[] = {{-10, 150, 120, 0xFFC8B8A8}, {150, 300, 180, 0xFFB8C8D0}, {300, 520, 90, 0xFFE0D0B8},
                          {520, 640, 150, 0xFFC0B0C8}, {640, 810, 110, 0xFFD8C8B0}};
  for (const Block& b : blocks) {
    const Colour wall = Argb(b.colour);
    c.Fill(RoundRect(b.left, b.top, b.right, 420, 0), VerticalGradient(b.top, 420, Lighter(wall, 0.1f), Darker(wall, 0.1f)));
    for (float y = b.top + 20; y < 380; y += 44) {
      // A column is painted if its whole window fits before the right edge. The first house, -10
      // to 150, gets columns at 6, 44, 82 and 120; the next, at 158, would not fit.
      for (float x = b.left + 16; x + 22 < b.right; x += 38) {
        c.Fill(RoundRect(x, y, x + 22, y + 26, 2), Argb(0xFF5A7890));
        c.Fill(RoundRect(x + 2, y + 2, x + 10, y + 12, 1), Argb(0x60FFFFFF));
      }
    }
  }
  // The restaurant's awning and door on the middle block.
  for (int i = 0; i < 8; ++i) {
    // Eight stripes of 25 pixels span 320 to 520, ending at the middle house's right edge.
    c.Fill(RoundRect(320 + i * 25.0f, 330, 345 + i * 25.0f, 362, 0), Argb(i % 2 ? 0xFFF8F0E8 : 0xFFB83A44));
  }
  c.Fill(RoundRect(385, 362, 455, 420, 3), Argb(0xFF6A4230));
  c.Fill(RoundRect(0, 420, 800, 600, 0), VerticalGradient(420, 600, Argb(0xFF8A8A90), Argb(0xFF5A5A62)));
  c.Fill(RoundRect(0, 420, 800, 440, 0), Argb(0xFFB8B4AC));  // pavement
  for (int i = 0; i < 7; ++i) c.Fill(RoundRect(i * 130.0f + 20, 520, i * 130.0f + 90, 528, 3), Argb(0xFFF0F0E8));
}

}  // namespace

// Lets a caller check a name before painting, since PaintGlyph itself reports nothing. The
// comparison is exact, including case.
bool IsGlyph(const std::string& glyph) {
  for (const char* name : {"log", "skip", "sys", "save", "load", "Q_save", "Q_load", "X", "spka"}) {
    if (glyph == name) return true;
  }
  return IsScrollGlyph(glyph);
}

void PaintButton(Canvas& canvas, const std::string& glyph, ButtonState state, const Colour& face) {
  PaintButtonAt(canvas, 0, 0, float(canvas.Width()), float(canvas.Height()), glyph, state, face);
}

void PaintWindow(Canvas& canvas, const PartRect& rect, const Colour& top, const Colour& bottom, const Colour& border,
                 const std::vector<ButtonFace>& buttons) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  // The panel stands 4 pixels in from the canvas edge, while its gradient is measured over the
  // full height.
  FramedPanel(canvas, 4, 4, w - 4, h - 4, 14, 2, VerticalGradient(0, h, top, bottom), border);
  canvas.Fill(RoundRect(18, 8, w - 18, 10, 1), Lighter(top, 0.3f).WithAlpha(0.5f));  // a glint along the top edge
  for (const ButtonFace& b : buttons) {
    // Button and window rectangles share one coordinate system, and the subtraction moves the
    // button into the canvas: with the window's left at 20, a button at 500 is painted at 480.
    PaintButtonAt(canvas, float(b.rect.left - rect.left), float(b.rect.top - rect.top), float(b.rect.right - rect.left),
                  float(b.rect.bottom - rect.top), b.glyph, ButtonState::Idle, b.face);
  }
}

void PaintPlate(Canvas& canvas, const Colour& fill, const Colour& border) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  // A radius of half the height turns the ends into half circles.
  FramedPanel(canvas, 0, 0, w, h, h / 2, 2, VerticalGradient(0, h, Lighter(fill, 0.15f), fill), border);
}

void PaintWaitIcon(Canvas& canvas, int frame, const Colour& colour) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  // Nine frames make one full turn of the sine, so frame 9 leads back to frame 1 without a jump.
  // Frame 1 is at rest, frame 3 about 2.5 pixels lower and frame 8 about 2.5 higher.
  const float bob = 2.5f * std::sin(2 * kPi * float(frame - 1) / 9);
  const float cx = w / 2, cy = h / 2 + bob;
  canvas.Fill(Circle(cx, cy, w / 2 - 1), colour.WithAlpha(0.25f));
  canvas.Fill(Triangle(cx - 5, cy - 3, cx + 5, cy - 3, cx, cy + 4), colour);
}

// An unknown name returns false before anything is painted.
bool PaintScene(Canvas& canvas, const std::string& scene) {
  if (scene == "dining-day") {
    PaintDiningRoom(canvas, false);
  } else if (scene == "dining-evening") {
    PaintDiningRoom(canvas, true);
  } else if (scene == "street") {
    PaintStreet(canvas);
  } else {
    return false;
  }
  return true;
}

}  // namespace demogen
