#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace resources {

// The pictures built into the program: PNG files painted at build time from
// resources/pictures, one per resource id, embedded like the dialog templates.
struct PictureResource {
  uint16_t id;
  std::string_view png;
};

const std::vector<PictureResource>& PictureResources();
// Empty when no picture has the id.
std::string_view FindPicture(uint16_t id);

// The picture of the About box that opens the title's web page.
constexpr uint16_t kAboutPicture = 113;

}  // namespace resources
