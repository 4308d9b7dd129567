#pragma once
// Choosing the installed font file for a face name (fontconfig). Internal to the glyph service.
#include <string>

namespace host::glyphs {

struct MatchedFont {
  std::string file;
  int index = 0;
  std::string family;
};

// The font for a face (UTF-8), weight (LOGFONT scale) and slant: the mapped family when it
// is installed, else a font that covers Japanese. False when there is neither.
bool MatchFont(const std::string& faceUtf8, int weight, bool italic, MatchedFont* out);

}  // namespace host::glyphs
