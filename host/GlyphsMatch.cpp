/*
 * Turns a face name into an installed, scalable font file through fontconfig. The name is first
 * mapped to a substitute family and accepted only if fontconfig really returns that family;
 * otherwise the closest font that covers Japanese is taken. Matching and listing share one
 * configuration, loaded on first use; if it cannot load, they report no match or an empty list.
 */
#include "host/GlyphsMatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "host/Glyphs.h"

namespace host {

std::string MapFaceFamily(const std::string& faceUtf8) {
  // The Windows Japanese faces the settings name, and their English names.
  static const std::pair<const char*, const char*> kMap[] = {
      {u8"ＭＳ ゴシック", "IPAGothic"},   {u8"ＭＳ Ｐゴシック", "IPAPGothic"},
      {u8"ＭＳ 明朝", "IPAMincho"},       {u8"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"MS Gothic", "IPAGothic"},         {"MS PGothic", "IPAPGothic"},
      {"MS Mincho", "IPAMincho"},         {"MS PMincho", "IPAPMincho"},
  };
  // The comparison is exact, case included: "MS PGothic" becomes "IPAPGothic", while "ms pgothic"
  // falls through and is returned as it came.
  for (const auto& [face, family] : kMap) {
    if (faceUtf8 == face) return family;
  }
  return faceUtf8;
}

namespace glyphs {
namespace {

// A configuration of our own, not the process default the toolkit shares: it can be freed
// at exit (leak checks stay clean) without pulling fontconfig from under anyone else.
FcConfig* g_config = nullptr;

void FreeConfig() {
  if (g_config) FcConfigDestroy(g_config);
  // The once flag in Config() is spent by now, so a later call gets null and not a dangling
  // pointer.
  g_config = nullptr;
}

FcConfig* Config() {
  static std::once_flag once;
  // The load is tried once per process. After a failure the null stays, and later calls do not try
  // again.
  std::call_once(once, [] {
    g_config = FcInitLoadConfigAndFonts();
    if (g_config) std::atexit(FreeConfig);
  });
  return g_config;
}

void AddStyle(FcPattern* pattern, int weight, bool italic) {
  // Converts to fontconfig's own weight scale, where 400 becomes 80 and 700 becomes 200. A weight
  // of zero or below counts as regular.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight <= 0 ? 400 : weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
}

bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  // A font may list several family names, often one per language, so each index is tried until
  // fontconfig reports no more.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
  }
  return false;
}

bool CoversJapanese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  // Hiragana, a common kanji, a half-width katakana.
  return FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x6F22) && FcCharSetHasChar(chars, 0xFF71);
}

// Both rejections come before the first write, so a false return leaves out untouched. The strings
// belong to the pattern and are copied, because the callers destroy it soon after.
bool Describe(FcPattern* font, MatchedFont* out) {
  FcChar8* file = nullptr;
  FcBool scalable = FcFalse;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
  // Only a font that says it is not scalable is refused; one without the property passes.
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return false;
  out->file = reinterpret_cast<const char*>(file);
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  out->index = index;
  FcChar8* family = nullptr;
  out->family = FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch
                    ? reinterpret_cast<const char*>(family) : "";
  return true;
}

bool MatchFamily(FcConfig* config, const std::string& family, int weight, bool italic, MatchedFont* out) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  AddStyle(pattern, weight, italic);
  // Fontconfig expects both substitutions, the configuration's rules and then the defaults, before
  // a pattern is matched.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  // FcFontMatch returns the nearest font even when the family is not installed, so a result proves
  // nothing until its names are compared with the one asked for.
  bool found = font != nullptr && HasFamily(font, family) && Describe(font, out);
  if (font) FcPatternDestroy(font);
  FcPatternDestroy(pattern);
  return found;
}

bool MatchJapanese(FcConfig* config, int weight, bool italic, MatchedFont* out) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  // Fixed spacing is a preference that affects the ranking; proportional fonts stay in the list.
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  AddStyle(pattern, weight, italic);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Sorted from closest to furthest. FcFalse keeps the fonts that add no new characters to those
  // before them, so each candidate can be tested.
  FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  bool found = false;
  for (int i = 0; fonts != nullptr && i < fonts->nfont && !found; ++i) {
    found = CoversJapanese(fonts->fonts[i]) && Describe(fonts->fonts[i], out);
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

bool MatchFont(const std::string& faceUtf8, int weight, bool italic, MatchedFont* out) {
  FcConfig* config = Config();
  if (!config) return false;
  std::string family = MapFaceFamily(faceUtf8);
  // An empty face has no family to look for and goes straight to the Japanese fallback.
  if (!family.empty() && MatchFamily(config, family, weight, italic, out)) return true;
  return MatchJapanese(config, weight, italic, out);
}

}  // namespace glyphs

// Asks for a regular, upright font. The answer can be another family than the face maps to, since
// the Japanese fallback counts too.
std::string InstalledFamilyFor(const std::string& faceUtf8) {
  glyphs::MatchedFont font;
  return glyphs::MatchFont(faceUtf8, 400, false, &font) ? font.family : std::string();
}

std::vector<std::string> JapaneseFontFamilies() {
  std::vector<std::string> families;
  FcConfig* config = glyphs::Config();
  if (!config) return families;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Listed fonts carry only the properties named here; without FC_CHARSET, CoversJapanese would
  // reject them all.
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, FC_SCALABLE, FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(config, pattern, objects);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    if (!glyphs::CoversJapanese(font)) continue;
    FcChar8* name = nullptr;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k)
      families.emplace_back(reinterpret_cast<const char*>(name));
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  // std::unique drops only neighbouring duplicates, so the sort must come first. The regular and
  // bold files of one family, for instance, give the same name twice.
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

}  // namespace host
