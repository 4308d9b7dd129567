// The save and load screens' pictures: the base with its unselected tabs and the frames
// of its rows, the headings, the selected tabs, the NEW mark and the two pictures that
// stand for the automatic and quick saves. Words are drawn with a small stroke alphabet.
#include <map>

#include "tools/demogen/Painters.h"

namespace demogen {
namespace {

// Strokes of each character on a 4 x 6 grid (y down), as polylines.
using Polyline = std::vector<std::pair<float, float>>;
// Built on the first call and shared afterwards. Only the characters listed can be drawn, and
// there are no lower case letters. A polyline may leave the grid a little, as the tail of Q does.
const std::map<char, std::vector<Polyline>>& Strokes() {
  static const std::map<char, std::vector<Polyline>> strokes = {
      {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{1, 4}, {3, 4}}}},
      {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
      {'D', {{{0, 0}, {0, 6}, {2.5f, 6}, {4, 4.5f}, {4, 1.5f}, {2.5f, 0}, {0, 0}}}},
      {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
      {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
      {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5f}}, {{1.3f, 2.7f}, {4, 6}}}},
      {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
      {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
      {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
      {'Q', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, {{2.5f, 4.5f}, {4.2f, 6.3f}}}},
      {'S', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
      {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
      {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
      {'W', {{{0, 0}, {1, 6}, {2, 2}, {3, 6}, {4, 0}}}},
      {'-', {{{0.5f, 3}, {3.5f, 3}}}},
      {'0', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
      {'1', {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
      {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
      {'3', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1.5f, 3}}, {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
      {'5', {{{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}}},
      {'6', {{{3.5f, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
      {'7', {{{0, 0}, {4, 0}, {1.5f, 6}}}},
      {'8', {{{1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6},
              {4, 5}, {4, 4}, {3, 3}}}},
      {'9', {{{4, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {0.5f, 6}}}},
  };
  return strokes;
}

// A character is 4 units wide, which leaves a gap of 1.5.
constexpr float kAdvance = 5.5f;  // grid units from one character to the next

// Takes off the gap after the last character: NEW at height 12 is (3 * 5.5 - 1.5) * 12 / 6 = 30
// pixels wide. Empty text gives a small negative width, which does no harm because PaintWord then
// draws nothing.
float TextWidth(const std::string& text, float height) { return (text.size() * kAdvance - 1.5f) * height / 6; }

// The text with its top-left at (x, y), `height` pixels tall.
void PaintWord(Canvas& c, const std::string& text, float x, float y, float height, const Colour& ink) {
  // The pen is a ninth of the height but at least 1.5 pixels, which takes effect below a height of
  // 13.5. Strokes are centred on the grid lines, so they reach half a pen beyond the stated box.
  const float unit = height / 6, pen = std::max(1.5f, height / 9);
  std::vector<Shape> parts;
  for (size_t i = 0; i < text.size(); ++i) {
    auto glyph = Strokes().find(text[i]);
    // A character without strokes leaves a blank of normal width, because the position comes from
    // the index. That keeps TextWidth right for it.
    if (glyph == Strokes().end()) continue;
    const float left = x + i * kAdvance * unit;
    for (const Polyline& line : glyph->second) {
      // Joins each point to the one before it, so n points give n - 1 segments.
      for (size_t k = 1; k < line.size(); ++k) {
        parts.push_back(Segment(left + line[k - 1].first * unit, y + line[k - 1].second * unit, left + line[k].first * unit,
                                y + line[k].second * unit, pen));
      }
    }
  }
  // The whole word is one shape, so a translucent ink, such as the heading's shadow, doesn't
  // darken where strokes cross.
  if (!parts.empty()) c.Fill(Union(std::move(parts)), ink);
}

void PaintWordCentred(Canvas& c, const std::string& text, float cx, float cy, float height, const Colour& ink) {
  PaintWord(c, text, cx - TextWidth(text, height) / 2, cy - height / 2, height, ink);
}

// Shared by the unselected tabs of the base and the selected tab's own picture, so both have the
// same shape and number position and differ in colours.
void PaintTabFace(Canvas& c, const PartRect& r, int number, const Colour& face, const Colour& ink) {
  const float l = float(r.left), t = float(r.top), rt = float(r.right), b = float(r.bottom);
  // Running 8 pixels past the bottom, as much as the corner radius, moves the rounded lower
  // corners below the tab and leaves its sides straight.
  c.Fill(RoundRect(l, t, rt, b + 8, 8), Darker(face, 0.45f));
  // Reaches as low as the dark shape beneath it, so the tab has no border at its foot.
  c.Fill(RoundRect(l + 1.5f, t + 1.5f, rt - 1.5f, b + 8, 6.5f), VerticalGradient(t, b, Lighter(face, 0.2f), face));
  PaintWordCentred(c, std::to_string(number), (l + rt) / 2, (t + b) / 2 + 1, 14, ink);
}

}  // namespace

// The rectangles are used as canvas coordinates without any offset, so the base has to start at
// the screen's origin.
void PaintSaveBase(Canvas& c, const Colour& panel, const Colour& row, const Colour& tab,
                   const std::vector<PartRect>& tabs, const std::vector<PartRect>& rows,
                   const std::vector<PartRect>& thumbnails) {
  const float w = float(c.Width()), h = float(c.Height());
  c.Fill(RoundRect(0, 0, w, h, 0), VerticalGradient(0, h, Lighter(panel, 0.12f), Darker(panel, 0.2f)));
  // The strip painted after the tabs covers the upper 2 pixels of this line, so 66 to 68 stays
  // visible.
  c.Fill(RoundRect(0, 64, w, 68, 0), Darker(panel, 0.45f));  // under the tabs
  // Numbers follow the order of the vector, starting at 1.
  for (size_t i = 0; i < tabs.size(); ++i) PaintTabFace(c, tabs[i], int(i) + 1, tab, Colour::FromArgb(0xFFE8ECF4));
  // Must come after the tabs: it covers whatever they paint between 58 and 66.
  c.Fill(RoundRect(0, 58, w, 66, 0), Lighter(panel, 0.05f));  // the tabs' feet
  const Colour border = Darker(row, 0.5f);
  for (const PartRect& r : rows) {
    c.Fill(RoundRect(float(r.left), float(r.top), float(r.right), float(r.bottom), 8), border);
    // Inset and radius both shrink by 2, which leaves an even border.
    c.Fill(RoundRect(r.left + 2.0f, r.top + 2.0f, r.right - 2.0f, r.bottom - 2.0f, 6),
           VerticalGradient(float(r.top), float(r.bottom), Lighter(row, 0.4f), row));
  }
  for (const PartRect& r : thumbnails) {  // the wells the thumbnails stand in
    // The frame lies 3 pixels outside the rectangle, so the thumbnail's full area stays free.
    // Wells come after the rows because they lie on top of them.
    c.Fill(RoundRect(r.left - 3.0f, r.top - 3.0f, r.right + 3.0f, r.bottom + 3.0f, 3), border);
    c.Fill(RoundRect(float(r.left), float(r.top), float(r.right), float(r.bottom), 0), Darker(row, 0.65f));
  }
}

void PaintHeading(Canvas& c, const std::string& word, const Colour& colour) {
  const float w = float(c.Width()), h = float(c.Height());
  // The shadow goes first, 2 pixels right of and below the word, so that the word covers it.
  PaintWord(c, word, 12, h / 2 - 16 + 2, 32, Colour::FromArgb(0x80000000));  // a shadow
  PaintWord(c, word, 10, h / 2 - 16, 32, colour);
  c.Fill(RoundRect(10, h - 6, w - 10, h - 3, 1.5f), colour.WithAlpha(0.6f));
}

void PaintSelectedTab(Canvas& c, int number, const Colour& face) {
  // The rectangle is the whole canvas, so the part of the face below its bottom falls outside the
  // picture.
  PaintTabFace(c, PartRect{0, 0, c.Width(), c.Height()}, number, face, Colour::FromArgb(0xFF302818));
}

void PaintNewMark(Canvas& c, const Colour& colour) {
  const float w = float(c.Width()), h = float(c.Height());
  c.Fill(RoundRect(0, 0, w, h, h / 2), Darker(colour, 0.4f));
  c.Fill(RoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, h / 2 - 1.5f), colour);
  // Leaves 4 pixels above and below the word: a mark 20 high gets letters 12 high.
  PaintWordCentred(c, "NEW", w / 2, h / 2, h - 8, Colour::FromArgb(0xFFFFFFFF));
}

void PaintSlotPicture(Canvas& c, const std::string& word, const Colour& colour) {
  const float w = float(c.Width()), h = float(c.Height());
  c.Fill(RoundRect(0, 0, w, h, 0), VerticalGradient(0, h, Lighter(colour, 0.3f), Darker(colour, 0.3f)));
  // The clock sits 6 pixels above the middle to make room for the word, which takes h - 16 to h -
  // 6. With h = 60 the clock ends at 39 and the word starts at 44.
  c.Fill(Ring(w / 2, h / 2 - 6, 12, 15), Colour::FromArgb(0xC0FFFFFF));
  c.Fill(Segment(w / 2, h / 2 - 6, w / 2 + 6, h / 2 - 12, 2.5f), Colour::FromArgb(0xC0FFFFFF));
  PaintWordCentred(c, word, w / 2, h - 11, 10, Colour::FromArgb(0xFFFFFFFF));
}

}  // namespace demogen
