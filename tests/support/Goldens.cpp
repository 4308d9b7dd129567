/*
 * Resolves a golden's name against the test data folder, then either rewrites that PNG and fails,
 * or loads it and counts the pixels that differ under a channel mask. The sizes must match before
 * the pixels are compared, since the golden's pixel count also indexes the caller's buffer.
 */
#include "tests/support/Goldens.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/Png.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

void ExpectMatchesGolden(const std::string& file, const uint32_t* pixels, uint32_t width, uint32_t height,
                         bool opaqueOnly) {
  const std::string path = TestDataFolder() + "/" + file;
  const uint32_t mask = opaqueOnly ? 0x00FFFFFFu : 0xFFFFFFFFu;
  const char* update = std::getenv("CORVANEL_UPDATE_GOLDENS");
  const std::string mode = update ? update : "";
  if (mode == "1") {
    ASSERT_TRUE(host::WritePng(path, pixels, width, height, !opaqueOnly)) << "cannot write " << path;
    ADD_FAILURE() << file << " rewritten; check it, then run again without CORVANEL_UPDATE_GOLDENS";
    return;
  }
  // An ASSERT here returns from this function alone; the calling test runs on with the failure
  // recorded.
  ASSERT_TRUE(mode.empty() || mode == "0") << "CORVANEL_UPDATE_GOLDENS is 1 (rewrite) or unset, not '" << mode << "'";
  host::PngPicture golden;
  std::string error;
  ASSERT_TRUE(host::ReadPng(path, golden, &error)) << error << " (CORVANEL_UPDATE_GOLDENS=1 writes " << path << ")";
  ASSERT_EQ(golden.width, width) << file;
  ASSERT_EQ(golden.height, height) << file;
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < golden.pixels.size(); ++i) {
    if (((pixels[i] ^ golden.pixels[i]) & mask) == 0) continue;
    if (differing++ == 0) first = i;
  }
  // In a picture 800 wide, index 805 is reported as (5, 1).
  EXPECT_EQ(differing, 0u) << file << ": first at (" << first % width << ", " << first / width << "): " << std::hex
                           << pixels[first] << " where the golden has " << golden.pixels[first];
}

}  // namespace testing_support
