#pragma once
#include <cstddef>

#include "game/Game.h"
#include "game/Opcodes.h"

// One slot of the VM's dispatch tables: the instruction's handler and its operand kinds.
// A slot without a handler (an instruction of a part this build does not have yet) ends
// the script like a byte outside the tables when it is to run; skipped, it is passed over
// by its operand kinds.
struct OpcodeEntry {
  StateHandler handler;
  const script::OpcodeSpec* spec;
};

constexpr size_t kOneByteOpcodeTableSize = script::kOneByteOpcodeCount;  // 0x00..0x47
constexpr size_t kSecondOpcodeTableSize = script::kTwoByteOpcodeCount;   // 80 00..80 04

extern const OpcodeEntry kOpcodeTable[kOneByteOpcodeTableSize];
extern const OpcodeEntry kSecondOpcodeTable[kSecondOpcodeTableSize];
