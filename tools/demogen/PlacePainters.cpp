/*
 * Paints the town's places, its map and the map's pins, chosen by a painter name and its argument
 * words. PaintPlacePart is the way in: it checks the arguments, calls one painter and reports
 * separately whether it knew the name and whether the call succeeded. The places and the map use
 * fixed 800 x 600 coordinates and are built from the background forwards, so moving a fill changes
 * what covers what. Pins are measured from the canvas instead.
 */
#include "tools/demogen/PlacePainters.h"

#include <algorithm>
#include <cstdlib>

namespace demogen {
namespace {

Colour Argb(uint32_t argb) { return Colour::FromArgb(argb); }

// Returns false so that a caller can report and leave in one statement; a null error drops the
// reason.
bool Fail(const std::string& why, std::string* error) {
  if (error) *error = why;
  return false;
}

// Expects eight characters, alpha first, as in FF3A8A5A, and the number must end where the word
// ends. The output is written before that last check, so use it after a true result.
bool ParseArgb(const std::string& word, uint32_t& out) {
  if (word.size() != 8) return false;
  char* end = nullptr;
  out = static_cast<uint32_t>(std::strtoul(word.c_str(), &end, 16));
  return *end == 0;
}

// The clear gives the area below the gradient the same colour the gradient ends in, so no edge
// shows at the bottom.
void Sky(Canvas& c, float bottom, uint32_t top, uint32_t low) {
  c.Clear(Argb(low));
  c.Fill(RoundRect(0, 0, 800, bottom, 0), VerticalGradient(0, bottom, Argb(top), Argb(low)));
}

// Every measure but the trunk's corner radius follows from size, and ground is the y of the foot.
// With size 150 and ground 380 the trunk is 24 wide and starts at 245, hidden by the crown, which
// is centred at 230 with radius 67.5.
void Tree(Canvas& c, float x, float ground, float size, const Colour& leaves) {
  c.Fill(RoundRect(x - size * 0.08f, ground - size * 0.9f, x + size * 0.08f, ground, 3), Argb(0xFF6A4A30));
  c.Fill(Circle(x, ground - size, size * 0.45f), leaves);
  c.Fill(Circle(x - size * 0.3f, ground - size * 0.8f, size * 0.32f), Darker(leaves, 0.12f));
  c.Fill(Circle(x + size * 0.3f, ground - size * 0.82f, size * 0.3f), Lighter(leaves, 0.1f));
}

void PaintMarket(Canvas& c) {
  Sky(c, 330, 0xFF78C0F0, 0xFFF4F0DC);
  c.Fill(RoundRect(0, 330, 800, 600, 0), VerticalGradient(330, 600, Argb(0xFFC8B090), Argb(0xFF9A8060)));
  const uint32_t stripes[3] = {0xFFD84A3A, 0xFF3A8A5A, 0xFFE0A030};
  const uint32_t fruit[3] = {0xFFE04030, 0xFFF0C030, 0xFF70B040};
  for (int s = 0; s < 3; ++s) {
    // Stalls are 220 wide with gaps of 40, so they start at 30, 290 and 550.
    const float l = 30 + s * 260.0f, r = l + 220;
    c.Fill(RoundRect(l + 10, 250, l + 18, 470, 2), Argb(0xFF5A4030));
    c.Fill(RoundRect(r - 18, 250, r - 10, 470, 2), Argb(0xFF5A4030));
    for (int i = 0; i < 8; ++i) {
      // Eight stripes of 27.5 make exactly the stall's 220 pixels; the even ones carry the stall's
      // own colour.
      c.Fill(RoundRect(l + i * 27.5f, 200, l + (i + 1) * 27.5f, 260, 0), Argb(i % 2 ? 0xFFF8F4EC : stripes[s]));
    }
    c.Fill(RoundRect(l, 400, r, 470, 4), Argb(0xFFA87848));  // crates
    // Adding s starts each stall with a different fruit. The step of 24 equals a fruit's diameter,
    // so neighbours touch.
    for (int i = 0; i < 9; ++i) c.Fill(Circle(l + 16 + i * 24.0f, 392, 12), Argb(fruit[(s + i) % 3]));
  }
}

void PaintPark(Canvas& c) {
  Sky(c, 360, 0xFF68B4EC, 0xFFE8F6FC);
  // The lawn begins 20 pixels above the end of the sky and covers the seam.
  c.Fill(RoundRect(0, 340, 800, 600, 0), VerticalGradient(340, 600, Argb(0xFF8CCB6C), Argb(0xFF4E9A44)));
  for (float x : {60.0f, 200.0f, 640.0f, 760.0f}) Tree(c, x, 380, 150, Argb(0xFF3E8A3A));
  // The fountain: its basin, the column and the water.
  c.Fill(Ellipse(400, 470, 190, 46), Argb(0xFFB8B4AC));
  // The water is smaller and sits 8 pixels higher than the basin, leaving a rim of 4 pixels at the
  // back and 20 at the front, as if seen from above.
  c.Fill(Ellipse(400, 462, 170, 34), Argb(0xFF6AB4E0));
  c.Fill(RoundRect(385, 340, 415, 462, 6), Argb(0xFFC8C4BC));
  for (float dx : {-70.0f, -35.0f, 35.0f, 70.0f}) {
    c.Fill(Segment(400, 330, 400 + dx, 440, 5), Argb(0xB0E0F4FF));
  }
  // Comes after the jets to cover the point where they meet.
  c.Fill(Circle(400, 326, 18), Argb(0xC0E8F8FF));
}

void PaintStation(Canvas& c) {
  Sky(c, 300, 0xFF80BCE8, 0xFFF0EEE0);
  c.Fill(RoundRect(120, 130, 680, 430, 0), VerticalGradient(130, 430, Argb(0xFFD8C0A0), Argb(0xFFB89A78)));
  // The roof is 20 pixels wider than the walls on each side and starts below their top, so it
  // overhangs without a gap.
  c.Fill(Triangle(100, 140, 700, 140, 400, 50), Argb(0xFF8A4A3A));
  c.Fill(Circle(400, 110, 30), Argb(0xFFF8F4EC));  // the clock
  c.Fill(Ring(400, 110, 26, 30), Argb(0xFF4A3A30));
  c.Fill(Segment(400, 110, 400, 90, 3), Argb(0xFF2A2A2A));
  c.Fill(Segment(400, 110, 416, 116, 3), Argb(0xFF2A2A2A));
  for (int i = 0; i < 5; ++i) {  // arched doors
    const float x = 170 + i * 98.0f;
    // A radius of 30 on a door 64 wide makes the top almost a half circle.
    c.Fill(RoundRect(x, 260, x + 64, 430, 30), Argb(0xFF4A5A70));
    c.Fill(RoundRect(x + 6, 268, x + 58, 300, 24), Argb(0x50FFFFFF));
  }
  c.Fill(RoundRect(0, 430, 800, 600, 0), VerticalGradient(430, 600, Argb(0xFFA8A49C), Argb(0xFF6A6660)));
  for (int i = 0; i < 9; ++i) c.Fill(RoundRect(i * 96.0f, 500, i * 96.0f + 60, 506, 2), Argb(0xFFE8E0C0));
}

void PaintKitchen(Canvas& c) {
  c.Clear(Argb(0xFFF0ECE4));
  for (int y = 0; y < 12; ++y) {  // tiles
    for (int x = 0; x < 20; ++x) {
      // 20 by 12 tiles of 40 x 30 cover the wall down to 360. Each is drawn a pixel smaller on
      // every side, so the cleared colour shows as joints 2 pixels wide.
      c.Fill(RoundRect(x * 40.0f + 1, y * 30.0f + 1, x * 40.0f + 39, y * 30.0f + 29, 2),
             Argb((x + y) % 2 ? 0xFFE6F0F2 : 0xFFD8E6EA));
    }
  }
  c.Fill(RoundRect(0, 360, 800, 600, 0), VerticalGradient(360, 600, Argb(0xFF9A9EA4), Argb(0xFF5E6268)));
  c.Fill(RoundRect(0, 350, 800, 372, 0), Argb(0xFFC8CCD2));  // the counter's edge
  // Pot and pan come after the counter's edge and reach 2 pixels below its top at 350, so they
  // stand on it.
  c.Fill(RoundRect(80, 300, 260, 352, 8), Argb(0xFF3A3A40));  // a pot
  c.Fill(RoundRect(70, 294, 270, 306, 5), Argb(0xFF54545C));
  c.Fill(RoundRect(520, 320, 720, 352, 6), Argb(0xFF2C2C30));  // the pan
  c.Fill(Segment(720, 336, 790, 326, 10), Argb(0xFF2C2C30));
  c.Fill(Ellipse(620, 322, 80, 12), Argb(0xFFF4D060));  // an omelette in it
  for (float x : {150.0f, 190.0f}) c.Fill(Segment(x, 280, x + 10, 200, 6), Argb(0x60FFFFFF));  // steam
}

void PaintRooftop(Canvas& c) {
  Sky(c, 600, 0xFF101838, 0xFF3A4A78);
  const float stars[][2] = {{60, 40},  {140, 120}, {230, 60},  {330, 150}, {420, 30}, {500, 110},
                            {590, 50}, {680, 140}, {750, 70},  {280, 220}, {620, 230}, {90, 200}};
  for (const auto& s : stars) c.Fill(Circle(s[0], s[1], 2.5f), Argb(0xFFFFF8D8));
  c.Fill(Circle(660, 110, 36), Argb(0xFFF8F0C8));  // the moon
  // This disc cuts the moon to a crescent. Its colour is close to the sky's gradient at that
  // height; change the sky and this has to follow, or the disc shows.
  c.Fill(Circle(676, 100, 32), Argb(0xFF182040));
  // Each row holds the left, right and top of a house; the bottom is 480, where the near roof
  // starts.
  const float roofs[][3] = {{0, 120, 380}, {120, 220, 330}, {220, 360, 400}, {360, 470, 350}, {470, 640, 390}, {640, 800, 340}};
  for (const auto& r : roofs) {
    c.Fill(RoundRect(r[0], r[2], r[1], 480, 0), Argb(0xFF1A1E30));
    for (float y = r[2] + 14; y < 470; y += 26) {
      // Windows are 10 wide and 24 apart, and one that would reach the right edge is left out: the
      // first house gets them at 10, 34, 58, 82 and 106.
      for (float x = r[0] + 10; x + 10 < r[1]; x += 24) c.Fill(RoundRect(x, y, x + 10, y + 12, 1), Argb(0xFFE8C870));
    }
  }
  c.Fill(RoundRect(0, 480, 800, 600, 0), Argb(0xFF4A4A54));  // the roof the two stand on
  for (int i = 0; i < 17; ++i) c.Fill(RoundRect(i * 50.0f, 440, i * 50.0f + 6, 500, 2), Argb(0xFF8A8A94));
  // The rail is painted after the posts to cover their tops.
  c.Fill(RoundRect(0, 436, 800, 446, 3), Argb(0xFF9A9AA4));
}

void PaintSunset(Canvas& c) {
  Sky(c, 420, 0xFF6A3A78, 0xFFF8A860);
  // Keeps the half of the disc above the horizon at 420.
  c.Fill(Where(Circle(400, 420, 90), [](float, float y) { return y < 420; }), Argb(0xFFFFD890));
  c.Fill(RoundRect(0, 420, 800, 600, 0), VerticalGradient(420, 600, Argb(0xFFE08A58), Argb(0xFF4A2A40)));
  for (int i = 0; i < 6; ++i) {  // the sun on the river
    // The glints narrow from 140 to 50 pixels as they come nearer, 22 pixels apart.
    const float w = 140.0f - i * 18;
    c.Fill(RoundRect(400 - w / 2, 436 + i * 22.0f, 400 + w / 2, 442 + i * 22.0f, 3), Argb(0x90FFE0A0));
  }
  c.Fill(Trapezoid(360, 420, -10, 160, -10, 220), Argb(0xFF2A1A2A));  // the far bank
  c.Fill(Trapezoid(370, 420, 600, 810, 560, 810), Argb(0xFF2A1A2A));
}

void PaintTownMap(Canvas& c) {
  c.Clear(Argb(0xFFF2EAD4));
  // Blocks of houses between the roads, a river and a green park.
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Blocks take 72 pixels of each 100 pixel cell. With roads reaching 6 pixels into the cell,
      // 8 pixels of bare ground stay between road and block. The remainder is 0 when x + y is a
      // multiple of 4, so the darker blocks lie along diagonals.
      c.Fill(RoundRect(x * 100.0f + 14, y * 100.0f + 14, x * 100.0f + 86, y * 100.0f + 86, 6),
             Argb((x * 7 + y * 3) % 4 ? 0xFFE2D4B4 : 0xFFD8C8A4));
    }
  }
  c.Fill(RoundRect(0, 0, 800, 600, 0), Argb(0x00000000));
  // Roads are centred on the cell borders, so those on the canvas edge show half their width.
  for (int i = 0; i <= 8; ++i) c.Fill(RoundRect(i * 100.0f - 6, 0, i * 100.0f + 6, 600, 0), Argb(0xFFFBF8F0));
  for (int i = 0; i <= 6; ++i) c.Fill(RoundRect(0, i * 100.0f - 6, 800, i * 100.0f + 6, 0), Argb(0xFFFBF8F0));
  // Painted after the roads, so the river runs over them, and both ends lie outside the canvas.
  c.Fill(Segment(-20, 470, 820, 380, 34), Argb(0xFF8CC4E8));
  // Covers four blocks and the roads between them, stopping 2 pixels short of the surrounding
  // roads.
  c.Fill(RoundRect(108, 108, 292, 292, 10), Argb(0xFF9CCF7C));
  for (float x : {140.0f, 200.0f, 260.0f}) c.Fill(Circle(x, 170, 18), Argb(0xFF5EA050));
  c.Fill(RoundRect(540, 30, 780, 60, 4), Argb(0xFF8A7A6A));  // the railway
  for (int i = 0; i < 12; ++i) c.Fill(RoundRect(544 + i * 20.0f, 36, 552 + i * 20.0f, 54, 1), Argb(0xFFF2EAD4));
  // A faint tint, last so that it lies over the whole map.
  c.Fill(RoundRect(0, 0, 800, 600, 0), VerticalGradient(0, 600, Argb(0x10FFFFFF), Argb(0x20604020)));
}

bool PaintPin(Canvas& c, const std::string& state, const Colour& colour) {
  const float w = float(c.Width()), h = float(c.Height());
  // The head must fit the width and the upper three quarters of the height, less a 2 pixel margin.
  // A 40 x 48 canvas gives min(40, 36) / 2 - 2 = 16, with the centre at (20, 18) and the point at
  // 47.
  const float r = std::min(w, h * 0.75f) / 2 - 2;
  const float cx = w / 2, cy = r + 2;
  const Shape head = Circle(cx, cy, r);
  // The upper corners lie at about 0.85 of the radius, inside the head, so the two shapes join
  // without a gap.
  const Shape tip = Triangle(cx - r * 0.6f, cy + r * 0.6f, cx + r * 0.6f, cy + r * 0.6f, cx, h - 1);
  // Built from the same head and tip as the visible states, so the shape agrees with what is seen;
  // the colour argument plays no part.
  if (state == "hit") {
    c.Fill(Union({head, tip}), Argb(0xFF000000));
    return true;
  }
  Colour face = colour, ring = Darker(colour, 0.45f);
  if (state == "hover") {
    face = Lighter(colour, 0.35f);
    ring = Argb(0xFFFFFFFF);
  } else if (state == "pressed") {
    face = Darker(colour, 0.3f);
  } else if (state != "idle") {
    // Leaves before the first fill, so an unknown state paints nothing.
    return false;
  }
  c.Fill(Union({head, tip}), ring);
  // Leaves 4 pixels of the ring colour around the face; the tip stays in that colour.
  c.Fill(Circle(cx, cy, r - 4), face);
  c.Fill(Circle(cx, cy, r * 0.35f), Argb(0xFFF8F4EC));
  return true;
}

}  // namespace

// known must not be null, as it is written on every path; error may be. Read known first: true
// together with known false means that the name belongs to no painter here, which is not an error.
bool PaintPlacePart(const std::string& painter, const std::vector<std::string>& args, Canvas& canvas, bool* known,
                    std::string* error) {
  *known = true;
  if (painter == "locale") {
    // A missing name becomes an empty one and fails as unknown. Further words are ignored.
    const std::string name = args.empty() ? "" : args[0];
    if (name == "market") PaintMarket(canvas);
    else if (name == "park") PaintPark(canvas);
    else if (name == "station") PaintStation(canvas);
    else if (name == "kitchen") PaintKitchen(canvas);
    else if (name == "rooftop") PaintRooftop(canvas);
    else if (name == "sunset") PaintSunset(canvas);
    else return Fail("unknown locale '" + name + "'", error);
    return true;
  }
  if (painter == "townmap") {
    PaintTownMap(canvas);
    return true;
  }
  if (painter == "pin") {
    uint32_t argb = 0;
    // The count is tested first, since args[1] exists only when there are two words.
    if (args.size() != 2 || !ParseArgb(args[1], argb)) return Fail("pin takes a state and a colour", error);
    if (!PaintPin(canvas, args[0], Colour::FromArgb(argb))) return Fail("a pin is idle, hover, pressed or hit", error);
    return true;
  }
  *known = false;
  return true;
}

}  // namespace demogen
