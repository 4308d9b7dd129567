#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The instruction set of the script byte code: every opcode with its operands, in one
// table that the VM's fetch and the assembler share. Plain data, no dependencies.
namespace script {

// How one operand is stored in the code.
enum class OperandKind : uint8_t {
  U8,     // 1 byte
  I8,     // 1 byte, signed
  U16,    // 2 bytes, little-endian
  U32,    // 4 bytes, little-endian (signed where the instruction wants it)
  Label,  // a u32 label number
  Entry,  // a u16 entry index of the current label
  Str,    // u16 length, the bytes, a zero byte
  Args,   // u8 count, then that many strings
};

constexpr size_t kMaxOperands = 3;

struct OpcodeSpec {
  uint16_t code;         // 0x00..0x47, or 0x8000..0x8004 for the two-byte codes
  const char* mnemonic;  // the assembler's name (ASCII)
  const char* name;      // the instruction's own name (UTF-8), as its messages print it
  uint8_t operandCount;
  OperandKind operands[kMaxOperands];
};

constexpr bool IsTwoByteCode(uint16_t code) { return code >= 0x8000; }

using K = OperandKind;

// Every opcode, the one-byte ones first in code order, then 80 00 to 80 04.
inline constexpr OpcodeSpec kOpcodeSpecs[] = {
    {0x00, "Nop", "Nop", 0, {}},
    {0x01, "ClearChoices", "ClearChoices", 0, {}},
    {0x02, "AddChoice", "AddChoice", 2, {K::U8, K::Str}},
    {0x03, "ShowChoices", "ShowChoices", 0, {}},
    {0x04, "ClearImage", "ClearImage", 2, {K::U8, K::U8}},
    {0x05, "ShowImage", "ShowImage", 2, {K::U8, K::Args}},
    {0x06, "UpdateScreen", "UpdateScreen", 0, {}},
    {0x07, "Effect", "Effect", 2, {K::U8, K::Args}},
    {0x08, "SetTransitionFrames", "SetTransitionFrames", 1, {K::U8}},
    {0x09, "SetTextSize", "SetTextSize", 1, {K::I8}},
    {0x0A, "Message", "Message", 1, {K::Str}},
    {0x0B, "PlayBgm", "PlayBgm", 1, {K::Args}},
    {0x0C, "StopBgm", "StopBgm", 0, {}},
    {0x0D, "PlaySe", "PlaySe", 1, {K::Args}},
    {0x0E, "PrepareVoice", "PrepareVoice", 1, {K::Args}},
    {0x0F, "ClearWait", "ClearWait", 0, {}},
    {0x10, "Wait", "Wait", 1, {K::U32}},
    {0x11, "WaitPage", "WaitPage", 0, {}},
    {0x12, "Push", "Push", 1, {K::U32}},
    {0x13, "POP_BACK", "POP_BACK", 0, {}},
    {0x14, "PushFlag", "PushFlag", 1, {K::U32}},
    {0x15, "PopFlag", "PopFlag", 1, {K::U32}},
    {0x16, "PushPerFlag", "PushPerFlag", 1, {K::U32}},
    {0x17, "PopPerFlag", "PopPerFlag", 1, {K::U32}},
    {0x18, "ADD", "ADD", 0, {}},
    {0x19, "SUB", "SUB", 0, {}},
    {0x1A, "EQUAL", "EQUAL", 0, {}},
    {0x1B, "GREATER", "GREATER", 0, {}},
    {0x1C, "LESS", "LESS", 0, {}},
    {0x1D, "AND", "AND", 0, {}},
    {0x1E, "OR", "OR", 0, {}},
    {0x1F, "NOT", "NOT", 0, {}},
    {0x20, "IFTRUE", "IFTRUE", 0, {}},
    {0x21, "IFFALSE", "IFFALSE", 0, {}},
    {0x22, "GoLabel", "GoLabel", 1, {K::Label}},
    {0x23, "CallLabel", "CallLabel", 1, {K::Label}},
    {0x24, "Ret", "Ret", 0, {}},
    {0x25, "SystemCommand", "SystemCommand", 1, {K::Args}},
    {0x26, "maximum", "maximum", 1, {K::U8}},
    {0x27, "minimum", "minimum", 1, {K::U8}},
    {0x28, "absolute", "absolute", 0, {}},
    {0x29, "PushLabelFlag", "PushLabelFlag", 1, {K::Label}},
    {0x2A, "LabelHeader", "LabelHeader", 2, {K::Label, K::Str}},
    {0x2B, "SavePoint", "SavePoint", 3, {K::U8, K::Entry, K::U16}},
    {0x2C, "Line", "Line", 1, {K::U16}},
    {0x2D, "maximumindex", "maximumindex", 1, {K::U8}},
    {0x2E, "minimumindex", "minimumindex", 1, {K::U8}},
    {0x2F, "callbranch", "callbranch", 1, {K::Args}},
    {0x30, "gobranch", "gobranch", 1, {K::Args}},
    {0x31, "AltChoices", "AltChoices", 1, {K::Args}},
    {0x32, "ErrorMessage", "ErrorMessage", 0, {}},
    {0x33, "ClearMapData", "ClearMapData", 1, {K::Args}},
    {0x34, "MapDataSet", "マップデータセット", 1, {K::Args}},
    {0x35, "MapMove", "マップ移動", 1, {K::Args}},
    {0x36, "DateOverlay", "DateOverlay", 1, {K::Args}},
    {0x37, "stack_dup", "stack_dup", 1, {K::U8}},
    {0x38, "stack_swap", "stack_swap", 1, {K::U8}},
    {0x39, "multiply", "multiply", 0, {}},
    {0x3A, "divide", "divide", 0, {}},
    {0x3B, "SetWindowBase", "SetWindowBase", 1, {K::U8}},
    {0x3C, "MessageWindow", "MessageWindow", 1, {K::U8}},
    {0x3D, "GameEnd", "GameEnd", 2, {K::U8, K::Args}},
    {0x3E, "ClearCharacters", "ClearCharacters", 0, {}},
    {0x3F, "Reserved3F", "Reserved", 0, {}},
    {0x40, "Reserved40", "Reserved", 0, {}},
    {0x41, "Reserved41", "Reserved", 0, {}},
    {0x42, "Reserved42", "Reserved", 0, {}},
    {0x43, "Reserved43", "Reserved", 0, {}},
    {0x44, "Reserved44", "Reserved", 0, {}},
    {0x45, "Reserved1", "Reserved1", 1, {K::U8}},
    {0x46, "Reserved46", "Reserved", 0, {}},
    {0x47, "PassThrough", "PassThrough", 0, {}},
    {0x8000, "Shake", "Shake", 2, {K::U8, K::U8}},
    {0x8001, "SceneCommand", "SceneCommand", 2, {K::U8, K::Args}},
    {0x8002, "random", "random", 0, {}},
    {0x8003, "Simulation", "シミュレーション", 1, {K::Args}},
    {0x8004, "PassThrough2", "PassThrough", 0, {}},
};

constexpr size_t kOpcodeSpecCount = sizeof(kOpcodeSpecs) / sizeof(kOpcodeSpecs[0]);
// The first table holds the one-byte codes 0x00..0x47, the second 80 00..80 04.
constexpr size_t kOneByteOpcodeCount = 0x48;
constexpr size_t kTwoByteOpcodeCount = 5;
static_assert(kOpcodeSpecCount == kOneByteOpcodeCount + kTwoByteOpcodeCount, "every opcode once");

// The table index of a code: one-byte codes by value, two-byte ones after them; -1 when
// the code is outside both tables.
constexpr int OpcodeIndex(uint16_t code) {
  if (code < kOneByteOpcodeCount) return code;
  if (code >= 0x8000 && code < 0x8000 + kTwoByteOpcodeCount) return static_cast<int>(kOneByteOpcodeCount + (code - 0x8000));
  return -1;
}

constexpr const OpcodeSpec* FindOpcode(uint16_t code) {
  const int index = OpcodeIndex(code);
  return index < 0 ? nullptr : &kOpcodeSpecs[index];
}

// By assembler mnemonic or by the instruction's printed name.
inline const OpcodeSpec* FindOpcodeByName(std::string_view name) {
  for (const OpcodeSpec& spec : kOpcodeSpecs) {
    if (name == spec.mnemonic) return &spec;
  }
  for (const OpcodeSpec& spec : kOpcodeSpecs) {
    if (name == spec.name && std::string_view(spec.name) != "Reserved" && std::string_view(spec.name) != "PassThrough") {
      return &spec;
    }
  }
  return nullptr;
}

// Bytes taken by the fixed-size operands, 0 for the variable kinds.
constexpr size_t FixedOperandSize(OperandKind kind) {
  switch (kind) {
    case OperandKind::U8:
    case OperandKind::I8:
      return 1;
    case OperandKind::U16:
    case OperandKind::Entry:
      return 2;
    case OperandKind::U32:
    case OperandKind::Label:
      return 4;
    default:
      return 0;
  }
}

constexpr bool IsVariableOperand(OperandKind kind) { return kind == OperandKind::Str || kind == OperandKind::Args; }

}  // namespace script

namespace script {
constexpr bool OpcodeTableInCodeOrder() {
  for (size_t i = 0; i < kOpcodeSpecCount; ++i) {
    if (OpcodeIndex(kOpcodeSpecs[i].code) != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(OpcodeTableInCodeOrder(), "the table is indexed by code");
}  // namespace script
