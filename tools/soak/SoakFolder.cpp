/*
 * Builds a throwaway game folder, spoils save files in it between runs and checks that a run lost
 * nothing else. Make comes first and sets path_, on which the other paths rest. Before a run
 * PlaceDamage may spoil one slot or System.dat, then Snapshot records what is whole; after the run
 * CheckAfterRun compares the files with that record. SlotWhole and ReadSystem decide what counts
 * as whole on both sides. The destructor removes the folder.
 */
#include "tools/soak/SoakFolder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "game/SystemData.h"

namespace fs = std::filesystem;

namespace soak {
namespace {

// A file that cannot be opened gives an empty vector, which DamageSystem relies on when there is
// no System.dat yet.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // An earlier damage may have left a folder at this path, and a folder cannot be opened for
  // writing.
  if (fs::is_directory(path, ec)) fs::remove_all(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Both ends of the distribution are inclusive, so Below(rng, 6) gives 0 to 5. n must be at least
// 1, as 0 - 1 would wrap to the largest uint32_t.
uint32_t Below(std::mt19937& rng, uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng); }

// The count is an upper bound on the bytes changed: a position can be drawn twice, and a new byte
// can equal the old. The empty test also keeps Below from getting 0.
void Scribble(std::mt19937& rng, std::vector<uint8_t>& bytes, uint32_t count) {
  for (uint32_t i = 0; i < count && !bytes.empty(); ++i) bytes[Below(rng, static_cast<uint32_t>(bytes.size()))] = static_cast<uint8_t>(rng());
}

std::vector<uint8_t> Noise(std::mt19937& rng, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

}  // namespace

bool CSoakFolder::Make(const std::string& gameFolder, std::string* error) {
  std::error_code ec;
  // A relative link target is resolved from the link's own folder, so the links made below need an
  // absolute one.
  const fs::path game = fs::absolute(gameFolder, ec);
  if (!fs::is_directory(game, ec)) {
    *error = "no game folder " + gameFolder;
    return false;
  }
  std::random_device rd;
  for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
    const fs::path p = fs::temp_directory_path() / ("corvanel-soak-" + std::to_string(rd()));
    // create_directory returns false for a name already there, so the loop draws another number
    // and never adopts an existing folder.
    if (fs::create_directory(p, ec)) path_ = p.string();
  }
  if (path_.empty()) {
    *error = "cannot make a folder for the soak";
    return false;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(game, ec)) {
    const fs::path name = entry.path().filename();
    // A linked SaveData would send the soak's saves and damage into the player's own files.
    if (name == "SaveData" || name == "DEBUG.INI") continue;
    fs::create_symlink(entry.path(), fs::path(path_) / name, ec);
    if (ec) {
      *error = "cannot link " + entry.path().string() + ": " + ec.message();
      // path_ stays set here, so the destructor still clears the half-filled folder.
      return false;
    }
  }
  fs::create_directory(fs::path(path_) / "SaveData", ec);
  return true;
}

// remove_all deletes a symlink itself without following it, so the game's data stays. An empty
// path_ means Make created nothing.
CSoakFolder::~CSoakFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);  // links and the soak's own saves only
}

std::string CSoakFolder::SlotPath(uint32_t slot) const { return path_ + "/" + SaveSlotFileName(slot, 0); }
std::string CSoakFolder::SystemPath() const { return path_ + "/SaveData/System.dat"; }

// Tests the size and the two tags, not the contents: a slot with wild counts behind good tags
// still passes as whole.
bool CSoakFolder::SlotWhole(uint32_t slot) const {
  std::error_code ec;
  const std::string path = SlotPath(slot);
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != kSaveImageSize) return false;
  auto image = std::make_unique<SaveImageRecord>();
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(image.get()), sizeof *image)) return false;
  return std::memcmp(image->tag, kSaveTag, kSaveTagLength) == 0 &&
         std::memcmp(image->productTag, kSaveProductTag, kSaveTagLength) == 0;
}

uint32_t CSoakFolder::WholeSlots() const {
  uint32_t n = 0;
  for (uint32_t slot = 0; slot < kSaveSlotCount; ++slot) n += SlotWhole(slot) ? 1 : 0;
  return n;
}

// On failure readMarks is left as it was. It may be null when just the verdict is wanted.
bool CSoakFolder::ReadSystem(std::vector<uint16_t>* readMarks) const {
  std::error_code ec;
  if (!fs::is_regular_file(SystemPath(), ec)) return false;
  const std::vector<uint8_t> bytes = ReadAll(SystemPath());
  auto block = std::make_unique<SettingsBlock>();
  std::vector<NamePairRecord> events, characters;
  if (!DecodeSystemData(bytes.data(), bytes.size(), *block, events, characters)) return false;
  if (readMarks) readMarks->assign(std::begin(block->ReadMarks), std::end(block->ReadMarks));
  return true;
}

std::string CSoakFolder::PlaceDamage(std::mt19937& rng) {
  std::error_code ec;
  // A folder left in a slot's place by an earlier run goes, so damage does not pile up.
  for (uint32_t slot = 0; slot < kSaveSlotCount; ++slot) {
    if (fs::is_directory(SlotPath(slot), ec)) fs::remove_all(SlotPath(slot), ec);
  }
  // Cleared for each run, so that a run without slot damage has no slot excused in CheckAfterRun.
  damagedSlot_ = -1;
  std::string placed;
  // Rolls 0 to 2 damage a slot, 3 damages System.dat, and 4 and 5 place nothing.
  const uint32_t roll = Below(rng, 6);
  if (roll < 3) placed = DamageSlot(rng);
  else if (roll == 3) placed = DamageSystem(rng);
  // Taken after the damage, so that what was spoiled here is not blamed on the run.
  Snapshot();
  return placed;
}

void CSoakFolder::Snapshot() {
  for (uint32_t slot = 0; slot < kSaveSlotCount; ++slot) wholeBefore_[slot] = SlotWhole(slot);
  systemWholeBefore_ = ReadSystem(&readMarksBefore_);
}

std::string CSoakFolder::DamageSlot(std::mt19937& rng) {
  const uint32_t slot = Below(rng, kSaveSlotCount);
  damagedSlot_ = static_cast<int32_t>(slot);
  // A whole slot to spoil, when there is one.
  std::vector<uint8_t> whole;
  for (uint32_t s = 0; s < kSaveSlotCount && whole.empty(); ++s) {
    if (SlotWhole(s)) whole = ReadAll(SlotPath(s));
  }
  // Noise of full size keeps the record cast in the wild counts case within the buffer.
  if (whole.empty()) whole = Noise(rng, kSaveImageSize);
  const std::string name = "slot " + std::to_string(slot);
  switch (Below(rng, 6)) {
    case 0:
      // The size drawn is at most kSaveImageSize - 1, so the result always fails SlotWhole's size
      // test.
      whole.resize(Below(rng, kSaveImageSize));
      WriteAll(SlotPath(slot), whole);
      return name + " cut short";
    case 1:
      WriteAll(SlotPath(slot), Noise(rng, kSaveImageSize));
      return name + " noise";
    case 2:
      Scribble(rng, whole, 1 + Below(rng, 64));
      WriteAll(SlotPath(slot), whole);
      return name + " scribbled";
    case 3: {
      // Tags right, counts and position wild.
      auto image = reinterpret_cast<SaveImageRecord*>(whole.data());
      image->valueStackCount = rng();
      image->callCount = rng();
      image->choiceCount = rng();
      image->mapPointCount = rng();
      WriteAll(SlotPath(slot), whole);
      return name + " wild counts";
    }
    case 4:
      WriteAll(SlotPath(slot), {});
      return name + " empty";
    default: {
      std::error_code ec;
      // The folder cannot be created while a file holds the name.
      fs::remove_all(SlotPath(slot), ec);
      fs::create_directory(SlotPath(slot), ec);
      return name + " a folder";
    }
  }
}

std::string CSoakFolder::DamageSystem(std::mt19937& rng) {
  std::vector<uint8_t> bytes = ReadAll(SystemPath());
  switch (Below(rng, 4)) {
    case 0:
      bytes.resize(Below(rng, kSystemDataMinSize));
      WriteAll(SystemPath(), bytes);
      return "System.dat cut short";
    case 1:
      WriteAll(SystemPath(), Noise(rng, kSystemDataEmptySize + Below(rng, 4096)));
      return "System.dat noise";
    case 2:
      // The loop below writes up to index kSettingsBlockSize + 3, so a missing or short file gives
      // way to noise first.
      if (bytes.size() < kSystemDataEmptySize) bytes = Noise(rng, kSystemDataEmptySize);
      // The seen lists' counts, huge.
      for (size_t i = kSettingsBlockSize; i < kSettingsBlockSize + 4; ++i) bytes[i] = static_cast<uint8_t>(rng());
      bytes.resize(bytes.size() + Below(rng, 300));
      WriteAll(SystemPath(), bytes);
      return "System.dat wild counts";
    default:
      Scribble(rng, bytes, 1 + Below(rng, 64));
      WriteAll(SystemPath(), bytes);
      return "System.dat scribbled";
  }
}

void CSoakFolder::CheckAfterRun(std::vector<std::string>& faults) const {
  for (uint32_t slot = 0; slot < kSaveSlotCount; ++slot) {
    // The damaged slot is excused because scribbled or wild-count damage can leave it whole by its
    // tags. If slot 7 was damaged, losing it is no fault, while losing a whole slot 8 is.
    if (wholeBefore_[slot] && static_cast<int32_t>(slot) != damagedSlot_ && !SlotWhole(slot)) {
      faults.push_back("slot " + std::to_string(slot) + " was whole before the run and is lost");
    }
  }
  std::vector<uint16_t> marks;
  // Asked even when System.dat was damaged before the run, since closing the game writes the
  // settings anew.
  if (!ReadSystem(&marks)) {
    faults.push_back("System.dat is not whole after the run closed the game");
    return;
  }
  // Without a whole file beforehand, readMarksBefore_ may still hold marks from an earlier
  // snapshot, so there is nothing to compare.
  if (!systemWholeBefore_) return;
  for (size_t i = 0; i < marks.size() && i < readMarksBefore_.size(); ++i) {
    // Marks may stay or rise: 12 to 15 passes, 12 to 9 is a fault. The first one found ends the
    // check, so one bad file does not flood the list.
    if (marks[i] < readMarksBefore_[i]) {
      faults.push_back("the read mark of label " + std::to_string(i) + " went back");
      return;
    }
  }
}

}  // namespace soak
