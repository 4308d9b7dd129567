#include "host/gtk/XShmFrame.h"

#include <sys/ipc.h>
#include <sys/shm.h>

// Last: X11's headers define names like None and Status as macros.
#include <cairo-xlib.h>
#include <gdk/gdkx.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>

namespace host {

struct XShmFrame::Shared {
  GdkDisplay* gdkDisplay = nullptr;
  Display* display = nullptr;
  XShmSegmentInfo info{};
  XImage* image = nullptr;
  bool attached = false;
  Pixmap pixmap = 0;
  GC gc = nullptr;
  xcb_connection_t* connection = nullptr;
  bool asked = false;
  xcb_get_input_focus_cookie_t question{};  // its answer: the server has read until answered
  unsigned long answers = 0;                // the last request read by then
};

namespace {
// Runs an X call whose failure comes back as an error event; true when it did not fail.
template <typename Call>
bool Trapped(GdkDisplay* display, Call call) {
  gdk_x11_display_error_trap_push(display);
  call();
  XSync(GDK_DISPLAY_XDISPLAY(display), False);
  return gdk_x11_display_error_trap_pop(display) == 0;
}
}  // namespace

std::unique_ptr<XShmFrame> XShmFrame::Create(GdkWindow* window, int width, int height) {
  if (!window || !GDK_IS_X11_WINDOW(window) || !gdk_window_has_native(window)) return nullptr;
  std::unique_ptr<XShmFrame> frame(new XShmFrame);
  frame->shared_ = std::make_unique<Shared>();
  Shared& s = *frame->shared_;
  s.gdkDisplay = gdk_window_get_display(window);
  s.display = GDK_DISPLAY_XDISPLAY(s.gdkDisplay);
  s.connection = XGetXCBConnection(s.display);
  int major = 0, minor = 0;
  Bool sharedPixmaps = False;
  if (!XShmQueryVersion(s.display, &major, &minor, &sharedPixmaps)) return nullptr;
  GdkVisual* visual = gdk_window_get_visual(window);
  Visual* xVisual = gdk_x11_visual_get_xvisual(visual);
  const int depth = gdk_visual_get_depth(visual);
  s.image = XShmCreateImage(s.display, xVisual, static_cast<unsigned>(depth), ZPixmap, nullptr, &s.info,
                            static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!s.image || s.image->bits_per_pixel != 32 || s.image->bytes_per_line != width * 4 ||
      s.image->byte_order != LSBFirst || s.image->red_mask != 0xFF0000 || s.image->green_mask != 0xFF00 ||
      s.image->blue_mask != 0xFF) {
    return nullptr;
  }
  s.info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(s.image->bytes_per_line) * height, IPC_CREAT | 0600);
  if (s.info.shmid < 0) return nullptr;
  void* memory = shmat(s.info.shmid, nullptr, 0);
  // Marked for removal at once: the segment goes when both sides let go, even after a crash.
  shmctl(s.info.shmid, IPC_RMID, nullptr);
  if (memory == reinterpret_cast<void*>(-1)) return nullptr;
  s.info.shmaddr = s.image->data = static_cast<char*>(memory);
  s.info.readOnly = False;
  s.attached = Trapped(s.gdkDisplay, [&] { XShmAttach(s.display, &s.info); });
  if (!s.attached) return nullptr;
  frame->pixels_ = static_cast<uint32_t*>(memory);

  const Drawable drawable = GDK_WINDOW_XID(window);
  if (sharedPixmaps && XShmPixmapFormat(s.display) == ZPixmap) {
    Pixmap pixmap = 0;
    if (Trapped(s.gdkDisplay, [&] {
          pixmap = XShmCreatePixmap(s.display, drawable, s.info.shmaddr, &s.info, static_cast<unsigned>(width),
                                    static_cast<unsigned>(height), static_cast<unsigned>(depth));
        })) {
      s.pixmap = pixmap;
    }
  }
  frame->surface_ =
      s.pixmap ? cairo_xlib_surface_create(s.display, s.pixmap, xVisual, width, height)
               : cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(memory), CAIRO_FORMAT_RGB24,
                                                     width, height, width * 4);
  XGCValues values{};
  values.graphics_exposures = False;
  s.gc = XCreateGC(s.display, drawable, GCGraphicsExposures, &values);
  return frame;
}

XShmFrame::~XShmFrame() {
  if (surface_) cairo_surface_destroy(surface_);
  if (!shared_) return;
  Shared& s = *shared_;
  if (s.asked) xcb_discard_reply(s.connection, s.question.sequence);
  if (s.gc) XFreeGC(s.display, s.gc);
  if (s.pixmap) XFreePixmap(s.display, s.pixmap);
  if (s.attached) {
    XShmDetach(s.display, &s.info);
    XSync(s.display, False);
  }
  if (s.info.shmaddr) shmdt(s.info.shmaddr);
  if (s.image) {
    s.image->data = nullptr;
    XDestroyImage(s.image);
  }
}

bool XShmFrame::Put(GdkWindow* window, const std::vector<RECT>& rects, int offsetX, int offsetY) {
  // A client-side window is drawn in the native window it lies in, at its place there.
  int x = offsetX, y = offsetY;
  while (window && !gdk_window_has_native(window)) {
    int px = 0, py = 0;
    gdk_window_get_position(window, &px, &py);
    x += px, y += py;
    window = gdk_window_get_parent(window);
  }
  if (!window || !GDK_IS_X11_WINDOW(window)) return false;
  Shared& s = *shared_;
  // cairo may keep a copy of the window's pixels (for drawing it cannot leave to the
  // server, and for reading them back): what it still holds goes first, and it is told
  // afterwards that these pixels changed behind its back.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  cairo_t* cr = gdk_cairo_create(window);
  G_GNUC_END_IGNORE_DEPRECATIONS
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  const Drawable drawable = GDK_WINDOW_XID(window);
  for (const RECT& r : rects) {
    XShmPutImage(s.display, drawable, s.gc, s.image, r.left, r.top, x + r.left, y + r.top,
                 static_cast<unsigned>(RectWidth(r)), static_cast<unsigned>(RectHeight(r)), False);
  }
  NoteRead();
  XFlush(s.display);
  for (const RECT& r : rects) {
    cairo_surface_mark_dirty_rectangle(target, x + r.left, y + r.top, RectWidth(r), RectHeight(r));
  }
  cairo_destroy(cr);
  return true;
}

void XShmFrame::NoteRead() { lastRead_ = NextRequest(shared_->display) - 1; }

void XShmFrame::AskRead() {
  Shared& s = *shared_;
  if (lastRead_ == 0 || s.asked || !s.connection) return;
  // Any question will do: the server answers requests in order.
  s.question = xcb_get_input_focus(s.connection);
  s.answers = lastRead_;
  s.asked = true;
  xcb_flush(s.connection);
}

void XShmFrame::WaitRead() {
  if (lastRead_ == 0) return;
  Shared& s = *shared_;
  // A reply or an event to a later request means the server is done with ours.
  const bool heard = LastKnownRequestProcessed(s.display) >= lastRead_;
  if (s.asked) {
    if (heard || s.answers < lastRead_) {
      xcb_discard_reply(s.connection, s.question.sequence);
    } else {
      void* reply = nullptr;
      xcb_generic_error_t* error = nullptr;
      // Read if it has come, else waited for.
      if (!xcb_poll_for_reply(s.connection, s.question.sequence, &reply, &error)) {
        reply = xcb_get_input_focus_reply(s.connection, s.question, &error);
      }
      std::free(reply);
      std::free(error);
      s.asked = false;
      lastRead_ = 0;
      return;
    }
    s.asked = false;
  }
  if (!heard) XSync(s.display, False);
  lastRead_ = 0;
}

}  // namespace host
