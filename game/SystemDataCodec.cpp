/*
 * Turns the settings block and the two seen lists into one byte image and back, and makes the
 * fixed-size records the lists hold. Both directions take block, events, characters in that order,
 * each list starting where the one before it ended. Block and records are copied byte for byte, so
 * a change to either struct's layout changes the file format.
 */
#include <algorithm>
#include <cstring>

#include "game/SystemData.h"

namespace {

void PutU32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Writes the count and the records at out; returns the position after them.
uint8_t* PutInverted(uint8_t* out, const std::vector<NamePairRecord>& list) {
  PutU32(out, static_cast<uint32_t>(list.size()));
  out += 4;
  for (const NamePairRecord& record : list) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    for (size_t i = 0; i < sizeof record; ++i) *out++ = bytes[i] ^ 0xFF;
  }
  return out;
}

// Reads the count at pos and as many whole records as follow it; pos ends past them.
// False when the count itself lies beyond the end.
bool ReadInverted(const uint8_t* data, size_t size, size_t& pos, std::vector<NamePairRecord>& list) {
  list.clear();
  // pos must not pass size, or this unsigned difference would wrap; the caller's size check and
  // the loop below keep to that.
  if (size - pos < 4) return false;
  const uint32_t count = ReadU32(data + pos);
  pos += 4;
  // A count of 5 with bytes for only two and a half records gives 2, which also bounds the resize.
  const size_t present = std::min<size_t>(count, (size - pos) / sizeof(NamePairRecord));
  list.resize(present);
  for (size_t r = 0; r < present; ++r) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&list[r]);
    for (size_t i = 0; i < sizeof(NamePairRecord); ++i) bytes[i] = data[pos + i] ^ 0xFF;
    // A damaged record must not lead a reader past its fields.
    list[r].key[sizeof list[r].key - 1] = 0;
    list[r].label[sizeof list[r].label - 1] = 0;
    pos += sizeof(NamePairRecord);
  }
  return true;
}

template <size_t N>
void CopyCut(char (&field)[N], const std::string& text) {
  // Zeroing the whole field ends the text and leaves no stray bytes to be saved; a 70-byte text
  // keeps 63 bytes in a 64-byte field.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

}  // namespace

std::vector<uint8_t> EncodeSystemData(const SettingsBlock& block, const std::vector<NamePairRecord>& events,
                                      const std::vector<NamePairRecord>& characters) {
  std::vector<uint8_t> image(kSystemDataEmptySize + sizeof(NamePairRecord) * (events.size() + characters.size()));
  std::memcpy(image.data(), &block, sizeof block);
  uint8_t* out = PutInverted(image.data() + sizeof block, events);
  PutInverted(out, characters);
  return image;
}

bool DecodeSystemData(const uint8_t* data, size_t size, SettingsBlock& block, std::vector<NamePairRecord>& events,
                      std::vector<NamePairRecord>& characters) {
  if (data == nullptr || size < kSystemDataMinSize) return false;
  std::memcpy(&block, data, sizeof block);
  size_t pos = sizeof block;
  ReadInverted(data, size, pos, events);
  // An image that ends after the events still decodes: ReadInverted empties the list before it
  // finds no count, so the characters come out empty.
  ReadInverted(data, size, pos, characters);
  return true;
}

NamePairRecord MakeNamePair(const std::string& key, const std::string& label) {
  NamePairRecord record;
  CopyCut(record.key, key);
  CopyCut(record.label, label.empty() ? std::string("NO NAME") : label);
  return record;
}

void AddSeenPair(std::vector<NamePairRecord>& list, const std::string& key, const std::string& label) {
  // Compared in its cut form, so keys that differ only after byte 63 count as the same.
  const NamePairRecord wanted = MakeNamePair(key, label);
  for (const NamePairRecord& record : list) {
    if (std::strncmp(record.key, wanted.key, sizeof record.key) == 0 &&
        std::strncmp(record.label, wanted.label, sizeof record.label) == 0) return;
  }
  list.push_back(wanted);
}
