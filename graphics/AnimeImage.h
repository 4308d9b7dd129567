#pragma once
#include <cstdint>
#include <vector>

#include "graphics/AnimeArchive.h"
#include "graphics/Image.h"

// What a cel did between the previous step and this one.
enum CelChange : uint8_t {
  CEL_UNCHANGED = 0,
  CEL_SHOWN = 1,
  CEL_CHANGED = 2,
  CEL_HIDDEN_NOW = 3,
  CEL_HIDDEN = 4,
  CEL_OUT_OF_RANGE = 255,
};

// One loaded animation: its cels, its steps and each cel's track.
class CAnimeImage {
 public:
  // All or nothing: a failed load leaves the animation empty.
  bool Load(CAnimeArchive* archive, const char* name);
  void Clear();

  uint32_t GetCelCount() const { return celCount_; }
  CMemImage* GetCel(uint32_t i) { return i < cels_.size() ? &cels_[i] : nullptr; }
  uint32_t GetStepCount() const { return info_.stepCount; }
  uint32_t GetMarkStep() const { return info_.markStep; }
  int32_t GetAnimIndex() const { return animIndex_; }
  // The step's duration in 10 ms units; 0 past the last step.
  uint32_t GetStepTime(uint32_t step) const;
  CelChange GetCelState(uint32_t step, uint32_t cel, RECT* dest, RECT* src, uint8_t* opacity) const;

 private:
  uint32_t celCount_ = 0;
  int32_t animIndex_ = -1;
  std::vector<CMemImage> cels_;
  AnimInfo info_;
  std::vector<std::vector<PartRec>> tracks_;
};
