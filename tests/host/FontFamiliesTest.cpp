/*
 * Checks which font families are offered for Japanese text and which one a requested face is
 * opened as; the IPA families named here have to be installed where it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/Glyphs.h"

namespace {

bool Has(const std::vector<std::string>& families, const std::string& family) {
  return std::find(families.begin(), families.end(), family) != families.end();
}

TEST(FontFamilies, TheChooserOffersOnlyFamiliesThatCoverJapanese) {
  const std::vector<std::string> families = host::JapaneseFontFamilies();
  EXPECT_TRUE(Has(families, "IPAGothic"));
  EXPECT_TRUE(Has(families, u8"IPA明朝"));  // every name a family goes by
  EXPECT_FALSE(Has(families, "DejaVu Sans"));
  // std::string compares byte by byte, so a name in kanji sorts after those in plain ASCII.
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
}

TEST(FontFamilies, AFaceIsOpenedAsTheTextRendererDrawsIt) {
  // A Windows face maps to its IPA counterpart, while an installed family keeps its own name.
  EXPECT_EQ(host::InstalledFamilyFor(u8"ＭＳ ゴシック"), "IPAGothic");
  EXPECT_EQ(host::InstalledFamilyFor(u8"ＭＳ 明朝"), "IPAMincho");
  EXPECT_EQ(host::InstalledFamilyFor("IPAPMincho"), "IPAPMincho");
  // A face this system lacks stands in as a font that covers Japanese.
  const std::string standIn = host::InstalledFamilyFor("A Face Nobody Has");
  EXPECT_TRUE(Has(host::JapaneseFontFamilies(), standIn)) << standIn;
  EXPECT_EQ(host::InstalledFamilyFor(""), standIn);
}

}  // namespace
