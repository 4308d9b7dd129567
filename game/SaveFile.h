#pragma once
// Save slot files: their paths, and the checks a file passes before a load takes it.
#include <cstdint>
#include <string>

#include "records/SaveImage.h"

class CScriptFile;

// Creates the folder "SaveData/" (an existing one is no error) and forms the slot's path.
bool MakeSavePath(std::string& out, uint32_t slot, uint32_t startMode);

// Why a slot file cannot be loaded.
enum class SaveFileRefusal {
  None,
  Unreadable,        // missing, not a plain file, or not read whole
  WrongSize,
  WrongTag,
  ValueStackCount,
  ChoiceCount,
  MapPointCount,
  CallCount,
  StartMode,         // either copy outside 0..2
  TextSize,          // no such message font
  WindowBase,        // no such window base
  NoSuchPosition,    // the script has no such label or entry
};

// The file at path, read whole into image: a plain file of exactly the image's size.
SaveFileRefusal ReadSaveImageFile(const std::string& path, SaveImageRecord& image);
// The checks of an image read from a file, before anything of the game changes: the two
// tags, every count within its block, every number that picks an entry of a table within
// the table, and a script position that exists. Every text field is then cut inside its
// field.
SaveFileRefusal CheckSaveImage(SaveImageRecord& image, const CScriptFile& script);
