#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/container/ContainerWriter.h"

// The script assembler: readable UTF-8 source to the byte-code script image (code, string
// table, label table, code end and label-table offset), with Shift-JIS texts.
//
// Source, one statement per line; ";" or "//" starts a comment:
//   version "1.00"            string 0 of the string table (the version text)
//   string "text"             a further string of the table
//   label 10 opening          a label: number (0..11999) and an optional name for references;
//                             its entry 0 starts here
//   entry                     a new entry (resume point) of the current label starts here
//   byte 0x48, 0              raw bytes into the code
//   Push -5                   an instruction: mnemonic, then its operands separated by commas
// Operands: numbers (decimal or 0x hex), label names where a label number is wanted,
// "texts" (\" \\ \n \t escapes), the word `entry` for the number of the current entry, and
// argument lists in parentheses: ("a", 10, opening) - numbers and label names become
// decimal texts.
// Entries follow the calls: right after CallLabel, callbranch, MapMove and Simulation 12 a
// new entry starts by itself, and it is the return entry of the entry that made the call.
namespace assembler {

struct AssemblyError {
  int line = 0;
  std::string message;
  std::string ToString() const;
};

struct AssemblyResult {
  std::vector<uint8_t> image;
  std::vector<AssemblyError> errors;
  bool Ok() const { return errors.empty(); }
};

AssemblyResult AssembleScript(std::string_view sourceUtf8);

// The script file: the image inside a compression container (stored, zlib or bzip2);
// empty when packing fails.
std::vector<uint8_t> AssembleToContainer(const std::vector<uint8_t>& image, container::Format format);

// Source file to script file, written whole. False with the errors ("line N: ...") on
// failure.
bool AssembleFile(const std::string& sourcePath, const std::string& outputPath, container::Format format,
                  std::vector<std::string>& errors);

}  // namespace assembler
