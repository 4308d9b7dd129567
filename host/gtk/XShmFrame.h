#pragma once
#include <gdk/gdk.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/Geometry.h"

namespace host {

// The window's frame in memory shared with the X server. A frame shown 1:1 is presented by
// the server copying straight from it into the window (no toolkit pass, no copy here); the
// toolkit's paints (exposures, full screen, under a video) draw from it as a pixmap of the
// server's, so the server scales it where it is.
class XShmFrame {
 public:
  // Null when the display cannot share memory with us (not X11, a remote server, no MIT-SHM)
  // or keeps its pixels in another layout than 0x00RRGGBB in 32 bits.
  static std::unique_ptr<XShmFrame> Create(GdkWindow* window, int width, int height);
  ~XShmFrame();
  XShmFrame(const XShmFrame&) = delete;
  XShmFrame& operator=(const XShmFrame&) = delete;

  uint32_t* Pixels() const { return pixels_; }
  // What the toolkit's paints draw from.
  cairo_surface_t* Surface() const { return surface_; }

  // Has the server copy the rectangles of the frame to (offsetX, offsetY) + their place in
  // the native window (or the native window the client-side one lies in) and sends the
  // requests. False when the window cannot take it (not yet realized).
  bool Put(GdkWindow* window, const std::vector<RECT>& rects, int offsetX, int offsetY);
  // Everything sent so far may read the memory (the toolkit painted from the surface).
  void NoteRead();
  // Asks the server to say once it has read everything sent so far: asked at the end of a
  // frame's wait, the answer comes while the next frame is worked out.
  void AskRead();
  // Returns once the server has read everything sent from the memory, without spinning:
  // the answer asked for, or one round trip; nothing when it has been heard from since.
  void WaitRead();

 private:
  XShmFrame() = default;
  struct Shared;
  std::unique_ptr<Shared> shared_;
  uint32_t* pixels_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  unsigned long lastRead_ = 0;  // the last request that may read the memory, 0 when none
};

}  // namespace host
