#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "records/SaveImage.h"

// The soak's game folder: the game's data linked, with a SaveData folder of its own that
// lasts from run to run, and the damage placed in it between runs.
namespace soak {

class CSoakFolder {
 public:
  // Links the entries of the game folder into a fresh folder; false with a reason.
  bool Make(const std::string& gameFolder, std::string* error);
  ~CSoakFolder();
  const std::string& Path() const { return path_; }

  // Before a run: what the slots and System.dat hold, then now and then a damaged slot or a
  // damaged System.dat. Returns what was placed ("" for nothing).
  std::string PlaceDamage(std::mt19937& rng);
  // What the slots and System.dat hold now, for CheckAfterRun (PlaceDamage takes it too).
  void Snapshot();
  // After a run: every slot that was whole before it and was not the one damaged is whole
  // still, and System.dat is whole, its read marks kept when it was whole before. Each
  // fault found is added to faults.
  void CheckAfterRun(std::vector<std::string>& faults) const;

  uint32_t WholeSlots() const;

 private:
  std::string SlotPath(uint32_t slot) const;
  std::string SystemPath() const;
  bool SlotWhole(uint32_t slot) const;
  // The read marks of a whole System.dat; false for a damaged one.
  bool ReadSystem(std::vector<uint16_t>* readMarks) const;
  std::string DamageSlot(std::mt19937& rng);
  std::string DamageSystem(std::mt19937& rng);

  std::string path_;
  std::array<bool, kSaveSlotCount> wholeBefore_{};
  int32_t damagedSlot_ = -1;
  bool systemWholeBefore_ = false;
  std::vector<uint16_t> readMarksBefore_;
};

}  // namespace soak
