/*
 * Loads one named animation from an archive and answers, for a step and a cel, where the cel is
 * drawn and how that differs from the step before. Load builds cels and tracks in locals and moves
 * them into the members once every frame has loaded; the queries check their indexes against that
 * state.
 */
#include "graphics/AnimeImage.h"

bool CAnimeImage::Load(CAnimeArchive* archive, const char* name) {
  Clear();
  // The header too: a failed load must not leave the steps of the animation before.
  info_ = AnimInfo{};
  if (!archive) return false;
  uint32_t count = 0;
  const int32_t index = archive->GetAnimInfo(&info_, &count, name);
  if (index < 0) return false;
  std::vector<CMemImage> cels(count);
  std::vector<std::vector<PartRec>> tracks(count);
  for (uint32_t i = 0; i < count; ++i) {
    CMemImage& cel = cels[i];
    if (!archive->LoadFrame(&cel.GetBuffer(), &cel.rect, &cel.width, &cel.height, &tracks[i], index,
                            static_cast<int32_t>(i))) {
      // GetAnimInfo has already filled info_, the one member written before the frames load, so it
      // is undone here.
      info_ = AnimInfo{};
      return false;
    }
  }
  cels_ = std::move(cels);
  tracks_ = std::move(tracks);
  celCount_ = count;
  animIndex_ = index;
  return true;
}

void CAnimeImage::Clear() {
  celCount_ = 0;
  animIndex_ = -1;
  cels_.clear();
  tracks_.clear();
}

uint32_t CAnimeImage::GetStepTime(uint32_t step) const {
  return step < info_.stepCount && step < info_.stepTimes.size() ? info_.stepTimes[step] : 0;
}

CelChange CAnimeImage::GetCelState(uint32_t step, uint32_t cel, RECT* dest, RECT* src, uint8_t* opacity) const {
  // A track is measured on its own, since its length may differ from stepCount.
  if (step >= info_.stepCount || cel >= celCount_ || step >= tracks_[cel].size()) return CEL_OUT_OF_RANGE;
  const PartRec& cur = tracks_[cel][step];
  const bool curVisible = (cur.visible & 0xFF) != 0;
  auto write = [&] {
    const RECT& r = cels_[cel].rect;
    *dest = RECT{cur.x, cur.y, cur.x + (r.right - r.left), cur.y + (r.bottom - r.top)};
    *src = r;
    *opacity = static_cast<uint8_t>(cur.opacity & 0xFF);
  };
  if (step == 0) {
    if (!curVisible) return CEL_HIDDEN;
    write();
    return CEL_SHOWN;
  }
  const PartRec& prev = tracks_[cel][step - 1];
  const bool prevVisible = (prev.visible & 0xFF) != 0;
  if ((prev.visible & 0xFF) == (cur.visible & 0xFF) && prev.x == cur.x && prev.y == cur.y &&
      prev.opacity == cur.opacity) {
    return prevVisible ? CEL_UNCHANGED : CEL_HIDDEN;
  }
  // A changed record writes the outputs even for a hidden cel; an unchanged one leaves them
  // untouched.
  write();
  if (!prevVisible) return curVisible ? CEL_SHOWN : CEL_HIDDEN;
  return curVisible ? CEL_CHANGED : CEL_HIDDEN_NOW;
}
