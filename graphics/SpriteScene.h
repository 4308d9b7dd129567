#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "graphics/BltRows.h"
#include "graphics/DirtyRectList.h"
#include "host/Geometry.h"

namespace host {
class Window;
}

class CImage;
class CAnimeImage;

// Low byte of a sprite's flags: bits 0-4 the blend mode, then the effect bits.
enum SpriteFlags : uint8_t {
  SPRITE_MODE_MASK = 0x1F,
  SPRITE_BLIND = 0x20,
  SPRITE_TILED = 0x40,
  SPRITE_SCALED = 0x80,
  SPRITE_EFFECT_FIRST = 0x20,  // a flags byte at least this is an effect sprite
};

// The id callers hold for a sprite or animation that does not exist.
constexpr uint32_t kNoSpriteId = 0xFFFFFFFFu;

struct SpriteRec {
  uint32_t id = 0;
  uint32_t layer = 0;
  CImage* image = nullptr;  // null: a colour sprite
  RECT dest{};              // target (screen) coordinates
  RECT src{};               // the source image's screen coordinates
  uint32_t flags = 0;
  uint32_t colour = 0;   // 0xAARRGGBB of a colour sprite; the stripe period of a blind one
  uint32_t opacity = 0;  // low byte: opacity of modes 3-5; the stripe threshold of a blind one
  bool covers = false;   // the image is opaque: drawn plainly, it hides what lies under it
};

// A sprite cut to an area: the source's top-left follows the destination's. It takes part
// when the cut has a width and height of at least 0 (an empty cut draws nothing).
struct ClippedSprite {
  RECT dest, src;
};
bool ClipSpriteRect(const SpriteRec& sprite, const RECT& area, ClippedSprite& out);

struct AnimRec {
  CAnimeImage* anime = nullptr;
  uint32_t layer = 0;
  uint32_t animId = 0;
  std::vector<uint32_t> spriteIds;  // one per cel, reserved when the animation is added
};

// An ordered set of sprites drawn into a target image; only what changed is redrawn.
class CSpriteScene {
 public:
  CSpriteScene() = default;
  CSpriteScene(const CSpriteScene&) = delete;
  CSpriteScene& operator=(const CSpriteScene&) = delete;
  ~CSpriteScene() { ClearAll(); }

  void SetTarget(CImage* target) { target_ = target; }
  CImage* GetTarget() const { return target_; }
  bool AddDirtyRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void ClearDirty() { dirty_.Clear(); }
  const CDirtyRectList& GetDirty() const { return dirty_; }

  // Each returns the new sprite's id (kNoSpriteId when it cannot be made) and marks its
  // area dirty. A sprite goes after every sprite of its own layer.
  uint32_t AddImageSprite(uint32_t layer, CImage* image);
  uint32_t AddColorSprite(uint32_t layer, uint32_t argb);
  uint32_t AddSprite(uint32_t layer, int32_t x, int32_t y, int32_t w, int32_t h, CImage* image, int32_t sx,
                     int32_t sy, uint8_t mode, uint8_t opacity);
  uint32_t AddScaledSprite(uint32_t layer, int32_t x, int32_t y, int32_t w, int32_t h, CImage* image, int32_t sx,
                           int32_t sy, int32_t sw, int32_t sh, uint8_t flags, uint8_t opacity);
  uint32_t AddSpriteRaw(uint32_t layer, int32_t l, int32_t t, int32_t r, int32_t b, int32_t sl, int32_t st,
                        int32_t sr, int32_t sb, CImage* image, uint8_t flags, uint8_t opacity);

  uint32_t SetSpriteBlend(uint32_t id, uint8_t flags, uint8_t opacity);
  // Tells the banded redraw that the sprite's image is opaque (its caller has checked), so
  // that where it is drawn plainly over a whole band the sprites under it are not drawn.
  void SetSpriteCovers(uint32_t id, bool covers);
  RECT* GetSpriteRect(RECT* out, uint32_t id) const;
  // *id becomes kNoSpriteId in every case.
  void RemoveSprite(uint32_t* id);

  // The animation stays owned by the caller and must not be reloaded while bound.
  uint32_t AddAnim(uint32_t layer, CAnimeImage* anime);
  uint32_t SetAnimFrame(uint32_t animId, uint32_t step);
  uint32_t GetAnimStepTime(uint32_t animId, uint32_t step) const;
  uint32_t GetAnimStepCount(uint32_t animId) const;
  uint32_t GetAnimMarkStep(uint32_t animId) const;
  void RemoveAnim(uint32_t* animId);

  // Redraws the dirty area into the target and presents it to the window; false when
  // there was nothing to do.
  bool Render(host::Window* window);
  // Redraw without presenting; both always return false.
  bool Compose();
  bool ComposeTo(CImage* dst);

  void ClearAll();
  void ClearAnims();

  const std::list<SpriteRec>& GetSprites() const { return sprites_; }
  const std::list<AnimRec>& GetAnims() const { return anims_; }

 private:
  using SpriteIter = std::list<SpriteRec>::iterator;

  uint32_t NewSpriteId();
  void FreeSpriteId(uint32_t id) { freeSpriteIds_.push_back(id); }
  uint32_t NewAnimId();
  void FreeAnimId(uint32_t id) { freeAnimIds_.push_back(id); }

  uint32_t Insert(SpriteRec rec);
  SpriteIter FindSprite(uint32_t id);
  AnimRec* FindAnim(uint32_t animId);
  const AnimRec* FindAnim(uint32_t animId) const;
  SpriteIter FirstAtOrAbove(uint32_t layer);
  void MarkDirty(const RECT& rect) { dirty_.Add(rect); }
  void ShowCel(const AnimRec& anim, uint32_t cel, uint32_t step);
  void RemoveAnimSprites(const AnimRec& anim);

  bool ExpandDirtyForEffects();
  void RenderFull(host::Window* window);
  void RenderBanded(host::Window* window);
  void ComposeInto(CImage* dst);
  // Draws one sprite's part within the area; honourEffects picks which effect bits count.
  void DrawSprite(const SpriteRec& sprite, const RECT& area, CImage* dst, uint8_t honouredEffects);

  // A sprite that reaches into a dirty rectangle's bands, from band `first` to band `last`;
  // an image sprite's blit is clipped once for all its bands.
  struct BandSprite {
    const SpriteRec* sprite;
    uint32_t order;  // place in draw order
    int64_t first, last;
    BltRows rows;
  };

  CImage* target_ = nullptr;
  std::list<SpriteRec> sprites_;
  std::list<AnimRec> anims_;
  CDirtyRectList dirty_;
  uint32_t lastSpriteId_ = 0;
  uint32_t lastAnimId_ = 0;
  std::vector<uint32_t> freeSpriteIds_;
  std::vector<uint32_t> freeAnimIds_;
  // The banded redraw's lists, kept so that a frame allocates nothing once they have grown.
  std::vector<BandSprite> bandReaching_, bandActive_, bandJoined_;
};
