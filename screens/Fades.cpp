// Changes of scene reaching the screen: cross-fades from the old to the new screen image
// and masked wipes, prepared by a begin operation and stepped once per frame. The steps
// draw the virtual screen themselves and present it in strips.
#include <algorithm>
#include <cstring>

#include "graphics/BlendKernels.h"
#include "screens/Screen.h"

namespace {

constexpr int32_t kStripHeight = 4;
constexpr int32_t kFullWeight = 255;
constexpr uint8_t kFirstMaskKind = TRANSITION_MASK_BLEND;
constexpr uint8_t kLastMaskEffect = 5;
const char kMaskArchivePath[] = "Image/mask_c.dat";

bool RectsEqual(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A fade of no frames is a fade of one: the new screen at once.
uint8_t AtLeastOneFrame(uint8_t frames) { return frames == 0 ? 1 : frames; }

}  // namespace

// ---- Preparing ----

void CScreen::CopyScreenInto(CDibImage& image) {
  if (!TargetScreen || !TargetScreen->HasPixels() || !image.HasPixels()) return;
  const size_t bytes = std::min(TargetScreen->GetBuffer().size, image.GetBuffer().size);
  std::memcpy(image.GetBits(), TargetScreen->GetBits(), bytes);
}

void CScreen::MarkWholeScreenDirty() {
  if (!TargetScreen) return;
  const RECT& r = TargetScreen->rect;
  MainScene.AddDirtyRect(r.left, r.top, r.right, r.bottom);
}

void CScreen::ComposePictureChange(uint8_t clearText, bool forMask) {
  if (clearText) ClearTextImage();
  // The name plate goes; the message window stands with its plain base for the change.
  ReleaseSprite(&NameFramePart.SpriteId);
  if (MessageWindowUp == 1) {
    ReleaseSprite(&WindowBaseParts[0].SpriteId);
    WindowBaseParts[0].SpriteId = MainScene.AddImageSprite(Z_WINDOW_BASE, &WindowBaseParts[0].Image);
  } else {
    ReleaseSprite(&TextAreaFillSpriteId);
  }
  // The screen as it is, drawn from the old pictures.
  if (BaseSpriteId != kNoSpriteId) MainScene.SetSpriteBlend(BaseSpriteId, 0, 255);
  MainScene.ComposeTo(&OldImage);
  // The new pictures: always into the base image, whatever the picture scene targets.
  if (BgPart.SpriteId != kNoSpriteId) PictureScene.SetSpriteBlend(BgPart.SpriteId, 0, 255);
  PictureScene.ComposeTo(&BaseImage);
  if (forMask) {
    for (uint32_t& id : WindowButtonHoverIds) ReleaseSprite(&id);
  }
  // The screen as it will be.
  if (BaseSpriteId != kNoSpriteId) MainScene.SetSpriteBlend(BaseSpriteId, 0, 255);
  MainScene.ComposeTo(&NewImage);
}

void CScreen::BeginTransition(uint8_t frames, uint8_t clearText) {
  FadeFrames = AtLeastOneFrame(frames);
  FadeCounter = 0;
  ComposePictureChange(clearText, false);
}

void CScreen::BeginFadeToColor(uint32_t argb, uint8_t frames) {
  FadeFrames = AtLeastOneFrame(frames);
  FadeCounter = 0;
  CopyScreenInto(OldImage);
  NewImage.ClearOpaque(argb);
}

void CScreen::BeginSceneFade(uint8_t frames) {
  FadeFrames = AtLeastOneFrame(frames);
  FadeCounter = 0;
  CopyScreenInto(OldImage);
  for (uint32_t& id : WindowButtonHoverIds) ReleaseSprite(&id);
  // The screen as it is with the main scene's changes that wait to be drawn: the
  // changes alone would leave what they do not cover as the last fade left it.
  CopyScreenInto(NewImage);
  MainScene.ComposeTo(&NewImage);
}

bool CScreen::LoadTransitionMask(const std::string& name) {
  // A mask that cannot be loaded leaves none (never the one before), so the wipe ends at once.
  const bool loaded = MaskArchive.Load(kMaskArchivePath, name.c_str());
  Transition.Reset();
  return loaded;
}

bool CScreen::BeginMaskTransition(uint8_t effect, uint32_t startStep, uint8_t frames, uint8_t clearText) {
  FadeFrames = AtLeastOneFrame(frames);
  FadeCounter = 0;
  ComposePictureChange(clearText, true);
  if (effect > kLastMaskEffect || !TargetScreen || !TargetScreen->HasPixels()) return false;
  const int32_t w = static_cast<int32_t>(TargetScreen->GetWidth());
  const int32_t h = static_cast<int32_t>(TargetScreen->GetHeight());
  // Only a mask of one byte per screen pixel is used; any other leaves the wipe without one.
  const CBuffer<uint8_t>& data = MaskArchive.GetData();
  const bool fits = data.size != 0 && uint64_t{data.size} == uint64_t(w) * uint64_t(h);
  Transition.Set(kFirstMaskKind + effect, static_cast<int32_t>(startStep), FadeFrames);
  Transition.SetBuffers(NewImage.GetBits(), OldImage.GetBits(), TargetScreen->GetBits(), fits ? data.data : nullptr, w,
                        h);
  return true;
}

// ---- Steps ----

void CScreen::DrawStrips(host::Window* window, bool withOld, uint8_t opacity) {
  if (!TargetScreen) return;
  const int32_t w = static_cast<int32_t>(TargetScreen->GetWidth());
  const int32_t h = static_cast<int32_t>(TargetScreen->GetHeight());
  // The images are made with the screen's size and place; should they ever not be, each
  // strip goes through the two blits, which cut it to every image.
  uint32_t* screen = TargetScreen->DrawablePixels();
  const uint32_t* old = OldImage.DrawablePixels();
  const uint32_t* next = NewImage.DrawablePixels();
  const bool aligned = screen && old && next && RectsEqual(OldImage.rect, TargetScreen->rect) &&
                       RectsEqual(NewImage.rect, TargetScreen->rect) && TargetScreen->rect.left == 0 &&
                       TargetScreen->rect.top == 0;
  const BlendKernelSet& kernels = FastBlendKernels();
  for (int32_t y = 0; y < h; y += kStripHeight) {
    if (!aligned && withOld) {
      OldImage.BltAlpha(0, y, w, kStripHeight, TargetScreen, 0, y);
      NewImage.BltAlphaOpacity(0, y, w, kStripHeight, TargetScreen, 0, y, opacity);
    } else if (!aligned) {
      NewImage.BltAlpha(0, y, w, kStripHeight, TargetScreen, 0, y);
    } else {
      // Old over the screen, then new over that at the opacity, in one pass a row.
      for (int32_t row = y; row < h && row < y + kStripHeight; ++row) {
        const size_t at = static_cast<size_t>(row) * static_cast<size_t>(w);
        if (withOld) {
          kernels.crossFade(screen + at, old + at, next + at, static_cast<size_t>(w), opacity);
        } else {
          kernels.rows[BLEND_ALPHA](screen + at, next + at, static_cast<size_t>(w), 0);
        }
      }
    }
    TargetScreen->BltRectToWindow(0, y, w, kStripHeight, window, 0, y);
  }
}

bool CScreen::CrossFade(host::Window* window, bool skip, FadeEnd end) {
  FadeCounter += kFullWeight / AtLeastOneFrame(FadeFrames);
  const bool marks = end != FadeEnd::kNothingMarked;
  if (FadeCounter < kFullWeight && !skip) {
    DrawStrips(window, true, static_cast<uint8_t>(FadeCounter));
    if (marks) MarkWholeScreenDirty();
    return false;
  }
  DrawStrips(window, false, 0);
  if (marks) MarkWholeScreenDirty();
  PictureScene.SetTarget(TargetScreen);
  if (end == FadeEnd::kPicturesAndOverlay) OverlayScene.SetTarget(TargetScreen);
  FadeCounter = 0;
  return true;
}

bool CScreen::CrossFadeStep(host::Window* window) { return CrossFade(window, false, FadeEnd::kPictures); }

bool CScreen::CrossFadeStepOrSkip(host::Window* window, uint8_t skip) {
  return CrossFade(window, skip != 0, FadeEnd::kPictures);
}

bool CScreen::ExtrasCrossFadeStep(host::Window* window, uint8_t skip) {
  return CrossFade(window, skip != 0, FadeEnd::kPictures);
}

bool CScreen::SystemCrossFadeStep(host::Window* window, uint8_t skip) {
  return CrossFade(window, skip != 0, FadeEnd::kPicturesAndOverlay);
}

bool CScreen::Wipe(host::Window* window, uint8_t skip, bool marks) {
  if (skip == 1) {
    DrawStrips(window, false, 0);
    PictureScene.SetTarget(TargetScreen);
    FadeCounter = 0;
    // The wipe that was skipped is over: nothing of it may run on later.
    Transition.Reset();
    return true;
  }
  const bool running = Transition.Update();
  if (TargetScreen) TargetScreen->BltToWindow(window);
  if (marks) MarkWholeScreenDirty();
  if (running) return false;
  FadeCounter = 0;
  return true;
}

bool CScreen::MaskTransitionStep(host::Window* window, uint8_t skip) { return Wipe(window, skip, true); }

bool CScreen::MapCrossFadeStep(host::Window* window, uint8_t mode, uint8_t skip) {
  // A wipe without its mask (or without a kind) has nothing to run: it ends at once, and
  // the screen it leads to must be there.
  if (mode == 1) return Wipe(window, Transition.mask && Transition.kind != TRANSITION_NONE ? skip : 1, false);
  return CrossFade(window, skip != 0, FadeEnd::kNothingMarked);
}
