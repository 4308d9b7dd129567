// Which gallery entries the seen lists unlock.
#include <cstring>

#include "screens/ExtrasScreen.h"

namespace {

// The record's field as a text of at most its size: a record read from a damaged file
// may lack its terminator.
bool FieldEquals(const char* field, size_t size, const TableText& text) {
  return std::strlen(text.c_str()) < size && std::strncmp(field, text.c_str(), size) == 0;
}

// Any record with the picture as its key and, unless the label is empty, the label: the
// list holds one record per picture shown, so the same key comes once per label seen.
bool WasSeen(const std::vector<NamePairRecord>& list, const GalleryVariant& variant) {
  for (const NamePairRecord& record : list) {
    if (!FieldEquals(record.key, sizeof record.key, variant.picture)) continue;
    if (variant.label.empty() || FieldEquals(record.label, sizeof record.label, variant.label)) return true;
  }
  return false;
}

}  // namespace

bool CheckGalleryUnlocks(const GalleryTable& table, const std::vector<NamePairRecord>& eventSeenList,
                         const std::vector<NamePairRecord>& characterSeenList, uint32_t page, GalleryUnlocks& out) {
  out = GalleryUnlocks{};
  if (page >= kGalleryPageCount || table.pages[page].exists == 0) return false;
  for (uint32_t e = 0; e < kGalleryEntryCount; ++e) {
    const GalleryEntryRec& entry = table.pages[page].entries[e];
    if (entry.kind != GALLERY_EVENT && entry.kind != GALLERY_CHARACTER) {
      out = GalleryUnlocks{};
      return false;
    }
    const std::vector<NamePairRecord>& list = entry.kind == GALLERY_EVENT ? eventSeenList : characterSeenList;
    for (uint32_t v = 0; v < kGalleryVariantCount && !entry.variants[v].picture.empty(); ++v) {
      if (out.state[e] == GALLERY_ENTRY_NONE) out.state[e] = GALLERY_ENTRY_LOCKED;
      if (!WasSeen(list, entry.variants[v])) continue;
      out.state[e] = GALLERY_ENTRY_UNLOCKED;
      out.variantSeen[e][v] = 1;
    }
  }
  return true;
}
