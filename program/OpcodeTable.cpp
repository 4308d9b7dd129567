#include "program/OpcodeTable.h"

using script::kOneByteOpcodeCount;
using script::kOpcodeSpecs;

// The handlers by code. A part that brings the handler of an instruction puts it into
// that instruction's slot here.
const OpcodeTables kOpcodeTables = {
  {
    {&CGame::Op_Nop, &kOpcodeSpecs[0x00]},
    {nullptr, &kOpcodeSpecs[0x01]},  // ClearChoices
    {nullptr, &kOpcodeSpecs[0x02]},  // AddChoice
    {nullptr, &kOpcodeSpecs[0x03]},  // ShowChoices
    {&CGame::Op_ClearImage, &kOpcodeSpecs[0x04]},
    {&CGame::Op_ShowImage, &kOpcodeSpecs[0x05]},
    {&CGame::Op_UpdateScreen, &kOpcodeSpecs[0x06]},
    {&CGame::Op_Effect, &kOpcodeSpecs[0x07]},
    {&CGame::Op_SetTransitionFrames, &kOpcodeSpecs[0x08]},
    {&CGame::Op_SetTextSize, &kOpcodeSpecs[0x09]},
    {&CGame::Op_Message, &kOpcodeSpecs[0x0A]},
    {&CGame::Op_PlayBgm, &kOpcodeSpecs[0x0B]},
    {&CGame::Op_StopBgm, &kOpcodeSpecs[0x0C]},
    {&CGame::Op_PlaySe, &kOpcodeSpecs[0x0D]},
    {&CGame::Op_PrepareVoice, &kOpcodeSpecs[0x0E]},
    {&CGame::Op_ClearWait, &kOpcodeSpecs[0x0F]},
    {&CGame::Op_Wait, &kOpcodeSpecs[0x10]},
    {&CGame::Op_WaitPage, &kOpcodeSpecs[0x11]},
    {&CGame::Op_Push, &kOpcodeSpecs[0x12]},
    {&CGame::Op_POP_BACK, &kOpcodeSpecs[0x13]},
    {&CGame::Op_PushFlag, &kOpcodeSpecs[0x14]},
    {&CGame::Op_PopFlag, &kOpcodeSpecs[0x15]},
    {&CGame::Op_PushPerFlag, &kOpcodeSpecs[0x16]},
    {&CGame::Op_PopPerFlag, &kOpcodeSpecs[0x17]},
    {&CGame::Op_ADD, &kOpcodeSpecs[0x18]},
    {&CGame::Op_SUB, &kOpcodeSpecs[0x19]},
    {&CGame::Op_EQUAL, &kOpcodeSpecs[0x1A]},
    {&CGame::Op_GREATER, &kOpcodeSpecs[0x1B]},
    {&CGame::Op_LESS, &kOpcodeSpecs[0x1C]},
    {&CGame::Op_AND, &kOpcodeSpecs[0x1D]},
    {&CGame::Op_OR, &kOpcodeSpecs[0x1E]},
    {&CGame::Op_NOT, &kOpcodeSpecs[0x1F]},
    {&CGame::Op_IFTRUE, &kOpcodeSpecs[0x20]},
    {&CGame::Op_IFFALSE, &kOpcodeSpecs[0x21]},
    {&CGame::Op_GoLabel, &kOpcodeSpecs[0x22]},
    {&CGame::Op_CallLabel, &kOpcodeSpecs[0x23]},
    {&CGame::Op_Ret, &kOpcodeSpecs[0x24]},
    {nullptr, &kOpcodeSpecs[0x25]},  // SystemCommand
    {&CGame::Op_maximum, &kOpcodeSpecs[0x26]},
    {&CGame::Op_minimum, &kOpcodeSpecs[0x27]},
    {&CGame::Op_absolute, &kOpcodeSpecs[0x28]},
    {&CGame::Op_PushLabelFlag, &kOpcodeSpecs[0x29]},
    {&CGame::Op_LabelHeader, &kOpcodeSpecs[0x2A]},
    {&CGame::Op_SavePoint, &kOpcodeSpecs[0x2B]},
    {&CGame::Op_Line, &kOpcodeSpecs[0x2C]},
    {&CGame::Op_maximumindex, &kOpcodeSpecs[0x2D]},
    {&CGame::Op_minimumindex, &kOpcodeSpecs[0x2E]},
    {&CGame::Op_callbranch, &kOpcodeSpecs[0x2F]},
    {&CGame::Op_gobranch, &kOpcodeSpecs[0x30]},
    {nullptr, &kOpcodeSpecs[0x31]},  // AltChoices
    {&CGame::Op_ErrorMessage, &kOpcodeSpecs[0x32]},
    {nullptr, &kOpcodeSpecs[0x33]},  // ClearMapData
    {nullptr, &kOpcodeSpecs[0x34]},  // MapDataSet
    {nullptr, &kOpcodeSpecs[0x35]},  // MapMove
    {nullptr, &kOpcodeSpecs[0x36]},  // DateOverlay
    {&CGame::Op_stack_dup, &kOpcodeSpecs[0x37]},
    {&CGame::Op_stack_swap, &kOpcodeSpecs[0x38]},
    {&CGame::Op_multiply, &kOpcodeSpecs[0x39]},
    {&CGame::Op_divide, &kOpcodeSpecs[0x3A]},
    {&CGame::Op_SetWindowBase, &kOpcodeSpecs[0x3B]},
    {&CGame::Op_MessageWindow, &kOpcodeSpecs[0x3C]},
    {nullptr, &kOpcodeSpecs[0x3D]},  // GameEnd
    {&CGame::Op_ClearCharacters, &kOpcodeSpecs[0x3E]},
    {&CGame::Op_Reserved, &kOpcodeSpecs[0x3F]},
    {&CGame::Op_Reserved, &kOpcodeSpecs[0x40]},
    {&CGame::Op_Reserved, &kOpcodeSpecs[0x41]},
    {&CGame::Op_Reserved, &kOpcodeSpecs[0x42]},
    {&CGame::Op_Reserved, &kOpcodeSpecs[0x43]},
    {&CGame::Op_Reserved, &kOpcodeSpecs[0x44]},
    {&CGame::Op_Reserved1, &kOpcodeSpecs[0x45]},
    {&CGame::Op_Reserved, &kOpcodeSpecs[0x46]},
    {&CGame::Op_PassThrough, &kOpcodeSpecs[0x47]},
  },
  {
    {&CGame::Op_Shake, &kOpcodeSpecs[kOneByteOpcodeCount + 0]},
    {&CGame::Op_SceneCommand, &kOpcodeSpecs[kOneByteOpcodeCount + 1]},
    {&CGame::Op_random, &kOpcodeSpecs[kOneByteOpcodeCount + 2]},
    {&CGame::Op_Simulation, &kOpcodeSpecs[kOneByteOpcodeCount + 3]},  // Simulation
    {&CGame::Op_PassThrough, &kOpcodeSpecs[kOneByteOpcodeCount + 4]},
  },
};
