#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// Compares a picture (0xAARRGGBB, rows top-down) pixel for pixel with the golden PNG of
// that name in the test data folder, and reports the differing pixels. With
// CORVANEL_UPDATE_GOLDENS=1 the PNG is rewritten from the picture instead, and the test
// fails all the same, so that the update mode cannot be left on: run again without it.
// opaqueOnly compares the colour channels alone (pictures whose alpha means nothing).
void ExpectMatchesGolden(const std::string& file, const uint32_t* pixels, uint32_t width, uint32_t height,
                         bool opaqueOnly = false);

}  // namespace testing_support
