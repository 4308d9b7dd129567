// Animations bound to a scene: one sprite per cel, shown, moved and hidden step by step.
#if __has_include("graphics/AnimeImage.h")
#include <algorithm>

#include "graphics/AnimeImage.h"
#include "graphics/BlendKernels.h"
#include "graphics/Image.h"
#include "graphics/SpriteScene.h"

uint32_t CSpriteScene::AddAnim(uint32_t layer, CAnimeImage* anime) {
  if (!anime) return kNoSpriteId;
  AnimRec rec;
  rec.anime = anime;
  rec.layer = layer;
  rec.animId = NewAnimId();
  for (uint32_t i = 0; i < anime->GetCelCount(); ++i) rec.spriteIds.push_back(NewSpriteId());
  auto pos = std::find_if(anims_.begin(), anims_.end(), [layer](const AnimRec& a) { return a.layer > layer; });
  const uint32_t animId = rec.animId;
  anims_.insert(pos, std::move(rec));
  return animId;
}

uint32_t CSpriteScene::SetAnimFrame(uint32_t animId, uint32_t step) {
  const AnimRec* anim = FindAnim(animId);
  if (!anim) return 0;
  for (uint32_t cel = 0; cel < anim->spriteIds.size(); ++cel) ShowCel(*anim, cel, step);
  return animId;
}

void CSpriteScene::ShowCel(const AnimRec& anim, uint32_t cel, uint32_t step) {
  SpriteRec candidate;
  uint8_t opacity = 255;
  const CelChange change = anim.anime->GetCelState(step, cel, &candidate.dest, &candidate.src, &opacity);
  candidate.id = anim.spriteIds[cel];
  candidate.layer = anim.layer;
  candidate.image = anim.anime->GetCel(cel);
  candidate.flags = opacity < 255 ? BLEND_ALPHA_OPACITY : BLEND_ALPHA;
  candidate.opacity = opacity;
  const size_t celCount = anim.spriteIds.size();
  const SpriteIter pos = FirstAtOrAbove(anim.layer);
  SpriteIter existing = FindSprite(candidate.id);
  if (change == CEL_SHOWN && existing == sprites_.end()) {
    // After the cels before this one, so the cels lie together in cel order.
    const auto ownEarlier = anim.spriteIds.begin() + cel;
    SpriteIter it = pos;
    size_t skips = 0;
    while (it != sprites_.end() && std::find(anim.spriteIds.begin(), ownEarlier, it->id) != ownEarlier) {
      if (++skips > celCount) return;
      ++it;
    }
    sprites_.insert(it, candidate);
    MarkDirty(candidate.dest);
  } else if (change == CEL_SHOWN || change == CEL_CHANGED) {
    // A cel shown again while already visible (steps out of order) is moved, never
    // doubled: two sprites with one id could not both be removed.
    if (change == CEL_CHANGED) {
      existing = sprites_.end();
      SpriteIter it = pos;
      for (size_t n = 0; n < celCount && it != sprites_.end(); ++n, ++it) {
        if (it->id == candidate.id) {
          existing = it;
          break;
        }
      }
    }
    if (existing == sprites_.end()) return;
    MarkDirty(existing->dest);
    MarkDirty(candidate.dest);
    *existing = candidate;
  } else if (change == CEL_HIDDEN_NOW) {
    SpriteIter it = std::find_if(pos, sprites_.end(), [&](const SpriteRec& s) { return s.id == candidate.id; });
    if (it == sprites_.end()) return;
    MarkDirty(it->dest);
    sprites_.erase(it);  // the id stays reserved for this cel
  }
}

uint32_t CSpriteScene::GetAnimStepTime(uint32_t animId, uint32_t step) const {
  const AnimRec* anim = FindAnim(animId);
  return anim ? anim->anime->GetStepTime(step) : 0;
}

uint32_t CSpriteScene::GetAnimStepCount(uint32_t animId) const {
  const AnimRec* anim = FindAnim(animId);
  return anim ? anim->anime->GetStepCount() : 0;
}

uint32_t CSpriteScene::GetAnimMarkStep(uint32_t animId) const {
  const AnimRec* anim = FindAnim(animId);
  return anim ? anim->anime->GetMarkStep() : 0;
}
#endif
