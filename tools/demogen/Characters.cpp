/*
 * Paints a figure from back to front, later fills covering earlier ones: rear hair, arms, body and
 * clothes, then head, bangs and face. The coordinates are fixed pixels around the axis x = 150 and
 * don't scale with the canvas; what falls outside is clipped. Names are turned into colours and
 * flags before the first fill, so an unknown name returns false with the canvas unchanged.
 */
#include <cmath>

#include "tools/demogen/Painters.h"

namespace demogen {
namespace {

Colour Argb(uint32_t argb) { return Colour::FromArgb(argb); }

struct Outfit {
  Colour hair, top, skirt, ribbon;
  bool ribbonShown = true;
  bool apron = false;
};

// The hair is set before the costume is checked, so out may be half filled when this returns
// false.
bool MakeOutfit(const std::string& who, const std::string& costume, Outfit& out) {
  if (who != "mina" && who != "saki") return false;
  const bool mina = who == "mina";
  out.hair = Argb(mina ? 0xFF8A5232 : 0xFF2A2430);
  if (costume == "uniform") {
    out.top = Argb(0xFFF4F4F8), out.skirt = Argb(0xFF2A3560), out.ribbon = Argb(mina ? 0xFFC03040 : 0xFF3050C0);
  } else if (costume == "casual") {
    // The ribbon colour stays at its default here, since ribbonShown keeps it from being drawn.
    out.top = Argb(0xFFE8D2A8), out.skirt = Argb(0xFF8A5A3C), out.ribbonShown = false;
  } else if (costume == "apron") {
    out.top = Argb(0xFFF4F4F8), out.skirt = Argb(0xFF2A3560), out.ribbon = Argb(0xFF3050C0), out.apron = true;
  } else {
    return false;
  }
  return true;
}

// The face: open eyes with a glint and a straight mouth, or closed smiling eyes, blushing
// cheeks and an open smile.
void PaintFace(Canvas& c, bool smile) {
  const Colour skin = Argb(0xFFFCE3D0), eye = Argb(0xFF3A2418), white = Argb(0xFFFFFFFF), mouth = Argb(0xFFB04848);
  if (!smile) {
    c.Fill(Union({Ellipse(128, 124, 7, 10), Ellipse(172, 124, 7, 10)}), eye);
    c.Fill(Union({Ellipse(126, 120, 2.5f, 3), Ellipse(170, 120, 2.5f, 3)}), white);
    c.Fill(RoundRect(143, 158, 157, 161, 0), mouth);
    return;
  }
  const auto above = [](float limit) { return [limit](float, float y) { return y < limit; }; };
  // Keeping the rows above y = 129 of rings centred at y = 130 leaves two upward arches.
  c.Fill(Where(Union({Ring(128, 130, 6, 9), Ring(172, 130, 6, 9)}), above(129)), eye);
  c.Fill(Union({Ellipse(116, 146, 10, 5), Ellipse(184, 146, 10, 5)}), Mix(skin, Argb(0xFFF4A8A8), 0.5f));
  // The opposite cut: the part of the ring below y = 152 is a curve that sags to y = 160.5.
  c.Fill(Where(Ring(150, 148, 9, 12.5f), [](float, float y) { return y > 152; }), mouth);
}

}  // namespace

bool PaintCharacter(Canvas& c, const std::string& who, const std::string& costume, const std::string& face) {
  Outfit o;
  if (!MakeOutfit(who, costume, o) || (face != "normal" && face != "smile")) return false;
  const Colour skin = Argb(0xFFFCE3D0);
  // Hair behind the head: long and straight (Mina), or short with a side tail (Saki).
  if (who == "mina") {
    c.Fill(Union({Ellipse(150, 125, 78, 92), Trapezoid(125, 300, 74, 226, 84, 216)}), o.hair);
  } else {
    c.Fill(Union({Ellipse(150, 118, 70, 78), Ellipse(226, 150, 26, 80)}), o.hair);
  }
  // Arms and hands, neck, body and skirt.
  c.Fill(Union({Ellipse(78, 300, 20, 80), Ellipse(222, 300, 20, 80)}), o.top);
  c.Fill(Union({Ellipse(76, 386, 14, 14), Ellipse(224, 386, 14, 14)}), skin);
  c.Fill(RoundRect(136, 178, 164, 232, 0), skin);
  c.Fill(Union({Trapezoid(222, 380, 82, 218, 100, 200), Ellipse(150, 236, 70, 24)}), o.top);
  c.Fill(Trapezoid(370, 500, 96, 204, 62, 238), o.skirt);
  if (o.apron) {
    // This trapezoid is 4 pixels larger on all sides than the white one, which must come second to
    // leave a pink rim.
    c.Fill(Trapezoid(262, 470, 112, 188, 92, 208), Argb(0xFFF08CA8));  // the frill
    c.Fill(Trapezoid(266, 466, 116, 184, 96, 204), Argb(0xFFFFFFFF));
  }
  if (o.ribbonShown) c.Fill(Trapezoid(226, 252, 136, 164, 128, 172), o.ribbon);
  // Drawn after the rear hair and the neck, so that the head covers both where they overlap.
  c.Fill(Ellipse(150, 122, 56, 64), skin);
  // Bangs with a wavy lower edge.
  c.Fill(Where(Ellipse(150, 86, 62, 40), [](float x, float y) { return y < 104 + 6 * std::sin(x / 9.0f); }), o.hair);
  // The bangs reach down to y = 110 at most and the open eyes start at 114, so the two don't
  // collide.
  PaintFace(c, face == "smile");
  return true;
}

}  // namespace demogen
