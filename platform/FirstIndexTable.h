#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The first entry index of each key of an archive's index, found by hash. The table holds
// only indexes: a key is compared through the caller's test against the entries
// themselves, so nothing is copied and nothing is allocated per entry. Entries are added
// in index order and a key already present keeps its first entry, so a look-up gives what
// a walk from the start of the index would find.
class CFirstIndexTable {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  static uint64_t Hash(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }
  static uint64_t Hash(std::string_view a, std::string_view b) { return Hash(a) * 0x9E3779B97F4A7C15ull ^ Hash(b); }

  void Clear() {
    slots_.clear();
    mask_ = 0;
  }
  // Empties the table and sizes it for up to `count` keys (at most `count` adds follow).
  void Reset(size_t count) {
    size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    slots_.assign(capacity, Slot{kNone, 0});
    mask_ = capacity - 1;
  }
  // same(i): whether entry i has the key being added. Returns the entry the key keeps:
  // index, or the earlier entry that has it.
  template <class Same>
  uint32_t AddFirst(uint64_t hash, uint32_t index, Same same) {
    for (size_t s = hash & mask_;; s = (s + 1) & mask_) {
      Slot& slot = slots_[s];
      if (slot.index == kNone) {
        slot = Slot{index, Tag(hash)};
        return index;
      }
      if (slot.tag == Tag(hash) && same(slot.index)) return slot.index;
    }
  }
  // matches(i): whether entry i has the key looked for. kNone when no entry has it.
  template <class Matches>
  uint32_t Find(uint64_t hash, Matches matches) const {
    if (slots_.empty()) return kNone;
    for (size_t s = hash & mask_;; s = (s + 1) & mask_) {
      const Slot& slot = slots_[s];
      if (slot.index == kNone) return kNone;
      if (slot.tag == Tag(hash) && matches(slot.index)) return slot.index;
    }
  }

 private:
  struct Slot {
    uint32_t index;
    uint32_t tag;  // high bits of the hash: most other keys are passed over without a comparison
  };
  static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
};
