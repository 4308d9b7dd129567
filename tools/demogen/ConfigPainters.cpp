/*
 * Draws a check mark for a painter name and its argument words. The name is tested first, so
 * another name returns true with known false and the canvas untouched, and the caller can then
 * report it.
 */
#include "tools/demogen/ConfigPainters.h"

#include <algorithm>
#include <cstdlib>

namespace demogen {

bool PaintConfigPart(const std::string& painter, const std::vector<std::string>& args, Canvas& c, bool* known,
                     std::string* error) {
  *known = painter == "tick";
  if (!*known) return true;
  char* end = nullptr;
  // The conversion runs just for a single word of eight characters. Otherwise end stays null, so
  // the test below catches a wrong count or length as well as trailing characters that are not
  // hex.
  const unsigned long argb = args.size() == 1 && args[0].size() == 8 ? std::strtoul(args[0].c_str(), &end, 16) : 0;
  if (!end || *end) {
    if (error) *error = "tick takes one colour";
    return false;
  }
  const Colour ink = Colour::FromArgb(static_cast<uint32_t>(argb));
  const float w = float(c.Width()), h = float(c.Height());
  const float stroke = std::max(2.0f, std::min(w, h) * 0.16f);
  // A short stroke down to the corner, a long one up and out, with a darker rim.
  const Shape mark = Union({Segment(w * 0.18f, h * 0.52f, w * 0.42f, h * 0.76f, stroke),
                            Segment(w * 0.42f, h * 0.76f, w * 0.84f, h * 0.2f, stroke)});
  const Shape rim = Union({Segment(w * 0.18f, h * 0.52f, w * 0.42f, h * 0.76f, stroke + 2),
                           Segment(w * 0.42f, h * 0.76f, w * 0.84f, h * 0.2f, stroke + 2)});
  // The rim goes first because the mark is painted over its middle.
  c.Fill(rim, Darker(ink, 0.5f));
  c.Fill(mark, ink);
  return true;
}

}  // namespace demogen
