#include "host/RawInput.h"

namespace host {

RawInput& GetRawInput() {
  static RawInput input;
  return input;
}

uint8_t ScanCodeFromEvdev(uint32_t code) {
  // Evdev codes 1..88 are the scan codes of the main keyboard block.
  if (code >= 1 && code <= 88) return static_cast<uint8_t>(code);
  switch (code) {
    case 96: return 0x9C;   // keypad Enter
    case 97: return 0x9D;   // right Control
    case 98: return 0xB5;   // keypad divide
    case 99: return 0xB7;   // SysRq / Print
    case 100: return 0xB8;  // right Alt
    case 102: return 0xC7;  // Home
    case 103: return 0xC8;  // Up
    case 104: return 0xC9;  // Page Up
    case 105: return 0xCB;  // Left
    case 106: return 0xCD;  // Right
    case 107: return 0xCF;  // End
    case 108: return 0xD0;  // Down
    case 109: return 0xD1;  // Page Down
    case 110: return 0xD2;  // Insert
    case 111: return 0xD3;  // Delete
    case 119: return 0xC5;  // Pause
    case 89: return 0x73;   // Japanese Ro
    case 92: return 0x79;   // Henkan (convert)
    case 93: return 0x70;   // Katakana/Hiragana
    case 94: return 0x7B;   // Muhenkan (no convert)
    case 117: return 0x8D;  // keypad equals
    case 121: return 0xB3;  // keypad comma
    case 124: return 0x7D;  // Yen
    case 125: return 0xDB;  // left Windows
    case 126: return 0xDC;  // right Windows
    case 127: return 0xDD;  // Menu
    default: return 0;
  }
}

}  // namespace host
