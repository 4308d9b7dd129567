#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/Opcodes.h"
#include "platform/BinaryFile.h"
#include "platform/Buffer.h"

uint16_t DecodeU16LE(const uint8_t* bytes);
uint32_t DecodeU32LE(const uint8_t* bytes);

// A number written as decimal text in an argument list, read the way atoi reads it:
// leading blanks, an optional sign, digits up to the first other character; no digits
// give 0. Values beyond 32 bits saturate instead of being undefined, so a huge number
// never wraps into a small one.
int32_t ScriptAtoi(const std::string& text);

// One label of the script: where each of its entries starts, and for a call made while
// entry i is current, the entry of this label that the return resumes at.
struct ScriptLabelRecord {
  uint32_t labelNo = 0;
  uint32_t entry0Offset = 0;
  uint32_t n = 0;
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> returnEntries;
};

// The compiled scenario: the unpacked script image, its label and string tables, and the
// read cursor that the VM fetches instructions and operands through. Every read stays
// inside the code: a read that would run past its end yields 0 (or an empty text) and
// leaves the cursor at the end, so the next fetch ends the script.
class CScriptFile : public CBinaryFile {
 public:
  CScriptFile() = default;
  ~CScriptFile() { Clear(); }
  CScriptFile(const CScriptFile&) = delete;
  CScriptFile& operator=(const CScriptFile&) = delete;

  // Reads the container at path, unpacks and parses it. A damaged container raises the
  // container's error, as every unexpected error does.
  bool Load(const std::string& path);
  // The same for a container already in memory (consumed).
  bool LoadContainer(CBuffer<uint8_t>& container);
  // Takes an unpacked image and parses it.
  bool LoadImage(const std::vector<uint8_t>& image);
  bool Parse();
  void Clear();

  uint8_t ReadU8();
  int8_t ReadI8() { return static_cast<int8_t>(ReadU8()); }
  uint16_t ReadU16();
  uint32_t ReadU32();
  void ReadScriptString(std::string& out);
  // An argument list: a u8 count, then that many script strings.
  void ReadArgs(std::vector<std::string>& out);

  // 0xFF at the end of the code; otherwise the byte at the cursor, which it passes.
  uint8_t NextOpcode();
  // True when the operands of an instruction of these kinds lie wholly inside the code
  // from the cursor on. Moves nothing.
  bool OperandsFit(const script::OperandKind* kinds, size_t count) const;

  void Rewind() { cursor_ = 0; }
  bool JumpToLabel(uint32_t label);
  bool JumpToLabelEntry(uint32_t label, uint16_t entry);
  uint16_t GetReturnEntry(uint32_t label, uint16_t entry) const;
  // True when the label exists and has that entry.
  bool HasLabelEntry(uint32_t label, uint16_t entry) const;
  void GetScriptVersion(std::string& out) const;
  void CopyLabels(std::vector<ScriptLabelRecord>& out) const { out = labels_; }

  uint32_t Size() const { return size_; }
  uint32_t Cursor() const { return cursor_; }
  uint32_t EndOfCode() const { return endOfCode_; }
  uint32_t CurrentLabel() const { return currentLabel_; }
  uint16_t CurrentEntry() const { return currentEntry_; }
  uint8_t LastOpcode() const { return lastOpcode_; }
  const std::vector<std::string>& Strings() const { return strings_; }
  const std::vector<ScriptLabelRecord>& Labels() const { return labels_; }
  // Why the last Load or Parse failed (empty after success).
  const std::string& LastError() const { return error_; }

 private:
  const ScriptLabelRecord* FindLabel(uint32_t label) const;
  bool Fail(const std::string& why);
  // Moves the cursor to the end of the code: a read ran short.
  void Truncate() { cursor_ = endOfCode_; }

  CBuffer<uint8_t> data_;
  uint32_t size_ = 0;
  uint32_t cursor_ = 0;
  uint32_t endOfCode_ = 0;
  std::vector<ScriptLabelRecord> labels_;
  // Label number -> its first record in file order.
  std::unordered_map<uint32_t, size_t> labelIndex_;
  uint32_t currentLabel_ = 0;
  uint16_t currentEntry_ = 0;
  uint8_t lastOpcode_ = 0;
  std::vector<std::string> strings_;
  std::string error_;
};
