#include "graphics/Image.h"

#include <algorithm>
#include <cstring>

#include "host/Window.h"

namespace {

// Pixels a memory page holds.
constexpr size_t kPagePixels = 1024;

// Stretches that already hold the value are read, not written: an image never drawn on
// keeps its pages unbacked, and clearing a layer drawn in one corner writes that corner.
void FillPixels(CImage& image, uint32_t value) {
  uint32_t* pixels = image.DrawablePixels();
  if (!pixels) return;
  const size_t count = static_cast<size_t>(image.GetRectWidth()) * static_cast<size_t>(image.GetRectHeight());
  for (size_t at = 0; at < count; at += kPagePixels) {
    uint32_t* const begin = pixels + at;
    uint32_t* const end = pixels + (count - at < kPagePixels ? count : at + kPagePixels);
    uint32_t differs = 0;
    for (const uint32_t* p = begin; p < end; ++p) differs |= *p ^ value;
    if (differs != 0) std::fill(begin, end, value);
  }
}

// w x h zeroed pixels; nothing held when the size does not fit the buffer.
void AllocatePixels(CBuffer<uint8_t>& pixels, uint32_t w, uint32_t h) {
  const uint64_t bytes = uint64_t{w} * h * 4;
  if (bytes == 0 || bytes > UINT32_MAX) return;
  pixels.AllocateZeroed(static_cast<uint32_t>(bytes));
}

}  // namespace

CImage::CImage(const CImage& other) : CImageRoot(other) {
  if (other.pixels_.size != 0 && pixels_.Allocate(other.pixels_.size)) {
    std::memcpy(pixels_.data, other.pixels_.data, other.pixels_.size);
  }
}

CImage& CImage::operator=(const CImage& other) {
  if (this != &other) {
    CImage copy(other);
    width = copy.width;
    height = copy.height;
    rect = copy.rect;
    pixels_.Swap(copy.pixels_);
  }
  return *this;
}

void CImage::Release() {
  width = 0;
  height = 0;
  rect = RECT{};
  if (pixels_.size != 0) pixels_.Free();
}

uint32_t* CImage::GetBits() { return pixels_.size != 0 ? reinterpret_cast<uint32_t*>(pixels_.data) : nullptr; }

uint32_t* CImage::DrawablePixels() {
  uint32_t* bits = GetBits();
  const int64_t w = GetRectWidth(), h = GetRectHeight();
  // A rectangle larger than the pixels held (a damaged picture) must never be walked.
  if (!bits || w <= 0 || h <= 0) return nullptr;
  if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > pixels_.size / 4) return nullptr;
  return bits;
}

void CImage::ClearOpaque(uint32_t colour) { FillPixels(*this, colour | 0xFF000000u); }

void CImage::ClearBGRA(uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  FillPixels(*this, uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b);
}

void CImage::PlaceAndAllocate(uint32_t w, uint32_t h) {
  if (w > INT32_MAX || h > INT32_MAX) return;
  width = w;
  height = h;
  rect = RECT{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)};
  AllocatePixels(pixels_, w, h);
}

void CMemImage::Create(uint32_t w, uint32_t h) {
  Release();
  PlaceAndAllocate(w, h);
}

void CMemImage::Release() { CImage::Release(); }

void CDibImage::Create(host::Window* window, uint32_t w, uint32_t h) {
  Release();
  window_ = window;
  PlaceAndAllocate(w, h);
}

void CDibImage::Release() {
  window_ = nullptr;
  CImage::Release();
}

void CDibImage::BltToWindow(host::Window* window) {
  if (!HasPixels()) return;
  BltImageRectToWindow(*this, rect.left, rect.top, GetRectWidth(), GetRectHeight(), window, rect.left, rect.top);
}

void CDibImage::BltRectToWindow(int32_t x, int32_t y, int32_t w, int32_t h, host::Window* window, int32_t sx,
                                int32_t sy) {
  if (!HasPixels()) return;
  BltImageRectToWindow(*this, x, y, w, h, window, sx, sy);
}

void BltImageRectToWindow(CImage& image, int32_t x, int32_t y, int32_t w, int32_t h, host::Window* window,
                          int32_t sx, int32_t sy) {
  const uint32_t* pixels = image.DrawablePixels();
  if (!window || !pixels || w <= 0 || h <= 0) return;
  // Cut the block to the image; the window cuts it to the client area.
  int64_t left = int64_t{sx} - image.rect.left, top = int64_t{sy} - image.rect.top;
  int64_t right = left + w, bottom = top + h;
  int64_t dx = x, dy = y;
  if (left < 0) { dx -= left; left = 0; }
  if (top < 0) { dy -= top; top = 0; }
  if (right > image.GetRectWidth()) right = image.GetRectWidth();
  if (bottom > image.GetRectHeight()) bottom = image.GetRectHeight();
  if (right <= left || bottom <= top) return;
  constexpr int64_t kFar = 1 << 20;  // well outside the client area either way
  if (dx > kFar || dy > kFar || dx + (right - left) < -kFar || dy + (bottom - top) < -kFar) return;
  const int64_t pitch = image.GetRectWidth();
  window->Blit(pixels + top * pitch + left, static_cast<int>(pitch), static_cast<int>(dx), static_cast<int>(dy),
               static_cast<int>(right - left), static_cast<int>(bottom - top));
}
