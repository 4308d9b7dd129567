// Painters of the screens' parts: the choice frames, bars and buttons, the corner date's
// page, labels and digits, and the eye-catch's banner and numerals.
#include <algorithm>
#include <cstdlib>

#include "tools/demogen/DrawingArgs.h"
#include "tools/demogen/TextPaint.h"

namespace demogen {
namespace {

// The choice screen's buttons, one below the other, relative to the screen.
constexpr int kButtonLeft = 10, kButtonRight = 197, kButtonTop = 42, kButtonPitch = 33, kButtonHeight = 32;

void Panel(Canvas& c, float l, float t, float r, float b, float radius, const Colour& top, const Colour& bottom,
           const Colour& border) {
  if (b - t < 2 * radius) radius = std::max(0.0f, (b - t) / 2);
  c.Fill(RoundRect(l, t, r, b, radius), border);
  c.Fill(RoundRect(l + 2, t + 2, r - 2, b - 2, std::max(0.0f, radius - 2)), VerticalGradient(t, b, top, bottom));
}

void ListButton(Canvas& c, float l, float t, float r, float b, const std::string& state, const Colour& face) {
  Colour top = Lighter(face, 0.2f), bottom = face, border = Darker(face, 0.4f);
  if (state == "hover") {
    top = Lighter(face, 0.55f), bottom = Lighter(face, 0.3f), border = Colour::FromArgb(0xFFFFFFFF);
  } else if (state == "pressed") {
    top = Darker(face, 0.35f), bottom = Darker(face, 0.1f), border = Darker(face, 0.6f);
  }
  Panel(c, l, t, r, b, 8, top, bottom, border);
}

// Colours from the first `count` arguments after `first`.
bool Colours(const DrawnPart& part, size_t first, size_t count, Colour* out, std::string* error) {
  for (size_t i = 0; i < count; ++i) {
    if (!ColourArg(part, first + i, out[i], error)) return false;
  }
  return true;
}

bool Number(const DrawnPart& part, size_t index, int low, int high, int& out, std::string* error) {
  out = index < part.args.size() ? std::atoi(part.args[index].c_str()) : 0;
  if (out >= low && out <= high) return true;
  return PartError(part, part.painter + ": a number " + std::to_string(low) + ".." + std::to_string(high), error);
}

bool AtLeastArgs(const DrawnPart& part, size_t count, std::string* error) {
  if (part.args.size() >= count) return true;
  return PartError(part, part.painter + " takes at least " + std::to_string(count) + " arguments", error);
}

}  // namespace

// Painters and their arguments (colours AARRGGBB):
//   opening <step 1..6> <top> <bottom> <border>  a framed panel opening: step sixths of its height
//   listbutton idle|hover|pressed <face>         a button of the choice screen
//   listpanel <count> <top> <bottom> <border> <face>   the choice screen's frame with the idle
//                                                faces of its first count buttons
//   strip <colour> <height> <cell>...            one text per equal cell, left to right
//   page <frame 1..16> <paper> <edge>            the corner date's page turning in
//   banner <top> <bottom> <border>               a tall banner (the eye-catch's wallpaper)
bool PaintScreenPart(const DrawnPart& part, Canvas& out, bool& known, std::string* error) {
  known = true;
  const float w = float(out.Width()), h = float(out.Height());
  const std::string& p = part.painter;
  Colour c[4];
  int n = 0;
  if (p == "opening") {
    if (!NeedArgs(part, 4, error) || !Number(part, 0, 1, 6, n, error) || !Colours(part, 1, 3, c, error)) return false;
    const float half = h * n / 12.0f;
    Panel(out, w * (6 - n) / 48.0f, h / 2 - half, w - w * (6 - n) / 48.0f, h / 2 + half, 12, c[0], c[1], c[2]);
  } else if (p == "listbutton") {
    if (!NeedArgs(part, 2, error) || !Colours(part, 1, 1, c, error)) return false;
    if (part.args[0] != "idle" && part.args[0] != "hover" && part.args[0] != "pressed") {
      return PartError(part, "a button is idle, hover or pressed", error);
    }
    ListButton(out, 0, 0, w, h, part.args[0], c[0]);
  } else if (p == "listpanel") {
    if (!NeedArgs(part, 5, error) || !Number(part, 0, 1, 10, n, error) || !Colours(part, 1, 4, c, error)) return false;
    Panel(out, 0, 0, w, h, 12, c[0], c[1], c[2]);
    for (int k = 0; k < n; ++k) {
      const float top = float(kButtonTop + kButtonPitch * k - part.rect.top);
      ListButton(out, float(kButtonLeft - part.rect.left), top, float(kButtonRight - part.rect.left),
                 top + kButtonHeight, "idle", c[3]);
    }
  } else if (p == "strip") {
    if (!AtLeastArgs(part, 3, error) || !Colours(part, 0, 1, c, error) || !Number(part, 1, 6, 200, n, error)) {
      return false;
    }
    const int cells = static_cast<int>(part.args.size()) - 2;
    TextStyle style;
    style.height = n;
    style.bold = true;
    style.colour = c[0];
    for (int i = 0; i < cells; ++i) {
      DrawTextCentred(out, out.Width() * i / cells, 0, out.Width() * (i + 1) / cells, out.Height(),
                      part.args[static_cast<size_t>(2 + i)], style);
    }
  } else if (p == "page") {
    if (!NeedArgs(part, 3, error) || !Number(part, 0, 1, 16, n, error) || !Colours(part, 1, 2, c, error)) return false;
    // The page swings in about its right edge: narrow and shaded first, then flat and full.
    const float width = w * n / 16.0f;
    const Colour paper = Mix(Darker(c[0], 0.35f), c[0], n / 16.0f);
    Panel(out, w - width, 0, w, h, 10, Lighter(paper, 0.1f), paper, c[1]);
  } else if (p == "banner") {
    if (!NeedArgs(part, 3, error) || !Colours(part, 0, 3, c, error)) return false;
    Panel(out, 0, 0, w, h, 6, c[0], c[1], c[2]);
  } else {
    known = false;
    return false;
  }
  return true;
}

}  // namespace demogen
