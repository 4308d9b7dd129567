// Which gallery entries the seen lists unlock, as a table of seen records against one
// entry's variants; records as a damaged system file may hold them; pages and kinds that
// give no page at all.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "screens/ExtrasScreen.h"

namespace {

NamePairRecord Seen(const std::string& key, const std::string& label) {
  NamePairRecord r{};
  std::strncpy(r.key, key.c_str(), sizeof r.key - 1);
  std::strncpy(r.label, label.c_str(), sizeof r.label - 1);
  return r;
}

// Every byte of both fields set, no terminator anywhere.
NamePairRecord Unterminated() {
  NamePairRecord r;
  std::memset(&r, 'a', sizeof r);
  return r;
}

// One page whose entry 0 has the variants given (kind 0) and entry 1 one variant of kind 1.
std::unique_ptr<GalleryTable> Table(const std::vector<GalleryVariant>& variants) {
  auto table = std::make_unique<GalleryTable>();
  GalleryPageRec& page = table->pages[0];
  page.exists = 1;
  for (size_t v = 0; v < variants.size(); ++v) page.entries[0].variants[v] = variants[v];
  page.entries[1].kind = GALLERY_CHARACTER;
  page.entries[1].variants[0] = GalleryVariant{"chr", ""};
  return table;
}

}  // namespace

TEST(GalleryUnlocks, SeenRecordsAgainstAnEntrysVariants) {
  // The variants' texts point into strings that outlive the table, as the game's are kept.
  const std::string longKey(63, 'a');
  const struct {
    const char* what;
    std::vector<GalleryVariant> variants;
    std::vector<NamePairRecord> seen;
    uint8_t state;
    std::vector<uint8_t> variantSeen;
  } cases[] = {
      {"nothing seen", {{"ev", "a"}, {"ev", "b"}}, {}, GALLERY_ENTRY_LOCKED, {0, 0}},
      {"the first variant", {{"ev", "a"}, {"ev", "b"}}, {Seen("ev", "a")}, GALLERY_ENTRY_UNLOCKED, {1, 0}},
      {"the key with another label", {{"ev", "a"}}, {Seen("ev", "z")}, GALLERY_ENTRY_LOCKED, {0}},
      // The group seen with "a" first and "b" later: the later record unlocks its variant.
      {"a later label of the same key", {{"ev", "a"}, {"ev", "b"}}, {Seen("ev", "a"), Seen("ev", "b")},
       GALLERY_ENTRY_UNLOCKED, {1, 1}},
      {"only the later label", {{"ev", "a"}, {"ev", "b"}}, {Seen("other", "b"), Seen("ev", "b")},
       GALLERY_ENTRY_UNLOCKED, {0, 1}},
      {"an empty label takes any", {{"ev", ""}}, {Seen("ev", "NO NAME")}, GALLERY_ENTRY_UNLOCKED, {1}},
      {"a key that only begins like the picture", {{"ev", ""}}, {Seen("ev2", "a")}, GALLERY_ENTRY_LOCKED, {0}},
      // Fields without a terminator are read to their size and match nothing longer.
      {"an unterminated record", {{longKey.c_str(), ""}}, {Unterminated()}, GALLERY_ENTRY_LOCKED, {0}},
      {"a kind-1 picture in the event list", {{"chr", ""}}, {Seen("chr", "x")}, GALLERY_ENTRY_UNLOCKED, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto table = Table(c.variants);
    GalleryUnlocks out;
    ASSERT_TRUE(CheckGalleryUnlocks(*table, c.seen, {}, 0, out));
    EXPECT_EQ(out.state[0], c.state);
    for (size_t v = 0; v < c.variantSeen.size(); ++v) EXPECT_EQ(out.variantSeen[0][v], c.variantSeen[v]) << v;
    EXPECT_EQ(out.variantSeen[0][c.variantSeen.size()], 0);
    // Entry 1 is of kind 1: the event list never unlocks it.
    EXPECT_EQ(out.state[1], GALLERY_ENTRY_LOCKED);
    EXPECT_EQ(out.state[2], GALLERY_ENTRY_NONE);
  }
  // The same record in the character list unlocks entry 1.
  const auto table = Table({{"ev", ""}});
  GalleryUnlocks out;
  ASSERT_TRUE(CheckGalleryUnlocks(*table, {}, {Seen("chr", "x")}, 0, out));
  EXPECT_EQ(out.state[0], GALLERY_ENTRY_LOCKED);
  EXPECT_EQ(out.state[1], GALLERY_ENTRY_UNLOCKED);
}

TEST(GalleryUnlocks, NoPageForAMissingPageOrAnUnknownKind) {
  auto table = Table({{"ev", ""}});
  const std::vector<NamePairRecord> seen = {Seen("ev", "a")};
  GalleryUnlocks out;
  EXPECT_FALSE(CheckGalleryUnlocks(*table, seen, {}, 1, out));
  EXPECT_FALSE(CheckGalleryUnlocks(*table, seen, {}, kGalleryPageCount, out));
  // An entry of another kind resets what the entries before it had.
  table->pages[0].entries[3].kind = 2;
  EXPECT_FALSE(CheckGalleryUnlocks(*table, seen, {}, 0, out));
  EXPECT_EQ(out.state[0], GALLERY_ENTRY_NONE);
  EXPECT_EQ(out.variantSeen[0][0], 0);
}
