/*
 * Collects instruction bytes, strings and labels in public members and joins them in Build: the
 * code first, then a string table, then the label table, and last the two offsets that locate
 * those tables. The instruction helpers append to the code at once, so a label's offset has to be
 * taken with Here just before the instruction it should point to is added. The builder checks
 * nothing, and a test may also change the members directly. StoredContainer puts a 32-byte header
 * in front of a finished image.
 */
#pragma once
// Byte-level builder of script images for the script and VM tests: the code is written
// byte by byte, so damaged and unusual images are as easy to make as good ones.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace script_test {

struct TestLabel {
  uint32_t number = 0;
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> returnEntries;
};

class TestImage {
 public:
  TestImage& Byte(uint8_t b) {
    code.push_back(b);
    return *this;
  }
  TestImage& Bytes(std::initializer_list<uint8_t> bytes) {
    code.insert(code.end(), bytes);
    return *this;
  }
  // Low byte first: 0x1234 is written as 34 12. U32 sends its low half through here before its
  // high half, so it keeps the same order.
  TestImage& U16(uint16_t v) { return Byte(v & 0xFF).Byte(v >> 8); }
  TestImage& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  TestImage& Str(const std::string& s) {
    // The length leaves out the closing zero and is cut to 16 bits: "ab" gives 02 00 61 62 00.
    U16(static_cast<uint16_t>(s.size()));
    code.insert(code.end(), s.begin(), s.end());
    return Byte(0);
  }
  TestImage& Args(std::initializer_list<std::string> args) {
    Byte(static_cast<uint8_t>(args.size()));
    for (const std::string& a : args) Str(a);
    return *this;
  }
  // Common instructions.
  TestImage& Push(int32_t v) { return Byte(0x12).U32(static_cast<uint32_t>(v)); }
  TestImage& PopFlag(uint32_t n) { return Byte(0x15).U32(n); }
  TestImage& PushFlag(uint32_t n) { return Byte(0x14).U32(n); }
  TestImage& Line(uint16_t line) { return Byte(0x2C).U16(line); }
  TestImage& SavePoint(uint8_t kind, uint16_t entry, uint16_t line) { return Byte(0x2B).Byte(kind).U16(entry).U16(line); }
  TestImage& LabelHeader(uint32_t label, const std::string& name) { return Byte(0x2A).U32(label).Str(name); }

  uint32_t Here() const { return static_cast<uint32_t>(code.size()); }
  // A label whose entries start at the given offsets.
  TestImage& Label(uint32_t number, std::vector<uint32_t> offsets, std::vector<uint32_t> returns = {}) {
    // Build writes one count for both lists, so they must have the same length: missing return
    // entries become 0 and surplus ones are dropped.
    returns.resize(offsets.size(), 0);
    labels.push_back({number, std::move(offsets), std::move(returns)});
    return *this;
  }

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> out = code;
    // Taken before anything else is appended, so this is also where the string table starts.
    const uint32_t codeEnd = static_cast<uint32_t>(out.size());
    out.push_back(static_cast<uint8_t>(strings.size()));
    for (const std::string& s : strings) {
      out.push_back(static_cast<uint8_t>(s.size()));
      out.push_back(static_cast<uint8_t>(s.size() >> 8));
      out.insert(out.end(), s.begin(), s.end());
      out.push_back(0);
    }
    const uint32_t labelStart = static_cast<uint32_t>(out.size());
    for (const TestLabel& label : labels) {
      Put32(out, label.number);
      Put32(out, static_cast<uint32_t>(label.offsets.size()));
      for (uint32_t o : label.offsets) Put32(out, o);
      for (uint32_t r : label.returnEntries) Put32(out, r);
    }
    // The trailer is always the last eight bytes. With no code and no labels, the string table
    // takes 1 + 2 + 4 + 1 = 8 bytes, so the trailer holds 0 and 8 and the image is 16 bytes long.
    Put32(out, codeEnd);
    Put32(out, labelStart);
    return out;
  }

  static void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }

  std::vector<uint8_t> code;
  std::vector<std::string> strings{"v1.0"};
  std::vector<TestLabel> labels;
};

// A stored compression container around an image.
inline std::vector<uint8_t> StoredContainer(const std::vector<uint8_t>& image, uint32_t format = 0) {
  std::vector<uint8_t> out;
  TestImage::Put32(out, format);
  TestImage::Put32(out, static_cast<uint32_t>(image.size()));
  // Eight bytes are written so far; this pads the header with 24 zeros.
  out.resize(32, 0);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace script_test
