#pragma once
#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <vector>

#include "host/FrameLayout.h"
#include "host/Window.h"
#include "host/gtk/XShmFrame.h"

namespace host {

class GtkBackend;

// A GTK toplevel showing one Window: its menu bar above a drawing area that paints the
// backing store (scaled with its aspect kept in full screen) and feeds input back.
class GtkWindowView : public WindowView {
 public:
  GtkWindowView(GtkBackend& backend, Window& window);
  ~GtkWindowView() override;

  void Show() override;
  void SetMenuAttached(bool attached) override;
  void MenuStateChanged(uint32_t commandId) override;
  void Present(const std::vector<RECT>& damage) override;
  uint32_t* BackingStore() override;
  void BeforeDrawing() override;
  // The end of a frame's wait: the desktop is asked to say when it has read the last frame
  // from the backing store, so that the next frame need not wait for the answer.
  void AfterFrameWait();
  void SetFullscreen(bool fullscreen) override;
  void SetCursorVisible(bool visible) override;
  int MenuBarHeight() const override;
  void Destroy() override;

  GtkWidget* Toplevel() const { return toplevel_; }
  GtkWidget* AreaWidget() const { return area_; }
  // Times the game area was painted (a present or an exposure), for the tests.
  int PaintCount() const { return paints_; }

  // A movie's video widget over the game area, hidden until placed; input passes through
  // it to the game. One at a time.
  void AddVideo(GtkWidget* video);
  // At (x, y, w, h) of the 800 x 600 frame, scaled with it in full screen.
  void PlaceVideo(GtkWidget* video, int x, int y, int w, int h, bool visible);
  void RemoveVideo(GtkWidget* video);

 private:
  void BuildMenuBar();
  void ApplyItemState(uint32_t id);
  void CreateSurfaces();
  // Frame placement inside the drawing area.
  FrameLayout Layout() const;
  // The damage in area pixels.
  cairo_region_t* AreaRegion(const std::vector<RECT>& damage) const;
  // The frame (and the black around it in full screen) within the clip of cr, in area pixels.
  void PaintFrame(cairo_t* cr) const;
  // Shows the damage 1:1 straight from the shared frame, without the toolkit's pass; false
  // where the toolkit paints (scaled, widgets over the game, no shared frame).
  bool PutFrame(const std::vector<RECT>& damage);
  void PlaceMenuBar();
  void UpdateBuffering();
  // The menu bar's height in area pixels, whether or not it is shown.
  double BarHeight() const;
  bool BarShown() const;
  void UpdatePointer(double areaX, double areaY);
  // The frame point of the last pointer position, for the current layout and menu bar.
  void MapPointer();

  static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
  static void OnAreaResized(GtkWidget*, GdkRectangle*, gpointer self);
  static gboolean OnBarPointer(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnVideoPosition(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
  static gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer self);
  static gboolean OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer self);
  static void OnActiveChanged(GObject*, GParamSpec*, gpointer self);
  static void OnMenuItem(GtkMenuItem* item, gpointer self);
  static void OnMenuShown(GtkWidget*, gpointer self);
  static void OnMenuHidden(GtkWidget*, gpointer self);

  GtkBackend& backend_;
  Window& window_;
  GtkWidget* toplevel_ = nullptr;
  GtkWidget* box_ = nullptr;
  GtkWidget* menuBar_ = nullptr;
  GtkWidget* overlay_ = nullptr;
  GtkWidget* area_ = nullptr;
  GtkWidget* video_ = nullptr;
  GdkRectangle videoRect_{};
  std::unique_ptr<XShmFrame> shared_;    // the backing store in the X server's shared memory
  cairo_surface_t* surface_ = nullptr;  // the backing store as cairo sees it
  bool ownStore_ = false;                // surface_ is memory of ours (shared with the display)
  mutable int paints_ = 0;
  double pointerX_ = 0, pointerY_ = 0;   // the last pointer position, in area pixels
  bool pointerKnown_ = false;
  GdkCursor* blankCursor_ = nullptr;
  std::map<uint32_t, GtkWidget*> items_;
  bool fullscreen_ = false;
  bool cursorVisible_ = true;
  bool active_ = false;
  bool updatingItems_ = false;
  bool destroyed_ = false;
};

}  // namespace host
