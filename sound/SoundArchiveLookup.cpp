/*
 * Answers name-prefix searches over the archive index that Build points it at. FindFirst asks
 * TableFor for the table of the prefix's length, built at its first use, and falls back to Walk
 * when there is no room for another table. Both ways give the lowest matching index.
 */
#include "sound/SoundArchiveLookup.h"

#include "sound/SoundLoader.h"

void CSoundArchiveLookup::Build(const std::vector<SoundArchiveEntry>& entries) {
  Clear();
  entries_ = &entries;
}

void CSoundArchiveLookup::Clear() {
  entries_ = nullptr;
  tables_.clear();
}

std::string_view CSoundArchiveLookup::Name(uint32_t i) const { return (*entries_)[i].name; }

const CSoundArchiveLookup::PrefixTable* CSoundArchiveLookup::TableFor(size_t length) const {
  for (const PrefixTable& t : tables_) {
    if (t.length == length) return &t;
  }
  // A fifth length gets no table: FindFirst then walks the index for it.
  if (tables_.size() == kMaxTables) return nullptr;
  // Entries go in in index order, so each prefix keeps the first entry that has it.
  PrefixTable& t = tables_.emplace_back(PrefixTable{length, {}});
  const uint32_t count = static_cast<uint32_t>(entries_->size());
  t.firsts.Reset(count);
  for (uint32_t i = 0; i < count; ++i) {
    const std::string_view name = Name(i);
    // A shorter name cannot begin with a prefix of this length.
    if (name.size() < length) continue;
    const std::string_view prefix = name.substr(0, length);
    t.firsts.AddFirst(CFirstIndexTable::Hash(prefix), i,
                      [&](uint32_t j) { return Name(j).substr(0, length) == prefix; });
  }
  return &t;
}

uint32_t CSoundArchiveLookup::Walk(std::string_view prefix) const {
  for (uint32_t i = 0; i < entries_->size(); ++i) {
    if (Name(i).substr(0, prefix.size()) == prefix) return i;
  }
  return kNone;
}

uint32_t CSoundArchiveLookup::FindFirst(std::string_view prefix) const {
  if (!entries_ || entries_->empty()) return kNone;
  if (prefix.empty()) return 0;  // every name begins with nothing
  const PrefixTable* t = TableFor(prefix.size());
  if (!t) return Walk(prefix);
  // Names are compared as well, as different prefixes can share a hash.
  return t->firsts.Find(CFirstIndexTable::Hash(prefix),
                        [&](uint32_t j) { return Name(j).substr(0, prefix.size()) == prefix; });
}
