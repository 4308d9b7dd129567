#pragma once
#include <string>
#include <vector>

#include "tools/archives/ArchiveWriters.h"

// Readable sources of the archives. Names are UTF-8 in the manifest and Shift-JIS in the
// archive; picture files are PNG, relative to the manifest's folder.
//
// Pictures:  format zlib|bzip2|stored
//            picture <group> <item> <file.png> <left> <top>
//            fill <group> <item> <width> <height> <AARRGGBB> <left> <top>
//            size <width> <height>          (logical size of the picture above; default its own)
// Animations: animation <name> <canvas width> <canvas height> <mark step>
//            steps <time> <time> ...         (10 ms units)
//            cel <file.png> <left> <top>  |  cel-fill <width> <height> <AARRGGBB> <left> <top>
//            at <visible> <x> <y> <opacity>  (one line per step, after each cel)
// Masks:     mask <name> <file.png>          (the grey level of each pixel)
//            gradient <name> <width> <height> horizontal|vertical|radial
//            blinds <name> <width> <height> <strip width>  (each strip ramps up from its left edge)
namespace archives {

bool ReadPictureManifest(const std::string& path, std::vector<Picture>& pictures, container::Format& format,
                         std::string* error);
bool ReadAnimationManifest(const std::string& path, std::vector<Animation>& animations, container::Format& format,
                           std::string* error);
bool ReadMaskManifest(const std::string& path, std::vector<Mask>& masks, container::Format& format,
                      std::string* error);

// Reads the manifest of the kind ("images", "anime" or "masks") and writes its archive.
bool PackArchive(const std::string& kind, const std::string& manifest, const std::string& output,
                 std::string* error);

}  // namespace archives
