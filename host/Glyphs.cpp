/*
 * Makes fonts from a face name, height and style, and renders their glyphs on first use.
 * CreateGlyphFont looks in the registry first; otherwise MakeFont matches an installed font file,
 * opens its face and works out the pixel size. Fonts of the same file and index share one FreeType
 * face but own separate size objects, so a font activates its size before loading a glyph.
 * Advances, bitmaps and failed renders are remembered per character until DropGlyphs.
 */
#include "host/Glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "host/GlyphsMatch.h"
#include "host/Text.h"

namespace host {
namespace {

constexpr int32_t kDefaultHeight = 16;  // lfHeight 0
constexpr int64_t kMaxPixels = 1024;    // heights beyond this come only from damaged settings
// A separate marker is needed because 0 is a valid advance that must be cached too.
constexpr int32_t kUnsetAdvance = INT32_MIN;

struct FontKey {
  std::string face;  // Shift-JIS bytes as stored
  int32_t height;
  int32_t weight;
  bool italic;
  bool operator<(const FontKey& o) const {
    return std::tie(face, height, weight, italic) < std::tie(o.face, o.height, o.weight, o.italic);
  }
};

// FreeType faces by file and the fonts made so far. Never destroyed: fonts held by objects
// that outlive main (the game object is static) must still find their faces.
struct Registry {
  FT_Library library = nullptr;
  bool ready = false;
  std::map<std::pair<std::string, int>, FT_Face> faces;
  std::map<FontKey, std::shared_ptr<GlyphFont>> fonts;
};

// Built on the first call. If FreeType fails to start, ready stays false and CreateGlyphFont
// returns null before any face is opened.
Registry& Reg() {
  static Registry* registry = [] {
    auto* r = new Registry;
    r->ready = FT_Init_FreeType(&r->library) == 0;
    return r;
  }();
  return *registry;
}

FT_Face OpenFace(const std::string& file, int index) {
  Registry& reg = Reg();
  auto key = std::make_pair(file, index);
  auto found = reg.faces.find(key);
  if (found != reg.faces.end()) return found->second;
  FT_Face face = nullptr;
  if (FT_New_Face(reg.library, file.c_str(), index, &face) != 0) face = nullptr;
  // MakeFont divides by units_per_EM and the glyph code works on outlines, so faces without either
  // are closed and refused.
  if (face && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
    FT_Done_Face(face);
    face = nullptr;
  }
  if (face) reg.faces.emplace(key, face);
  return face;
}

int LevelSlot(int maxLevel) {
  switch (maxLevel) {
    case 1: return 0;
    case 4: return 1;
    case 16: return 2;
    case 64: return 3;
    default: return -1;
  }
}

// Rounds to nearest for a non-negative num and positive den: 7 / 2 gives (7 + 1) / 2 = 4.
int64_t RoundDiv(int64_t num, int64_t den) { return (num + den / 2) / den; }

}  // namespace

struct GlyphFont::Impl {
  struct Entry {
    int32_t advance = kUnsetAdvance;
    uint8_t failed = 0;  // one bit per level slot
    std::unique_ptr<GlyphBitmap> bitmaps[4];
  };
  using Page = std::array<Entry, 256>;

  FT_Face face = nullptr;
  FT_Size size = nullptr;
  int32_t height = 0;
  int32_t ascent = 0;
  bool synthBold = false;
  bool synthItalic = false;
  std::string file;
  std::string family;
  std::vector<std::unique_ptr<Page>> pages;

  // Only the size belongs to the font; the face stays open in the registry for other fonts.
  ~Impl() {
    if (size) FT_Done_Size(size);
  }

  // Two-level table: U+3042 is entry 0x42 of page 0x30, and a page is allocated when first
  // touched. Growing the vector moves only the page pointers, so entries and bitmaps handed out
  // earlier stay where they are.
  Entry* At(char32_t cp) {
    if (cp > 0x10FFFF) return nullptr;
    size_t page = cp >> 8;
    if (page >= pages.size()) pages.resize(page + 1);
    if (!pages[page]) pages[page] = std::make_unique<Page>();
    return &(*pages[page])[cp & 0xFF];
  }

  bool LoadOutline(char32_t cp, bool mono) {
    // Another font on the same face may have been used last; without this the glyph would load at
    // that font's size.
    FT_Activate_Size(size);
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Embedded bitmaps are skipped because slanting and widening need an outline. A character the
    // face lacks has index 0 and loads the face's missing-glyph shape.
    FT_Int32 flags = FT_LOAD_NO_BITMAP | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Glyph(face, index, flags) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (synthItalic) FT_GlyphSlot_Oblique(slot);
      // Outline units are 1/64 pixel, so 64 widens by one pixel across and none down;
      // MeasureAdvance adds the matching pixel.
      if (synthBold) FT_Outline_EmboldenXY(&slot->outline, 64, 0);
    }
    return true;
  }

  int32_t MeasureAdvance(char32_t cp) {
    if (cp != 0 && cp < 0x20) return 0;
    if (!LoadOutline(cp, false)) return 0;
    // Rounds 1/64 pixels to whole ones: 544 (8.5 pixels) gives 576 >> 6 = 9.
    int32_t advance = static_cast<int32_t>((face->glyph->advance.x + 32) >> 6);
    return advance + (synthBold ? 1 : 0);
  }

  std::unique_ptr<GlyphBitmap> Render(char32_t cp, int maxLevel) {
    auto out = std::make_unique<GlyphBitmap>();
    if (cp < 0x20) return out;  // control characters have no pixels
    bool mono = maxLevel == 1;
    if (!LoadOutline(cp, mono)) return nullptr;
    FT_GlyphSlot slot = face->glyph;
    if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    const FT_Bitmap& bm = slot->bitmap;
    out->originX = slot->bitmap_left;
    out->originY = slot->bitmap_top;
    // A glyph without pixels, such as a space, keeps the default 1 x 1 box and empty bits; it is a
    // success, unlike the null returned on errors.
    if (bm.width == 0 || bm.rows == 0) return out;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return nullptr;
    out->blackBoxX = static_cast<int32_t>(bm.width);
    out->blackBoxY = static_cast<int32_t>(bm.rows);
    // Rows are padded to a multiple of 4 bytes, so a width of 5 gives a pitch of 8.
    out->pitch = (out->blackBoxX + 3) / 4 * 4;
    out->bits.assign(static_cast<size_t>(out->pitch) * bm.rows, 0);
    const int grays = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
    for (unsigned r = 0; r < bm.rows; ++r) {
      const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
      uint8_t* dst = out->bits.data() + static_cast<size_t>(r) * out->pitch;
      for (unsigned c = 0; c < bm.width; ++c) {
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          // Mono rows hold 8 pixels per byte, leftmost in the highest bit: column 10 is bit 5 of
          // byte 1.
          dst[c] = ((src[c >> 3] >> (7 - (c & 7))) & 1) ? static_cast<uint8_t>(maxLevel) : 0;
        } else {
          // Scales to 0..maxLevel with rounding: with 255 as full and maxLevel 16, grey 128 gives
          // 2175 / 255 = 8 and grey 255 gives 16.
          dst[c] = static_cast<uint8_t>((src[c] * maxLevel + grays / 2) / grays);
        }
      }
    }
    return out;
  }
};

GlyphFont::GlyphFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlyphFont::~GlyphFont() = default;

int32_t GlyphFont::Height() const { return impl_->height; }
int32_t GlyphFont::Ascent() const { return impl_->ascent; }
const std::string& GlyphFont::FilePath() const { return impl_->file; }
const std::string& GlyphFont::Family() const { return impl_->family; }

int32_t GlyphFont::Advance(char32_t codePoint) {
  Impl::Entry* entry = impl_->At(codePoint);
  if (!entry) return 0;
  if (entry->advance == kUnsetAdvance) entry->advance = impl_->MeasureAdvance(codePoint);
  return entry->advance;
}

const GlyphBitmap* GlyphFont::Coverage(char32_t codePoint, int maxLevel) {
  int slot = LevelSlot(maxLevel);
  if (slot < 0 || codePoint == 0) return nullptr;
  Impl::Entry* entry = impl_->At(codePoint);
  if (!entry) return nullptr;
  if (entry->bitmaps[slot]) return entry->bitmaps[slot].get();
  // A failed render is not tried again at this level; the other levels have their own bits.
  if (entry->failed & (1u << slot)) return nullptr;
  entry->bitmaps[slot] = impl_->Render(codePoint, maxLevel);
  if (!entry->bitmaps[slot]) entry->failed |= static_cast<uint8_t>(1u << slot);
  return entry->bitmaps[slot].get();
}

// Frees the bitmaps, so pointers from Coverage must not be used afterwards. The failure marks go
// too, allowing new attempts.
void GlyphFont::DropGlyphs() { impl_->pages.clear(); }

namespace {

std::shared_ptr<GlyphFont> MakeFont(const std::string& faceSjis, int32_t lfHeight, int32_t weight, bool italic) {
  glyphs::MatchedFont match;
  if (!glyphs::MatchFont(SjisToUtf8(faceSjis), weight, italic, &match)) return nullptr;
  FT_Face face = OpenFace(match.file, match.index);
  if (!face) return nullptr;

  auto impl = std::make_unique<GlyphFont::Impl>();
  impl->face = face;
  impl->file = match.file;
  impl->family = match.family;
  // Asked-for styles the face itself lacks are drawn by slanting and widening the outlines.
  impl->synthBold = weight >= 600 && !(face->style_flags & FT_STYLE_FLAG_BOLD);
  impl->synthItalic = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);

  // The design cell: typographic ascender + descender, at least one em.
  int64_t up = face->ascender, down = -static_cast<int64_t>(face->descender);
  // The OS/2 table's typographic values replace the face's general ones only if the table is
  // present and their signs are plausible. Descenders are negative below the baseline, hence the
  // negation.
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->version != 0xFFFF && os2->sTypoAscender > 0 && os2->sTypoDescender <= 0) {
    up = os2->sTypoAscender;
    down = -static_cast<int64_t>(os2->sTypoDescender);
  }
  const int64_t em = face->units_per_EM;
  const int64_t cell = std::max(em, up + down);
  int64_t height, ppem;
  // With em 1000 and cell 1200, a request of -20 fixes ppem at 20 and derives a height of 24,
  // while +24 fixes the height and derives ppem 20. Widening to 64 bits before negating keeps
  // INT32_MIN from overflowing.
  if (lfHeight < 0) {
    ppem = std::clamp<int64_t>(-static_cast<int64_t>(lfHeight), 1, kMaxPixels);
    height = std::max<int64_t>(1, RoundDiv(ppem * cell, em));
  } else {
    height = lfHeight == 0 ? kDefaultHeight : std::min<int64_t>(lfHeight, kMaxPixels);
    ppem = std::max<int64_t>(1, RoundDiv(height * em, cell));
  }
  impl->height = static_cast<int32_t>(height);
  impl->ascent = static_cast<int32_t>(std::min(height, RoundDiv(height * up, cell)));

  if (FT_New_Size(face, &impl->size) != 0) return nullptr;
  // FT_Set_Pixel_Sizes changes the face's active size, so the new one must be active first or
  // another font's size would be altered.
  FT_Activate_Size(impl->size);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) return nullptr;
  return std::make_shared<GlyphFont>(std::move(impl));
}

}  // namespace

std::shared_ptr<GlyphFont> CreateGlyphFont(const FontRequest& request) {
  Registry& reg = Reg();
  if (!reg.ready) return nullptr;
  FontKey key{request.faceSjis, request.height, request.weight, request.italic};
  auto found = reg.fonts.find(key);
  if (found != reg.fonts.end()) return found->second;
  // Keep the set small: forget fonts nobody holds any more.
  if (reg.fonts.size() >= 64) {
    for (auto it = reg.fonts.begin(); it != reg.fonts.end();) {
      // A count of 1 means only the registry holds the font, and a null result counts 0. Fonts in
      // use stay, so the map may grow past 64.
      it = it->second.use_count() <= 1 ? reg.fonts.erase(it) : std::next(it);
    }
  }
  auto font = MakeFont(key.face, key.height, key.weight, key.italic);
  // A null result is stored as well, so repeating a request that failed does not search again
  // while the entry remains.
  reg.fonts.emplace(key, font);
  return font;
}

}  // namespace host
