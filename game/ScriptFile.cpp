/*
 * Turns a packed container or a plain image into checked label and string tables, then serves
 * instructions and operands through one cursor. Load reads a file and passes it to LoadContainer,
 * which unpacks it; that and LoadImage both end in Parse, which validates the tables before the
 * image is used. Parse leaves the cursor behind the strings, beyond the code, so a Rewind or a
 * jump must come before the first fetch. Reads and jumps share that cursor, and the end of the
 * code bounds every read.
 */
#include "game/ScriptFile.h"

#include <cstdint>

#include <cstring>
#include <utility>

#include "platform/Compression.h"

uint16_t DecodeU16LE(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by 24
// would not fit.
uint32_t DecodeU32LE(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

int32_t ScriptAtoi(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Saturates as strtol would: a number too large for 32 bits never wraps into range.
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The cap is one above INT32_MAX because -2147483648 needs that magnitude. Capping after each
    // digit also keeps the next multiplication far inside 64 bits. So "4294967297" ends as
    // 2147483647, and with a minus sign as -2147483648.
    if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

// Always returns false, so callers can return it directly. Tables filled before the error are
// dropped and the code end becomes 0, so no half-parsed script can be run: NextOpcode gives 0xFF
// at once.
bool CScriptFile::Fail(const std::string& why) {
  error_ = why;
  labels_.clear();
  labelIndex_.clear();
  strings_.clear();
  cursor_ = 0;
  endOfCode_ = 0;
  return false;
}

bool CScriptFile::Load(const std::string& path) {
  Clear();
  if (path.empty()) return Fail("no script file was named");
  const uint32_t fileSize = OpenRead(path);
  if (fileSize == 0 || fileSize == kFailed) {
    Reset();
    return Fail(fileSize == 0 ? "the script file is empty" : "the script file cannot be opened");
  }
  CBuffer<uint8_t> buffer;
  if (!buffer.Allocate(fileSize)) {
    Reset();
    return Fail("the script file is too large");
  }
  const uint32_t got = Read(buffer.data, fileSize);
  Close();
  if (got != fileSize) return Fail("the script file could not be read whole");
  return LoadContainer(buffer);
}

bool CScriptFile::LoadContainer(CBuffer<uint8_t>& container) {
  // Emptied before unpacking, so that an error raised there leaves no earlier script behind.
  Clear();
  // A damaged container raises the container's error; nobody here catches it.
  compression::uncompress(container, container);
  if (container.size == 0) return Fail("the script image is empty");
  data_.Swap(container);
  size_ = data_.size;
  return Parse();
}

bool CScriptFile::LoadImage(const std::vector<uint8_t>& image) {
  Clear();
  // The order of the tests matters: the size is bounded before it is narrowed to 32 bits for the
  // allocation.
  if (image.empty() || image.size() > kMaxBufferBytes || !data_.Allocate(static_cast<uint32_t>(image.size()))) {
    return Fail("the script image is empty or too large");
  }
  std::memcpy(data_.data, image.data(), image.size());
  size_ = data_.size;
  return Parse();
}

bool CScriptFile::Parse() {
  error_.clear();
  if (size_ == 0) return Fail("no script image");
  labels_.clear();
  labelIndex_.clear();
  strings_.clear();
  if (size_ < 8) return Fail("the script image is shorter than 8 bytes");
  const uint8_t* d = data_.data;
  // 64-bit arithmetic throughout: counts and offsets from the file never wrap.
  const uint64_t tableEnd = size_ - 8;
  // The last 8 bytes hold the code end, then the label table start. In a 44-byte image with code
  // end 10 and label start 20, the code is bytes 0 to 9, the string table 10 to 19 and the labels
  // 20 to 35, room for one label with one entry.
  const uint64_t labelStart = DecodeU32LE(d + size_ - 4);
  const uint64_t codeEnd = DecodeU32LE(d + size_ - 8);
  if (labelStart > tableEnd) return Fail("the label table starts beyond the end of the image");
  // Guarantees at least one byte between code and labels, which the string count below reads
  // without a further check.
  if (codeEnd >= labelStart) return Fail("the code does not end before the label table");

  uint64_t at = labelStart;
  while (at < tableEnd) {
    if (tableEnd - at < 8) return Fail("a label record runs past the end of the label table");
    ScriptLabelRecord record;
    record.labelNo = DecodeU32LE(d + at);
    record.n = DecodeU32LE(d + at + 4);
    at += 8;
    // An entry takes 8 bytes, 4 for its offset and 4 for its return entry, with all offsets stored
    // before all return entries. Checking before the resize keeps a damaged count from causing a
    // huge allocation.
    if (static_cast<uint64_t>(record.n) * 8 > tableEnd - at) {
      return Fail("label " + std::to_string(record.labelNo) + " has more entries than the label table holds");
    }
    record.offsets.resize(record.n);
    record.returnEntries.resize(record.n);
    for (uint32_t i = 0; i < record.n; ++i, at += 4) {
      record.offsets[i] = DecodeU32LE(d + at);
      // An offset equal to the code end is accepted; a jump there makes the next fetch return
      // 0xFF.
      if (record.offsets[i] > codeEnd) {
        return Fail("entry " + std::to_string(i) + " of label " + std::to_string(record.labelNo) +
                    " lies outside the code");
      }
    }
    for (uint32_t i = 0; i < record.n; ++i, at += 4) record.returnEntries[i] = DecodeU32LE(d + at);
    record.entry0Offset = record.n ? record.offsets[0] : 0;
    labelIndex_.emplace(record.labelNo, labels_.size());  // the first record of a number wins
    labels_.push_back(std::move(record));
  }

  endOfCode_ = static_cast<uint32_t>(codeEnd);
  at = codeEnd;
  const uint32_t count = d[at++];
  for (uint32_t i = 0; i < count; ++i) {
    if (labelStart - at < 2) return Fail("string " + std::to_string(i) + " runs past the string table");
    const uint32_t n = DecodeU16LE(d + at);
    at += 2;
    // The extra 1 is the byte that follows each text; it is skipped, not checked or stored.
    if (labelStart - at < static_cast<uint64_t>(n) + 1) {
      return Fail("string " + std::to_string(i) + " runs past the string table");
    }
    strings_.emplace_back(reinterpret_cast<const char*>(d + at), n);
    at += n + 1;
  }
  cursor_ = static_cast<uint32_t>(at);
  return true;
}

void CScriptFile::Clear() {
  data_.Free();
  labels_.clear();
  labelIndex_.clear();
  strings_.clear();
  size_ = cursor_ = endOfCode_ = currentLabel_ = 0;
  currentEntry_ = 0;
  lastOpcode_ = 0;
}

uint8_t CScriptFile::ReadU8() {
  if (cursor_ >= endOfCode_) {
    Truncate();
    return 0;
  }
  return data_.data[cursor_++];
}

uint16_t CScriptFile::ReadU16() {
  // The first test is not redundant: after Parse the cursor lies beyond the code end, and the
  // unsigned subtraction would wrap to a large number.
  if (cursor_ >= endOfCode_ || endOfCode_ - cursor_ < 2) {
    Truncate();
    return 0;
  }
  const uint16_t v = DecodeU16LE(data_.data + cursor_);
  cursor_ += 2;
  return v;
}

uint32_t CScriptFile::ReadU32() {
  if (cursor_ >= endOfCode_ || endOfCode_ - cursor_ < 4) {
    Truncate();
    return 0;
  }
  const uint32_t v = DecodeU32LE(data_.data + cursor_);
  cursor_ += 4;
  return v;
}

void CScriptFile::ReadScriptString(std::string& out) {
  out.clear();
  if (cursor_ >= endOfCode_ || endOfCode_ - cursor_ < 3) {
    Truncate();
    return;
  }
  const uint32_t n = DecodeU16LE(data_.data + cursor_);
  if (endOfCode_ - cursor_ - 2 < n + 1) {
    Truncate();
    return;
  }
  out.assign(reinterpret_cast<const char*>(data_.data + cursor_ + 2), n);
  // Length field, text and the byte after it: a text of 5 bytes moves the cursor by 8.
  cursor_ += 2 + n + 1;
}

// If the code ends midway, the list keeps its announced length and the remaining texts are empty.
void CScriptFile::ReadArgs(std::vector<std::string>& out) {
  const uint32_t count = ReadU8();
  out.resize(count);
  for (std::string& arg : out) ReadScriptString(arg);
}

uint8_t CScriptFile::NextOpcode() {
  if (cursor_ >= endOfCode_) return 0xFF;
  lastOpcode_ = data_.data[cursor_++];
  return lastOpcode_;
}

// Walks a local copy of the cursor with the same size rules as the readers, so an instruction can
// be checked before any of it is consumed.
bool CScriptFile::OperandsFit(const script::OperandKind* kinds, size_t count) const {
  uint64_t at = cursor_;
  const uint64_t end = endOfCode_;
  auto stringFits = [&]() {
    if (end - at < 3) return false;
    const uint32_t n = DecodeU16LE(data_.data + at);
    if (end - at - 2 < static_cast<uint64_t>(n) + 1) return false;
    at += 3 + n;
    return true;
  };
  if (at > end) return false;
  for (size_t i = 0; i < count; ++i) {
    switch (kinds[i]) {
      case script::OperandKind::Str:
        if (!stringFits()) return false;
        break;
      case script::OperandKind::Args: {
        if (end - at < 1) return false;
        const uint32_t k = data_.data[at++];
        for (uint32_t j = 0; j < k; ++j) {
          if (!stringFits()) return false;
        }
        break;
      }
      default: {
        const size_t width = script::FixedOperandSize(kinds[i]);
        if (end - at < width) return false;
        at += width;
      }
    }
  }
  return true;
}

// The pointer leads into labels_ and is good only until the next Parse or Clear.
const ScriptLabelRecord* CScriptFile::FindLabel(uint32_t label) const {
  auto it = labelIndex_.find(label);
  return it == labelIndex_.end() ? nullptr : &labels_[it->second];
}

bool CScriptFile::JumpToLabel(uint32_t label) { return JumpToLabelEntry(label, 0); }

// A missing label or entry returns false and leaves cursor, label and entry as they were.
bool CScriptFile::JumpToLabelEntry(uint32_t label, uint16_t entry) {
  const ScriptLabelRecord* record = FindLabel(label);
  if (!record || entry >= record->n) return false;
  cursor_ = record->offsets[entry];
  currentLabel_ = label;
  currentEntry_ = entry;
  return true;
}

bool CScriptFile::HasLabelEntry(uint32_t label, uint16_t entry) const {
  const ScriptLabelRecord* record = FindLabel(label);
  return record && entry < record->n;
}

// Gives 0 for a missing label or entry, which is also a valid entry number; HasLabelEntry tells
// the two apart. Only the low 16 bits count, so 0x10002 gives 2.
uint16_t CScriptFile::GetReturnEntry(uint32_t label, uint16_t entry) const {
  const ScriptLabelRecord* record = FindLabel(label);
  if (!record || entry >= record->n) return 0;
  return static_cast<uint16_t>(record->returnEntries[entry] & 0xFFFF);
}

void CScriptFile::GetScriptVersion(std::string& out) const {
  if (!strings_.empty()) out = strings_[0];
}
