#pragma once
// Reading a painter's arguments from its line of the drawing manifest.
#include <string>

#include "tools/archives/Manifest.h"
#include "tools/demogen/Drawing.h"

namespace demogen {

inline bool PartError(const DrawnPart& part, const std::string& text, std::string* error) {
  if (error) *error = "line " + std::to_string(part.line) + ": " + text;
  return false;
}

inline bool ColourArg(const DrawnPart& part, size_t index, Colour& out, std::string* error) {
  archives::ManifestLine line;
  line.number = part.line;
  line.words = part.args;
  uint32_t argb = 0;
  if (!archives::ParseColour(line, index, argb, error)) return false;
  out = Colour::FromArgb(argb);
  return true;
}

inline bool NeedArgs(const DrawnPart& part, size_t count, std::string* error) {
  if (part.args.size() == count) return true;
  return PartError(part, part.painter + " takes " + std::to_string(count) + " arguments", error);
}

// Painters of the screens' parts: choices, dates and the eye-catch (ScreenParts.cpp).
// False without an error when the painter is not one of them.
bool PaintScreenPart(const DrawnPart& part, Canvas& out, bool& known, std::string* error);

}  // namespace demogen
