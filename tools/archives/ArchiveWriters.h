#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/AnimeArchive.h"
#include "host/Geometry.h"
#include "tools/container/ContainerWriter.h"

// Writers of the picture ("IMAGEDATE "), animation ("ANIMEIMAGE") and mask ("MK") archives.
namespace archives {

// Stored group and animation names carry 4 bytes after the name the game asks for.
constexpr char kStoredNameSuffix[] = ".png";

struct Picture {
  std::string group;  // Shift-JIS, as the game asks for it (the suffix is added)
  std::string item;   // Shift-JIS
  uint32_t width = 0;
  uint32_t height = 0;
  RECT rect{};
  std::vector<uint32_t> pixels;  // rect-sized, 0xAARRGGBB
};

struct Cel {
  RECT rect{};
  std::vector<uint32_t> pixels;
  std::vector<PartRec> track;  // one record per step
};

struct Animation {
  std::string name;  // Shift-JIS, as asked for (the suffix is added)
  uint32_t width = 800;
  uint32_t height = 600;
  uint32_t markStep = 0;
  std::vector<uint32_t> stepTimes;  // 10 ms units
  std::vector<Cel> cels;
};

struct Mask {
  std::string name;            // exact, as asked for
  std::vector<uint8_t> levels;  // one byte per pixel
};

// False (with a reason) when a picture's pixels do not fill its rectangle, a track has
// not one record per step, or a container cannot be packed.
bool BuildImageArchive(const std::vector<Picture>& pictures, container::Format format, std::vector<uint8_t>& out,
                       std::string* error = nullptr);
bool BuildAnimeArchive(const std::vector<Animation>& animations, container::Format format,
                       std::vector<uint8_t>& out, std::string* error = nullptr);
bool BuildMaskArchive(const std::vector<Mask>& masks, container::Format format, std::vector<uint8_t>& out,
                      std::string* error = nullptr);

}  // namespace archives
