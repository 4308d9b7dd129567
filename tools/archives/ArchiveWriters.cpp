/*
 * Serialises pictures, animations and masks into little-endian archives held in memory. The three
 * builders work alike: they clear the output, write a header and a table whose offset fields are
 * still zero, then append the packed data and patch the real offsets in. Offsets count from the
 * start of the output vector, which is why it has to be empty before the first write. A builder
 * that returns false may leave a partial archive behind, so the output is meaningful only after
 * true.
 */
#include "tools/archives/ArchiveWriters.h"

namespace archives {
namespace {

// Appends to a vector it does not own, which must outlive the writer. Size() is the position of
// the next byte, and the builders use it as a file offset.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Rect(const RECT& r) {
    I32(r.left);
    I32(r.top);
    I32(r.right);
    I32(r.bottom);
  }
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  // The length counts bytes, not characters, and no terminator follows.
  void Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  // Overwrites a u32 written earlier.
  void PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  }
  size_t Size() const { return out_.size(); }

 private:
  std::vector<uint8_t>& out_;
};

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool PixelsFit(const RECT& r, size_t count) {
  const int64_t w = int64_t{r.right} - r.left, h = int64_t{r.bottom} - r.top;
  // Divided rather than multiplied: the product of two damaged sides may not fit 64 bits.
  if (w < 0 || h < 0) return false;
  // A zero height would divide by zero below. Otherwise a 4 by 3 rect takes 12 pixels: 12 % 3 is 0
  // and 12 / 3 gives the width 4.
  if (h == 0) return count == 0;
  return count % static_cast<uint64_t>(h) == 0 && count / static_cast<uint64_t>(h) == static_cast<uint64_t>(w);
}

// Flips the bits of each byte, so 'A' (0x41) becomes 0xBE; a second pass restores the text.
std::string Inverted(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(~static_cast<unsigned char>(c));
  return out;
}

// Pixels are handed over in host memory order, which on a little-endian machine is blue, green,
// red, alpha.
bool Pack(const std::vector<uint32_t>& pixels, container::Format format, std::vector<uint8_t>& out) {
  return container::Pack(pixels.data(), pixels.size() * 4, format, out);
}

}  // namespace

bool BuildImageArchive(const std::vector<Picture>& pictures, container::Format format, std::vector<uint8_t>& out,
                       std::string* error) {
  out.clear();
  ByteWriter w(out);
  w.Bytes("IMAGEDATE ", 10);
  w.U32(static_cast<uint32_t>(pictures.size()));
  std::vector<size_t> offsetFields;
  for (const Picture& p : pictures) {
    if (!PixelsFit(p.rect, p.pixels.size())) return Fail(error, "picture " + p.item + ": pixels do not fill the rect");
    w.U32(p.width);
    w.U32(p.height);
    w.Rect(p.rect);
    w.Text(Inverted(p.group + kStoredNameSuffix));
    w.Text(Inverted(p.item));
    // Names vary in length, so the position of the offset field is remembered for the second loop.
    offsetFields.push_back(w.Size());
    w.U32(0);
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    std::vector<uint8_t> block;
    if (!Pack(pictures[i].pixels, format, block)) return Fail(error, "cannot pack picture " + pictures[i].item);
    // Patched before the block is appended, while Size() is still the block's first byte.
    w.PatchU32(offsetFields[i], static_cast<uint32_t>(w.Size()));
    w.Bytes(block.data(), block.size());
  }
  return true;
}

bool BuildAnimeArchive(const std::vector<Animation>& animations, container::Format format,
                       std::vector<uint8_t>& out, std::string* error) {
  out.clear();
  ByteWriter w(out);
  w.Bytes("ANIMEIMAGE", 10);
  w.U32(static_cast<uint32_t>(animations.size()));
  // An index list stands before the records and simply counts 0, 1, 2 in animation order.
  for (size_t i = 0; i < animations.size(); ++i) w.U32(static_cast<uint32_t>(i));
  std::vector<size_t> tableFields;
  for (const Animation& a : animations) {
    w.Text(a.name + kStoredNameSuffix);
    w.U32(a.width);
    w.U32(a.height);
    w.U32(static_cast<uint32_t>(a.cels.size()));
    tableFields.push_back(w.Size());
    w.U32(0);
    w.U32(static_cast<uint32_t>(a.stepTimes.size()));
    w.U32(0);
    w.U32(a.markStep);
    w.U32(static_cast<uint32_t>(a.stepTimes.size()));
    for (uint32_t t : a.stepTimes) w.U32(t);
    w.U32(0);
    w.U32(0);
  }
  for (size_t i = 0; i < animations.size(); ++i) {
    const Animation& a = animations[i];
    w.PatchU32(tableFields[i], static_cast<uint32_t>(w.Size()));
    std::vector<size_t> dataFields;
    for (const Cel& c : a.cels) {
      // The cel record stores no track length of its own. The step count in the animation's header
      // has to cover it, or everything after the track would be read from the wrong place.
      if (c.track.size() != a.stepTimes.size()) return Fail(error, a.name + ": a track needs one record per step");
      if (!PixelsFit(c.rect, c.pixels.size())) return Fail(error, a.name + ": cel pixels do not fill the rect");
      w.Rect(c.rect);
      dataFields.push_back(w.Size());
      w.U32(0);
      for (const PartRec& p : c.track) {
        w.U32(p.first);
        w.U32(p.visible);
        w.I32(p.x);
        w.I32(p.y);
        w.U32(p.opacity);
      }
    }
    // Packed pixels follow the last cel record of the animation, which keeps its records
    // contiguous.
    for (size_t c = 0; c < a.cels.size(); ++c) {
      std::vector<uint8_t> block;
      if (!Pack(a.cels[c].pixels, format, block)) return Fail(error, a.name + ": cannot pack a cel");
      // This offset points at the block's size field, four bytes before the packed data; picture
      // blocks have no such prefix.
      w.PatchU32(dataFields[c], static_cast<uint32_t>(w.Size()));
      w.U32(static_cast<uint32_t>(block.size()));
      w.Bytes(block.data(), block.size());
    }
  }
  return true;
}

bool BuildMaskArchive(const std::vector<Mask>& masks, container::Format format, std::vector<uint8_t>& out,
                      std::string* error) {
  out.clear();
  ByteWriter w(out);
  w.Bytes("MK\0\0", 4);
  w.U32(static_cast<uint32_t>(masks.size()));
  std::vector<size_t> fields;
  for (const Mask& m : masks) {
    w.Text(m.name);
    w.U32(0);
    w.U32(0);
    // Marks the size field; the offset field lies four bytes further on.
    fields.push_back(w.Size());
    w.U32(0);
    w.U32(0);
  }
  for (size_t i = 0; i < masks.size(); ++i) {
    std::vector<uint8_t> block;
    if (!container::Pack(masks[i].levels.data(), masks[i].levels.size(), format, block)) {
      return Fail(error, "cannot pack mask " + masks[i].name);
    }
    w.PatchU32(fields[i], static_cast<uint32_t>(block.size()));
    w.PatchU32(fields[i] + 4, static_cast<uint32_t>(w.Size()));
    w.Bytes(block.data(), block.size());
  }
  return true;
}

}  // namespace archives
