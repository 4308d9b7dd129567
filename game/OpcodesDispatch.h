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

// The VM's two dispatch tables. Their handlers belong to every subsystem that brings
// instructions, so the program fills them (program/OpcodeTable.cpp) and hands them to the
// game object.
struct OpcodeTables {
  OpcodeEntry oneByte[kOneByteOpcodeTableSize];
  OpcodeEntry second[kSecondOpcodeTableSize];
};
