/*
 * Keeps sprites sorted by layer and redraws only the parts of the target marked dirty. Adding,
 * restyling or removing a sprite marks its destination; Render, Compose and ComposeTo then draw
 * the sprites over the dirty rectangles in list order, and only Render goes on to the window. A
 * scene with an effect sprite takes the full redraw there, any other the banded one. An animation
 * refers to its sprites by id, so removing it removes them through the same path.
 */
#include "graphics/SpriteScene.h"

#include <algorithm>

#include "graphics/BlendKernels.h"
#include "graphics/Image.h"

namespace {

// The whole source block repeated over the whole destination, from its top-left; only the
// tiles that reach the destination image are drawn.
void DrawTiled(const SpriteRec& sprite, CImage* dst, uint8_t mode) {
  // The edges are subtracted in 64 bits, since the difference of two 32-bit edges may not fit in
  // 32.
  const int64_t tileW = int64_t{sprite.src.right} - sprite.src.left;
  const int64_t tileH = int64_t{sprite.src.bottom} - sprite.src.top;
  if (tileW < 1 || tileH < 1) return;  // a zero-size tile would never advance
  const int64_t destW = int64_t{sprite.dest.right} - sprite.dest.left;
  const int64_t destH = int64_t{sprite.dest.bottom} - sprite.dest.top;
  // Skips whole tiles left of the image while keeping the pattern's phase. With the destination at
  // -100, the image at 0 and tiles 32 wide, 100 / 32 * 32 is 96, so drawing starts at -4. A
  // destination that begins inside the image gives 0.
  const int64_t firstX = std::max<int64_t>(0, (int64_t{dst->rect.left} - sprite.dest.left) / tileW * tileW);
  const int64_t firstY = std::max<int64_t>(0, (int64_t{dst->rect.top} - sprite.dest.top) / tileH * tileH);
  for (int64_t oy = firstY; oy < destH && sprite.dest.top + oy < dst->rect.bottom; oy += tileH) {
    for (int64_t ox = firstX; ox < destW && sprite.dest.left + ox < dst->rect.right; ox += tileW) {
      // The last tile is cut to what remains: a destination 100 wide with 32-wide tiles ends in
      // one 4 wide.
      sprite.image->BltMode(static_cast<int32_t>(sprite.dest.left + ox), static_cast<int32_t>(sprite.dest.top + oy),
                            static_cast<int32_t>(std::min(tileW, destW - ox)),
                            static_cast<int32_t>(std::min(tileH, destH - oy)), dst, sprite.src.left, sprite.src.top,
                            mode, static_cast<uint8_t>(sprite.opacity));
    }
  }
}

void DrawColour(const SpriteRec& sprite, const RECT& dest, CImage* dst) {
  // Fills take the image's own coordinates.
  const RECT r{dest.left - dst->rect.left, dest.top - dst->rect.top, dest.right - dst->rect.left,
               dest.bottom - dst->rect.top};
  // An alpha below 255 goes through the tint, full alpha through the plain fill. The tint takes a
  // width and height, the fill takes right and bottom edges.
  if ((sprite.colour >> 24) < 255) {
    dst->TintRect(r.left, r.top, RectWidth(r), RectHeight(r), sprite.colour);
  } else {
    dst->FillRectColor(r.left, r.top, r.right, r.bottom, sprite.colour);
  }
}

// x + w, held to 32 bits.
int32_t Offset(int32_t x, int32_t w) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} + w, INT32_MIN, INT32_MAX));
}

}  // namespace

// A destination from 10 to 50 cut to an area starting at 30 keeps 30 to 50, and the source's left
// edge moves on by 20. The source's right and bottom are not cut, so sizes for an unscaled blit
// must come from the destination.
bool ClipSpriteRect(const SpriteRec& sprite, const RECT& area, ClippedSprite& out) {
  out.dest = RECT{std::max(sprite.dest.left, area.left), std::max(sprite.dest.top, area.top),
                  std::min(sprite.dest.right, area.right), std::min(sprite.dest.bottom, area.bottom)};
  if (out.dest.right < out.dest.left || out.dest.bottom < out.dest.top) return false;
  out.src = sprite.src;
  out.src.left += out.dest.left - sprite.dest.left;
  out.src.top += out.dest.top - sprite.dest.top;
  return true;
}

// ---- Ids ----

uint32_t CSpriteScene::NewSpriteId() {
  // The id freed last is handed out first, so an id kept after its sprite was removed may come to
  // name another sprite. Fresh ids start at 1.
  if (!freeSpriteIds_.empty()) {
    const uint32_t id = freeSpriteIds_.back();
    freeSpriteIds_.pop_back();
    return id;
  }
  return ++lastSpriteId_;
}

uint32_t CSpriteScene::NewAnimId() {
  if (!freeAnimIds_.empty()) {
    const uint32_t id = freeAnimIds_.back();
    freeAnimIds_.pop_back();
    return id;
  }
  return ++lastAnimId_;
}

// ---- Sprites ----

bool CSpriteScene::AddDirtyRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  dirty_.Add(RECT{left, top, right, bottom});
  return true;
}

uint32_t CSpriteScene::Insert(SpriteRec rec) {
  rec.id = NewSpriteId();
  // Going in before the first higher layer keeps the list sorted: with layers 1, 2, 2, 5 a new 2
  // lands just before the 5. Drawing order and FirstAtOrAbove both depend on this.
  auto pos = std::find_if(sprites_.begin(), sprites_.end(), [&](const SpriteRec& s) { return s.layer > rec.layer; });
  sprites_.insert(pos, rec);
  MarkDirty(rec.dest);
  return rec.id;
}

uint32_t CSpriteScene::AddImageSprite(uint32_t layer, CImage* image) {
  if (!image) return kNoSpriteId;
  SpriteRec rec;
  rec.layer = layer;
  rec.image = image;
  rec.dest = rec.src = image->rect;
  rec.opacity = 255;
  return Insert(rec);
}

uint32_t CSpriteScene::AddColorSprite(uint32_t layer, uint32_t argb) {
  if (!target_) return kNoSpriteId;
  SpriteRec rec;
  rec.layer = layer;
  // The target's rectangle is copied now; setting another target later does not resize the sprite.
  rec.dest = rec.src = target_->rect;
  rec.colour = argb;
  rec.opacity = 255;
  return Insert(rec);
}

uint32_t CSpriteScene::AddSprite(uint32_t layer, int32_t x, int32_t y, int32_t w, int32_t h, CImage* image,
                                 int32_t sx, int32_t sy, uint8_t mode, uint8_t opacity) {
  // The mask drops effect bits, so a sprite added this way is always drawn plainly unless
  // SetSpriteBlend changes it.
  return AddSpriteRaw(layer, x, y, Offset(x, w), Offset(y, h), sx, sy, Offset(sx, w), Offset(sy, h), image,
                      mode & SPRITE_MODE_MASK, opacity);
}

uint32_t CSpriteScene::AddScaledSprite(uint32_t layer, int32_t x, int32_t y, int32_t w, int32_t h, CImage* image,
                                       int32_t sx, int32_t sy, int32_t sw, int32_t sh, uint8_t flags,
                                       uint8_t opacity) {
  // The flags pass unmasked, and differing sizes alone do not scale: without SPRITE_SCALED the
  // source is drawn at its own size.
  return AddSpriteRaw(layer, x, y, Offset(x, w), Offset(y, h), sx, sy, Offset(sx, sw), Offset(sy, sh), image, flags,
                      opacity);
}

uint32_t CSpriteScene::AddSpriteRaw(uint32_t layer, int32_t l, int32_t t, int32_t r, int32_t b, int32_t sl,
                                    int32_t st, int32_t sr, int32_t sb, CImage* image, uint8_t flags,
                                    uint8_t opacity) {
  SpriteRec rec;
  rec.layer = layer;
  rec.image = image;
  rec.dest = RECT{l, t, r, b};
  rec.src = RECT{sl, st, sr, sb};
  rec.flags = flags;
  rec.opacity = opacity;
  return Insert(rec);
}

CSpriteScene::SpriteIter CSpriteScene::FindSprite(uint32_t id) {
  return std::find_if(sprites_.begin(), sprites_.end(), [id](const SpriteRec& s) { return s.id == id; });
}

uint32_t CSpriteScene::SetSpriteBlend(uint32_t id, uint8_t flags, uint8_t opacity) {
  auto it = FindSprite(id);
  if (it == sprites_.end()) return kNoSpriteId;
  // One mark is enough, because the blend changes but the rectangle does not.
  MarkDirty(it->dest);
  it->flags = flags;
  it->opacity = opacity;
  return id;
}

void CSpriteScene::SetSpriteCovers(uint32_t id, bool covers) {
  auto it = FindSprite(id);
  // Nothing is marked dirty: the flag only lets hidden sprites be skipped and does not alter the
  // picture.
  if (it != sprites_.end()) it->covers = covers;
}

RECT* CSpriteScene::GetSpriteRect(RECT* out, uint32_t id) const {
  auto it = std::find_if(sprites_.begin(), sprites_.end(), [id](const SpriteRec& s) { return s.id == id; });
  *out = it == sprites_.end() ? RECT{} : it->dest;
  return out;
}

void CSpriteScene::RemoveSprite(uint32_t* id) {
  auto it = FindSprite(*id);
  if (it != sprites_.end()) {
    // The rectangle and id are read before the erase, which ends the iterator's life.
    MarkDirty(it->dest);
    FreeSpriteId(it->id);
    sprites_.erase(it);
  }
  *id = kNoSpriteId;
}

void CSpriteScene::ClearAll() {
  dirty_.Clear();
  sprites_.clear();
  anims_.clear();
  // The counters restart together with the free lists; an old free id left behind could otherwise
  // be given out twice. Ids held from before the call may match new sprites.
  lastSpriteId_ = 0;
  lastAnimId_ = 0;
  freeSpriteIds_.clear();
  freeAnimIds_.clear();
}

// ---- Drawing ----

bool CSpriteScene::ExpandDirtyForEffects() {
  // Scaled and tiled sprites are drawn over their whole destination, not just the dirty part. A
  // dirty rectangle that touches an effect sprite therefore brings in all of its destination, so
  // that the sprites above it there are drawn again too. The result tells whether any effect
  // sprite exists, even one that no dirty rectangle touches.
  bool anyEffect = false;
  for (const SpriteRec& sprite : sprites_) {
    // The effect bits lie above the mode bits, so 0x1F is still plain while 0x83 is scaled with
    // mode 3.
    if ((sprite.flags & 0xFF) < SPRITE_EFFECT_FIRST) continue;
    anyEffect = true;
    if (dirty_.AnyOverlaps(sprite.dest)) dirty_.Add(sprite.dest);
  }
  return anyEffect;
}

void CSpriteScene::DrawSprite(const SpriteRec& sprite, const RECT& area, CImage* dst, uint8_t honouredEffects) {
  ClippedSprite c;
  if (!ClipSpriteRect(sprite, area, c)) return;
  if (!sprite.image) {
    DrawColour(sprite, c.dest, dst);
    return;
  }
  const uint8_t flags = static_cast<uint8_t>(sprite.flags);
  // Effect bits the caller does not honour are dropped, and the sprite falls through to the plain
  // blit. When several remain, scaled wins over blind and blind over tiled.
  const uint8_t effects = flags & honouredEffects;
  const uint8_t mode = flags & SPRITE_MODE_MASK;
  const uint8_t opacity = static_cast<uint8_t>(sprite.opacity);
  if (effects & SPRITE_SCALED) {
    // The uncut rectangles are passed, because cutting only the destination would change the
    // scale.
    sprite.image->BltScaled(sprite.dest.left, sprite.dest.top, RectWidth(sprite.dest), RectHeight(sprite.dest), dst,
                            sprite.src.left, sprite.src.top, RectWidth(sprite.src), RectHeight(sprite.src), mode,
                            opacity);
  } else if (effects & SPRITE_BLIND) {
    sprite.image->BltBlind(c.dest.left, c.dest.top, RectWidth(c.dest), RectHeight(c.dest), dst, c.src.left,
                           c.src.top, static_cast<int32_t>(sprite.colour), opacity, 1);
  } else if (effects & SPRITE_TILED) {
    DrawTiled(sprite, dst, mode);
  } else {
    sprite.image->BltMode(c.dest.left, c.dest.top, RectWidth(c.dest), RectHeight(c.dest), dst, c.src.left,
                          c.src.top, mode, opacity);
  }
}

bool CSpriteScene::Render(host::Window* window) {
  if (!target_ || dirty_.Count() == 0) return false;
  if (ExpandDirtyForEffects()) {
    RenderFull(window);
  } else {
    RenderBanded(window);
  }
  return true;
}

void CSpriteScene::RenderFull(host::Window* window) {
  for (const RECT& d : dirty_.Rects()) {
    for (const SpriteRec& sprite : sprites_) {
      DrawSprite(sprite, d, target_, SPRITE_SCALED | SPRITE_BLIND | SPRITE_TILED);
    }
    // Copied once all sprites of the rectangle are in the target, so the window is not given a
    // half-drawn one.
    BltImageRectToWindow(*target_, d.left, d.top, RectWidth(d), RectHeight(d), window, d.left, d.top);
  }
  dirty_.Clear();
}

void CSpriteScene::ComposeInto(CImage* dst) {
  ExpandDirtyForEffects();
  for (const RECT& d : dirty_.Rects()) {
    // Only scaling is honoured here; blind and tiled sprites are drawn as plain blits, unlike in
    // RenderFull.
    for (const SpriteRec& sprite : sprites_) DrawSprite(sprite, d, dst, SPRITE_SCALED);
  }
  dirty_.Clear();
}

bool CSpriteScene::Compose() {
  if (target_ && dirty_.Count() != 0) ComposeInto(target_);
  return false;
}

bool CSpriteScene::ComposeTo(CImage* dst) {
  if (dst && dirty_.Count() != 0) ComposeInto(dst);
  return false;
}

// ---- Animations (the parts that need no cel data) ----

CSpriteScene::SpriteIter CSpriteScene::FirstAtOrAbove(uint32_t layer) {
  // Gives the end of the list when every sprite lies on a lower layer.
  return std::find_if(sprites_.begin(), sprites_.end(), [layer](const SpriteRec& s) { return s.layer >= layer; });
}

AnimRec* CSpriteScene::FindAnim(uint32_t animId) {
  for (AnimRec& anim : anims_) {
    if (anim.animId == animId) return &anim;
  }
  return nullptr;
}

const AnimRec* CSpriteScene::FindAnim(uint32_t animId) const {
  // The search changes nothing, so the cast merely shares one loop between both overloads.
  return const_cast<CSpriteScene*>(this)->FindAnim(animId);
}

// The loop's id is a copy, so the kNoSpriteId that RemoveSprite writes back does not reach the
// animation's own list.
void CSpriteScene::RemoveAnimSprites(const AnimRec& anim) {
  // Only the cels shown at this moment are sprites; their ids go back for reuse.
  for (uint32_t id : anim.spriteIds) RemoveSprite(&id);
}

void CSpriteScene::RemoveAnim(uint32_t* animId) {
  for (auto it = anims_.begin(); it != anims_.end(); ++it) {
    if (it->animId != *animId) continue;
    RemoveAnimSprites(*it);
    FreeAnimId(it->animId);
    anims_.erase(it);
    // The erase has invalidated the iterator, so the loop must end here.
    break;
  }
  *animId = kNoSpriteId;
}

void CSpriteScene::ClearAnims() {
  // The sprites go first, while the records still hold their ids. Sprite ids are not restarted, as
  // other sprites may still be using theirs; animation ids begin again at 1.
  for (const AnimRec& anim : anims_) RemoveAnimSprites(anim);
  anims_.clear();
  lastAnimId_ = 0;
  freeAnimIds_.clear();
}
