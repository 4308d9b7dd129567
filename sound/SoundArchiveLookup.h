#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/FirstIndexTable.h"

struct SoundArchiveEntry;

// Finds the first entry, in index order, whose stored name begins with a given name,
// without walking the index. Names are asked for with few different lengths (a voice
// name, an effect name): for each length asked for, a table from the names' first that
// many bytes to the first entry having them is built at the first look-up and kept. Past
// a few lengths, the rest are answered by walking the index.
// Refers to the entries it was built over: built again whenever the index changes.
class CSoundArchiveLookup {
 public:
  static constexpr uint32_t kNone = CFirstIndexTable::kNone;

  void Build(const std::vector<SoundArchiveEntry>& entries);
  void Clear();
  // The index of the first entry whose name begins with prefix; kNone when none does.
  uint32_t FindFirst(std::string_view prefix) const;
  // How many tables of name prefixes have been built since Build.
  size_t TablesBuilt() const { return tables_.size(); }

 private:
  struct PrefixTable {
    size_t length;
    CFirstIndexTable firsts;
  };
  static constexpr size_t kMaxTables = 4;

  const PrefixTable* TableFor(size_t length) const;
  uint32_t Walk(std::string_view prefix) const;
  std::string_view Name(uint32_t i) const;

  const std::vector<SoundArchiveEntry>* entries_ = nullptr;
  mutable std::vector<PrefixTable> tables_;  // look-ups happen on the main thread only
};
