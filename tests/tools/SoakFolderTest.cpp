// The soak's check after a run: a slot or the settings that were whole before it and are
// lost or damaged after it are reported, and a run that kept them reports nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/SystemData.h"
#include "records/SaveImage.h"
#include "tests/support/TempFolder.h"
#include "tools/soak/SoakFolder.h"

namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A soak folder holding one whole slot (5) and a System.dat with a read mark, as a run
// found them.
struct SoakSaves {
  SoakSaves() {
    fs::create_directory(game_.Path() + "/skr");
    std::string error;
    EXPECT_TRUE(folder_.Make(game_.Path(), &error)) << error;
    auto image = std::make_unique<SaveImageRecord>();
    std::memcpy(image->tag, kSaveTag, kSaveTagLength);
    std::memcpy(image->productTag, kSaveProductTag, kSaveTagLength);
    Write(Slot(5), image.get(), sizeof *image);
    WriteSystem(7);
    folder_.Snapshot();
    EXPECT_EQ(folder_.WholeSlots(), 1u);
  }
  std::string Slot(uint32_t slot) const { return folder_.Path() + "/" + SaveSlotFileName(slot, 0); }
  void WriteSystem(uint16_t mark) {
    auto block = std::make_unique<SettingsBlock>();
    block->ReadMarks[3] = mark;
    const std::vector<uint8_t> bytes = EncodeSystemData(*block, {}, {});
    Write(folder_.Path() + "/SaveData/System.dat", bytes.data(), bytes.size());
  }
  std::vector<std::string> Faults() const {
    std::vector<std::string> faults;
    folder_.CheckAfterRun(faults);
    return faults;
  }

  testing_support::TempFolder game_;
  soak::CSoakFolder folder_;
};

}  // namespace

TEST(SoakFolder, ARunThatKeptTheSlotsAndTheSettingsReportsNothing) {
  SoakSaves saves;
  saves.WriteSystem(9);  // a read mark that went on
  EXPECT_TRUE(saves.Faults().empty());
}

TEST(SoakFolder, ALostSlotOrSettingsAreReported) {
  const struct {
    const char* what;
    void (*spoil)(SoakSaves&);
    const char* fault;
  } cases[] = {
      {"slot removed", [](SoakSaves& t) { fs::remove(t.Slot(5)); }, "slot 5 was whole before the run and is lost"},
      {"slot cut", [](SoakSaves& t) { fs::resize_file(t.Slot(5), 100); }, "slot 5 was whole before the run and is lost"},
      {"read mark back", [](SoakSaves& t) { t.WriteSystem(6); }, "the read mark of label 3 went back"},
      {"System.dat cut",
       [](SoakSaves& t) { fs::resize_file(t.folder_.Path() + "/SaveData/System.dat", 10); },
       "System.dat is not whole after the run closed the game"},
  };
  for (const auto& c : cases) {
    SoakSaves saves;
    c.spoil(saves);
    EXPECT_EQ(saves.Faults(), std::vector<std::string>{c.fault}) << c.what;
  }
}
