#pragma once
#include <cstdint>

#include "graphics/BltRows.h"
#include "graphics/ImageRoot.h"
#include "platform/Buffer.h"

namespace host {
class Window;
}
class CImageArchive;

// An image with pixels: 0xAARRGGBB, straight alpha, rows top-down, as many pixels per row
// as the placement rectangle is wide and as many rows as it is high. All blits address
// both images in screen coordinates through their rectangles; the source is the object.
class CImage : public CImageRoot {
 public:
  CImage() = default;
  // A plain image with its own copy of the pixels, whatever the class of the source.
  CImage(const CImage& other);
  CImage& operator=(const CImage& other);
  ~CImage() override = default;

  virtual void Release();
  // The top-left pixel, or null when there are none.
  virtual uint32_t* GetBits();
  const uint32_t* GetBits() const { return const_cast<CImage*>(this)->GetBits(); }
  bool HasPixels() const { return pixels_.size != 0; }
  // The loaders fill it directly, setting width, height and rect alongside.
  CBuffer<uint8_t>& GetBuffer() { return pixels_; }

  void ClearOpaque(uint32_t colour);
  void ClearBGRA(uint8_t b, uint8_t g, uint8_t r, uint8_t a);

  // Unscaled blits; (x, y, w, h) is the destination block, (sx, sy) the source point
  // landing on (x, y). Nothing is drawn when clipping leaves nothing.
  void BltAlpha(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy);
  void BltAdd(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy);
  void BltSub(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy);
  void BltAlphaOpacity(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                       uint8_t opacity);
  void BltAddOpacity(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                     uint8_t opacity);
  void BltSubOpacity(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                     uint8_t opacity);
  // The blit of a blend mode by number; modes above 5 draw as the alpha blend.
  void BltMode(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy, uint8_t mode,
               uint8_t opacity);
  // BltMode clipped and made ready to be drawn by rows; false when clipping leaves nothing.
  bool PrepareBltMode(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy, uint8_t mode,
                      uint8_t opacity, BltRows* out);
  // The whole image at its own placement, alpha blended.
  void BltWhole(CImage* dst);

  // Nearest-neighbour scaling of the sw x sh source block onto the w x h destination
  // block; false when clipping leaves nothing. A mode above 5 draws nothing.
  bool BltScaled(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy, int32_t sw,
                 int32_t sh, uint8_t mode, uint8_t opacity);
  // Stripes by rows (byRows = 1) or by columns (any other value); false without source
  // pixels, true without drawing when clipping leaves nothing.
  bool BltBlind(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy, int32_t period,
                int32_t threshold, uint8_t byRows);

  // In-image operations, relative to the image's own pixel (0, 0), clipped to it.
  bool FillRectColor(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);
  void TintRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);

  // Screen point over a non-transparent pixel; the left column and top row never hit.
  bool HitTest(int32_t x, int32_t y);

  // Pixels a blit may touch: null unless the buffer holds the whole rectangle.
  uint32_t* DrawablePixels();

 protected:
  // Width, height and rect w x h at (0, 0), and as many zeroed pixels; a size the buffer
  // cannot hold leaves the image without pixels.
  void PlaceAndAllocate(uint32_t w, uint32_t h);

  CBuffer<uint8_t> pixels_{};
};

// Pixels on the heap: loaded pictures, layout parts, animation cels, scratch images.
class CMemImage : public CImage {
 public:
  CMemImage() = default;
  CMemImage(const CMemImage& other) = default;
  CMemImage& operator=(const CMemImage& other) = default;
  ~CMemImage() override = default;

  // w x h pixels placed at (0, 0), all zero.
  void Create(uint32_t w, uint32_t h);
  void Release() override;
  // Releases, then loads the picture from the archive; its index, or -1 (and no pixels).
  int32_t LoadFromArchive(CImageArchive& archive, const char* group, const char* item);
};

// The image presented to a window: the virtual screen, the display's composition images
// and text surfaces. Its pixels start all zero.
class CDibImage : public CImage {
 public:
  CDibImage() = default;
  CDibImage(const CDibImage&) = delete;
  CDibImage& operator=(const CDibImage&) = delete;
  ~CDibImage() override { CDibImage::Release(); }

  void Create(host::Window* window, uint32_t w, uint32_t h);
  void Release() override;

  // The whole image to its own placement in the window.
  void BltToWindow(host::Window* window);
  // The w x h block at screen point (sx, sy) of this image to window point (x, y).
  void BltRectToWindow(int32_t x, int32_t y, int32_t w, int32_t h, host::Window* window, int32_t sx, int32_t sy);

  host::Window* GetWindow() const { return window_; }

 private:
  host::Window* window_ = nullptr;
};

// Copies the w x h block whose top-left is screen point (sx, sy) of the image to window
// point (x, y); the parts outside the image or the window are left out.
void BltImageRectToWindow(CImage& image, int32_t x, int32_t y, int32_t w, int32_t h, host::Window* window,
                          int32_t sx, int32_t sy);

