/*
 * Puts the finished game frame into a GTK window and turns GTK events into the window messages and
 * raw input state that the game reads. Construction nests a drawing area in an overlay in a
 * vertical box, then chooses where the frame's pixels live. Each presented frame goes out directly
 * from shared memory, or as a queued redraw that ends in PaintFrame. Repaint regions, pointer
 * positions and the video's placement are all derived from a fitted frame layout, so they agree on
 * scale and offset. The menu bar is built once from the window's menu; after that its entries only
 * have their state refreshed.
 */
#include "host/gtk/GtkWindowView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/Accelerators.h"
#include "host/Menu.h"
#include "host/RawInput.h"
#include "host/gtk/GtkBackend.h"

namespace host {
namespace {

// "セーブ(&S)\tAlt + S" -> label "セーブ(_S)" and shortcut text "Alt + S".
void SplitMenuText(const std::string& text, std::string& label, std::string& shortcut) {
  // Without a tab, find gives npos and substr(0, npos) takes the whole text, so the label needs no
  // case of its own.
  size_t tab = text.find('\t');
  std::string head = text.substr(0, tab);
  shortcut = tab == std::string::npos ? "" : text.substr(tab + 1);
  label.clear();
  for (size_t i = 0; i < head.size(); ++i) {
    if (head[i] == '_') {
      // GTK reads a single underscore as the mnemonic mark; doubled, it is shown as a plain one.
      label += "__";
    } else if (head[i] == '&' && i + 1 < head.size() && head[i + 1] != '&') {
      label += '_';
    } else {
      // A '&' at the very end has no letter to mark and is copied as it is.
      label += head[i];
    }
  }
}

// Works on the key's symbol, after layout and Shift, so 'b' and 'B' both give 'A' + 1 = 'B'. Zero
// means there is no code for it: on a US layout Shift+1 arrives as an exclamation mark and ends
// there.
uint32_t VirtualKeyOf(guint keyval) {
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return static_cast<uint32_t>('A' + (keyval - GDK_KEY_a));
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return static_cast<uint32_t>('A' + (keyval - GDK_KEY_A));
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return static_cast<uint32_t>('0' + (keyval - GDK_KEY_0));
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return VK_F1 + (keyval - GDK_KEY_F1);
  switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      return VK_RETURN;
    case GDK_KEY_Escape: return VK_ESCAPE;
    case GDK_KEY_space: return VK_SPACE;
    case GDK_KEY_BackSpace: return VK_BACK;
    case GDK_KEY_Tab: return VK_TAB;
    case GDK_KEY_Left: return VK_LEFT;
    case GDK_KEY_Right: return VK_RIGHT;
    case GDK_KEY_Up: return VK_UP;
    case GDK_KEY_Down: return VK_DOWN;
    case GDK_KEY_Page_Up: return VK_PRIOR;
    case GDK_KEY_Page_Down: return VK_NEXT;
    case GDK_KEY_Home: return VK_HOME;
    case GDK_KEY_End: return VK_END;
    case GDK_KEY_Delete: return VK_DELETE;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
      return VK_SHIFT;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
      return VK_CONTROL;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
      return VK_MENU;
    default:
      return 0;
  }
}

// On X11 the state is the one from just before the event: pressing Shift does not yet show its own
// bit, releasing it still does.
uint32_t ModifiersOf(guint state) {
  uint32_t mods = 0;
  if (state & GDK_SHIFT_MASK) mods |= kModShift;
  if (state & GDK_CONTROL_MASK) mods |= kModControl;
  if (state & GDK_MOD1_MASK) mods |= kModAlt;
  return mods;
}

// The caller gets the only reference and must drop it.
GdkPixbuf* MakeIcon() {
  // A small emblem drawn in code: a plate in a ring, the restaurant's sign.
  const int size = 48;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, size, size);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The half moves the sample to the pixel's centre: x = 23 gives -0.5 and x = 24 gives 0.5,
      // so the circle is symmetrical. Squared distances are compared, which needs no root.
      double dx = x - size / 2 + 0.5;
      double dy = y - size / 2 + 0.5;
      double d2 = dx * dx + dy * dy;
      // Rows are stepped by the pixbuf's own stride, which may be wider than size * 4.
      guchar* p = pixels + y * stride + x * 4;
      if (d2 < 22.0 * 22.0 && d2 > 18.0 * 18.0) {
        p[0] = 180, p[1] = 40, p[2] = 50, p[3] = 255;
      } else if (d2 <= 18.0 * 18.0) {
        p[0] = 250, p[1] = 240, p[2] = 225, p[3] = 255;
      } else {
        // A new pixbuf's memory is not cleared, so the transparent corners have to be written too.
        p[0] = p[1] = p[2] = p[3] = 0;
      }
    }
  }
  return pixbuf;
}

}  // namespace

GtkWindowView::GtkWindowView(GtkBackend& backend, Window& window) : backend_(backend), window_(window) {
  toplevel_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(toplevel_), window.Title().c_str());
  // A window that can't be resized takes its size from what it contains, so the size request on
  // the game area below sets it.
  gtk_window_set_resizable(GTK_WINDOW(toplevel_), FALSE);
  gtk_window_set_position(GTK_WINDOW(toplevel_), GTK_WIN_POS_CENTER);
  GdkPixbuf* icon = MakeIcon();
  gtk_window_set_icon(GTK_WINDOW(toplevel_), icon);
  // The window holds its own reference to the icon.
  g_object_unref(icon);

  box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(toplevel_), box_);
  area_ = gtk_drawing_area_new();
  gtk_widget_set_size_request(area_, Window::kClientWidth, Window::kClientHeight);
  gtk_widget_set_hexpand(area_, TRUE);
  gtk_widget_set_vexpand(area_, TRUE);
  // With smooth scrolling asked for, a capable device reports deltas in place of up and down
  // steps; OnScroll takes both forms.
  gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                   GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_LEAVE_NOTIFY_MASK |
                                   GDK_ENTER_NOTIFY_MASK);
  // The overlay holds the game area and, while a movie plays, its video above it.
  overlay_ = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay_), area_);
  // Packed from the end, so that a bar packed from the start stands above it.
  gtk_box_pack_end(GTK_BOX(box_), overlay_, TRUE, TRUE, 0);

  CreateSurfaces();
  // The game area covers the whole window below the bar: the window's own background
  // would only be painted over.
  gtk_widget_set_app_paintable(toplevel_, TRUE);
  UpdateBuffering();

  // Connected after CreateSurfaces, so that a draw never reaches PaintFrame without a surface.
  g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(area_, "size-allocate", G_CALLBACK(OnAreaResized), this);
  g_signal_connect(overlay_, "get-child-position", G_CALLBACK(OnVideoPosition), this);
  g_signal_connect(area_, "button-press-event", G_CALLBACK(OnButton), this);
  g_signal_connect(area_, "button-release-event", G_CALLBACK(OnButton), this);
  g_signal_connect(area_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(area_, "scroll-event", G_CALLBACK(OnScroll), this);
  g_signal_connect(area_, "leave-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(area_, "enter-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(toplevel_, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(toplevel_, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(toplevel_, "key-release-event", G_CALLBACK(OnKey), this);
  g_signal_connect(toplevel_, "notify::is-active", G_CALLBACK(OnActiveChanged), this);
}

// Tries three stores in turn: the shared image, an image surface like the window's, and last a
// surface laid over the window's own pixels. surface_ is set in each case, and Destroy releases it
// the same way whichever was taken.
void GtkWindowView::CreateSurfaces() {
  // Before it is realized the toplevel has no GdkWindow, and the first two stores are made from
  // one.
  gtk_widget_realize(toplevel_);
  GdkWindow* top = gtk_widget_get_window(toplevel_);
  constexpr int kStride = Window::kClientWidth * 4;
  shared_ = XShmFrame::Create(top, Window::kClientWidth, Window::kClientHeight);
  if (shared_) {
    // A reference of its own, so that surface_ can be destroyed here without regard to what
    // shared_ holds.
    surface_ = cairo_surface_reference(shared_->Surface());
    ownStore_ = true;
    return;
  }
  // Elsewhere an image like the window's may still live in memory shared with the display
  // server, so that presenting it copies nothing here.
  cairo_surface_t* shared = top ? gdk_window_create_similar_image_surface(top, CAIRO_FORMAT_RGB24, Window::kClientWidth,
                                                                           Window::kClientHeight, 1)
                                : nullptr;
  // BackingStore hands the memory out as a bare pixel pointer with no stride, so an image whose
  // rows are padded can't be used.
  if (shared && cairo_surface_status(shared) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_stride(shared) == kStride && cairo_image_surface_get_data(shared)) {
    surface_ = shared;
    ownStore_ = true;
  } else {
    // A surface in an error state still has to be released.
    if (shared) cairo_surface_destroy(shared);
    // Cairo neither copies nor owns this memory: the window's pixels must stay where they are for
    // as long as surface_ exists. The const is cast away only for the signature; the view uses the
    // surface as a source.
    surface_ = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(window_.Pixels())), CAIRO_FORMAT_RGB24,
        Window::kClientWidth, Window::kClientHeight, kStride);
  }
}

// Null means that surface_ already reads the window's own pixels, so there is no separate store to
// draw into.
uint32_t* GtkWindowView::BackingStore() {
  if (shared_) return shared_->Pixels();
  return ownStore_ ? reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_)) : nullptr;
}

// Has to run before the frame's pixels are changed.
void GtkWindowView::BeforeDrawing() {
  // A shared image is waited for until the display server has read the last frame from it.
  if (shared_) {
    shared_->WaitRead();
  } else if (surface_) {
    // Cairo wants a flush before an image's memory is touched directly; PaintFrame's mark_dirty is
    // the other half of that pair.
    cairo_surface_flush(surface_);
  }
}

void GtkWindowView::AfterFrameWait() {
  if (shared_) shared_->AskRead();
}

GtkWindowView::~GtkWindowView() { Destroy(); }

// May be called more than once; the destructor calls it again. The flag is set first because
// RemoveVideo reads it and then leaves out the buffering update and the redraw.
void GtkWindowView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The backend's pointers are cleared only if they mean this window.
  if (backend_.mainToplevel_ == toplevel_) {
    backend_.mainToplevel_ = nullptr;
    backend_.mainWindow_ = nullptr;
  }
  // The count lives in the backend and would stay above zero if the window went while a menu was
  // open.
  backend_.openMenus_ = 0;
  // Destroying the toplevel destroys everything still inside it; the video widget came from
  // outside, so it is taken out first.
  if (video_) RemoveVideo(video_);
  if (toplevel_) {
    // These handlers carry the view as their data, and destroying a widget can still emit signals.
    g_signal_handlers_disconnect_by_data(toplevel_, this);
    g_signal_handlers_disconnect_by_data(overlay_, this);
    g_signal_handlers_disconnect_by_data(area_, this);
    if (menuBar_) g_signal_handlers_disconnect_by_data(menuBar_, this);
    for (auto& entry : items_) g_signal_handlers_disconnect_by_data(entry.second, this);
    gtk_widget_destroy(toplevel_);
    toplevel_ = nullptr;
  }
  // Released before shared_, since surface_ may be a reference to that image's surface.
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  shared_.reset();
  if (blankCursor_) g_object_unref(blankCursor_);
  blankCursor_ = nullptr;
}

void GtkWindowView::Show() {
  gtk_widget_show_all(toplevel_);
  // show_all also reveals what had been hidden, so the bar's state is set again after it.
  SetMenuAttached(window_.GetMenu() != nullptr);
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  // A newly shown window counts as active, as on the system the game was made for; without a
  // window manager (a kiosk, a virtual display) focus would otherwise never be reported.
  if (!active_) {
    // Still inactive after the pending events means that no focus report has come. If one comes
    // later, OnActiveChanged finds active_ already true and does nothing.
    active_ = true;
    backend_.appActive_ = true;
    window_.Post(WM_ACTIVATEAPP, 1);
  }
}

// Depends on video_, fullscreen_ and the bar's visibility, so it has to run again after a change
// to any of them.
void GtkWindowView::UpdateBuffering() {
  // The frame is finished before it is presented: it goes straight to the window, without
  // the toolkit's copy of the whole area in between. Where widgets lie over the game (a
  // video, the bar in full screen) the toolkit's buffer keeps them from flickering.
  const bool layered = video_ || (fullscreen_ && BarShown());
  // GTK 3 marks this call as deprecated; the warning is silenced for it alone.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_widget_set_double_buffered(toplevel_, layered);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// Does its work once: with a bar in place it returns, so the bar keeps the entries of the menu it
// was built from.
void GtkWindowView::BuildMenuBar() {
  Menu* menu = window_.GetMenu();
  if (!menu || menuBar_) return;
  menuBar_ = gtk_menu_bar_new();
  for (const MenuItem& popup : menu->Popups()) {
    std::string label, shortcut;
    SplitMenuText(popup.text, label, shortcut);
    GtkWidget* top = gtk_menu_item_new_with_mnemonic(label.c_str());
    GtkWidget* sub = gtk_menu_new();
    g_signal_connect(sub, "show", G_CALLBACK(OnMenuShown), this);
    g_signal_connect(sub, "hide", G_CALLBACK(OnMenuHidden), this);
    for (const MenuItem& item : popup.items) {
      GtkWidget* widget = nullptr;
      if (item.separator) {
        widget = gtk_separator_menu_item_new();
      } else {
        SplitMenuText(item.text, label, shortcut);
        // One id gets a check item. ApplyItemState goes by the widget's type, so this is the only
        // place that knows the id.
        widget = item.id == 131 ? gtk_check_menu_item_new() : gtk_menu_item_new();
        GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 24);
        GtkWidget* text = gtk_label_new_with_mnemonic(label.c_str());
        gtk_widget_set_halign(text, GTK_ALIGN_START);
        gtk_box_pack_start(GTK_BOX(row), text, TRUE, TRUE, 0);
        if (!shortcut.empty()) {
          // The shortcut is only text: no accelerator is registered with GTK, and the keys
          // themselves reach the game through OnKey.
          GtkWidget* keys = gtk_label_new(shortcut.c_str());
          gtk_widget_set_halign(keys, GTK_ALIGN_END);
          gtk_style_context_add_class(gtk_widget_get_style_context(keys), "accelerator");
          gtk_box_pack_end(GTK_BOX(row), keys, FALSE, FALSE, 0);
        }
        gtk_container_add(GTK_CONTAINER(widget), row);
        // The id is stored in the pointer value itself, so nothing is allocated; OnMenuItem reads
        // it back.
        g_object_set_data(G_OBJECT(widget), "command-id", GUINT_TO_POINTER(item.id));
        g_signal_connect(widget, "activate", G_CALLBACK(OnMenuItem), this);
        // Separators have no entry here. If an id occurred twice, only the last widget would have
        // its state refreshed.
        items_[item.id] = widget;
      }
      gtk_menu_shell_append(GTK_MENU_SHELL(sub), widget);
    }
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), sub);
    gtk_menu_shell_append(GTK_MENU_SHELL(menuBar_), top);
  }
  gtk_box_pack_start(GTK_BOX(box_), menuBar_, FALSE, FALSE, 0);
  gtk_widget_add_events(menuBar_, GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  // Over the game in full screen the bar needs the window's background of its own.
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "menubar { background-color: @theme_bg_color; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(menuBar_), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
  g_signal_connect(menuBar_, "motion-notify-event", G_CALLBACK(OnBarPointer), this);
  g_signal_connect(menuBar_, "enter-notify-event", G_CALLBACK(OnBarPointer), this);
  g_signal_connect(menuBar_, "leave-notify-event", G_CALLBACK(OnBarPointer), this);
  // The bar was just packed into the box: in window mode this returns at once, in full screen it
  // moves the bar to the overlay.
  PlaceMenuBar();
  gtk_widget_show_all(menuBar_);
  for (auto& entry : items_) ApplyItemState(entry.first);
}

// Ids without a widget are ignored. The flag is needed because changing a check item's mark emits
// "activate", which would otherwise reach OnMenuItem and post a command nobody chose.
void GtkWindowView::ApplyItemState(uint32_t id) {
  Menu* menu = window_.GetMenu();
  auto it = items_.find(id);
  if (!menu || it == items_.end()) return;
  updatingItems_ = true;
  gtk_widget_set_sensitive(it->second, menu->IsEnabled(id));
  if (GTK_IS_CHECK_MENU_ITEM(it->second)) {
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(it->second), menu->IsChecked(id));
  }
  updatingItems_ = false;
}

// Detaching only hides the bar, so attaching again shows the same widgets with their states
// refreshed.
void GtkWindowView::SetMenuAttached(bool attached) {
  if (attached) {
    BuildMenuBar();
    if (menuBar_) {
      for (auto& entry : items_) ApplyItemState(entry.first);
      gtk_widget_show(menuBar_);
    }
  } else if (menuBar_) {
    gtk_widget_hide(menuBar_);
  }
  // Reads whether the bar is shown, so it has to follow the show or hide.
  UpdateBuffering();
  // A pointer that stays where it is lies elsewhere in the frame's terms now.
  MapPointer();
}

void GtkWindowView::MenuStateChanged(uint32_t commandId) { ApplyItemState(commandId); }

// Worked out from the current allocation at each call, so no stored layout can go stale after a
// resize.
FrameLayout GtkWindowView::Layout() const {
  return FitFrame(gtk_widget_get_allocated_width(area_), gtk_widget_get_allocated_height(area_), fullscreen_);
}

// Takes frame pixels and gives area pixels, rounded outward. At scale 1.5 with no offset, left 3
// and right 5 become floor(4.5) - 1 = 3 and ceil(7.5) + 1 = 9. The caller destroys the region.
cairo_region_t* GtkWindowView::AreaRegion(const std::vector<RECT>& damage) const {
  const FrameLayout layout = Layout();
  const double s = layout.scale;
  // Smoothing reads the neighbours of each pixel: a scaled rectangle takes a pixel more.
  const int margin = s == 1.0 ? 0 : 1;
  cairo_region_t* region = cairo_region_create();
  for (const RECT& r : damage) {
    const int x0 = static_cast<int>(std::floor(layout.offsetX + r.left * s)) - margin;
    const int y0 = static_cast<int>(std::floor(layout.offsetY + r.top * s)) - margin;
    const int x1 = static_cast<int>(std::ceil(layout.offsetX + r.right * s)) + margin;
    const int y1 = static_cast<int>(std::ceil(layout.offsetY + r.bottom * s)) + margin;
    const cairo_rectangle_int_t device{x0, y0, x1 - x0, y1 - y0};
    cairo_region_union_rectangle(region, &device);
  }
  return region;
}

void GtkWindowView::PaintFrame(cairo_t* cr) const {
  const FrameLayout layout = Layout();
  const double w = Window::kClientWidth * layout.scale, h = Window::kClientHeight * layout.scale;
  // Replaces what is there rather than blending with it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // Black only where the frame does not reach (the bands of a screen of another shape).
  const double areaW = gtk_widget_get_allocated_width(area_), areaH = gtk_widget_get_allocated_height(area_);
  if (w < areaW || h < areaH) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    // A point inside the frame lies in both rectangles, an even count, and is left out; only the
    // bands around it are filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, areaW, areaH);
    cairo_rectangle(cr, layout.offsetX, layout.offsetY, w, h);
    cairo_fill(cr);
  }
  // The pixels were written without cairo's knowledge; this makes it drop anything it has cached
  // of them.
  cairo_surface_mark_dirty(surface_);
  cairo_save(cr);
  cairo_translate(cr, layout.offsetX, layout.offsetY);
  cairo_scale(cr, layout.scale, layout.scale);
  cairo_set_source_surface(cr, surface_, 0, 0);
  // Bilinear smoothing in full screen: the cheapest filter that keeps thin strokes and
  // text even at any scale (nearest doubles some rows and columns and not others).
  cairo_pattern_set_filter(cairo_get_source(cr), layout.scale == 1.0 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  // Padded edges keep pixman on its fast scaling path (about six times faster).
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  // Given in frame pixels, since the scale is already set. It also bounds the fill: with padded
  // edges a larger one would smear the border pixels into the bands.
  cairo_rectangle(cr, 0, 0, Window::kClientWidth, Window::kClientHeight);
  cairo_fill(cr);
  cairo_restore(cr);
  if (shared_) shared_->NoteRead();
  ++paints_;
}

// Sends the damage straight to the area's window and tells whether it did; on false, Present
// queues an ordinary draw. A direct put would overwrite a video lying above and can't scale, so
// both cases are refused.
bool GtkWindowView::PutFrame(const std::vector<RECT>& damage) {
  if (!shared_ || video_ || fullscreen_ || !gtk_widget_get_mapped(area_)) return false;
  // On a screen of more device pixels to the point the toolkit scales the frame.
  if (gtk_widget_get_scale_factor(area_) != 1) return false;
  const FrameLayout layout = Layout();
  if (layout.scale != 1.0) return false;
  // The put works in whole pixels, so the offset is rounded.
  const int x = static_cast<int>(std::lround(layout.offsetX)), y = static_cast<int>(std::lround(layout.offsetY));
  if (!shared_->Put(gtk_widget_get_window(area_), damage, x, y)) return false;
  ++paints_;
  return true;
}

// The damage is in frame pixels.
void GtkWindowView::Present(const std::vector<RECT>& damage) {
  if (destroyed_ || !area_ || PutFrame(damage)) return;
  // One request for the frame's whole damage: the toolkit paints it in one pass.
  cairo_region_t* region = AreaRegion(damage);
  gtk_widget_queue_draw_region(area_, region);
  cairo_region_destroy(region);
}

void GtkWindowView::OnAreaResized(GtkWidget*, GdkRectangle*, gpointer self) {
  // The new size changes the layout, so a pointer at rest now lies over another point of the
  // frame. The area's own handler runs before this one, so the allocation read here is the new
  // one.
  static_cast<GtkWindowView*>(self)->MapPointer();
}

gboolean GtkWindowView::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  static_cast<GtkWindowView*>(self)->PaintFrame(cr);
  return TRUE;
}

// Holds one video at a time: another one pushes out the first, and the same one again changes
// nothing.
void GtkWindowView::AddVideo(GtkWidget* video) {
  if (destroyed_ || !video || video == video_) return;
  if (video_) RemoveVideo(video_);
  video_ = video;
  videoRect_ = GdkRectangle{0, 0, Window::kClientWidth, Window::kClientHeight};
  // Stays hidden until PlaceVideo shows it, so it is not seen before it has been placed.
  gtk_widget_hide(video);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), video);
  // Lets pointer events through to the game area underneath.
  gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay_), video, TRUE);
  UpdateBuffering();
}

// The rectangle is in frame pixels. A widget that is no longer the current video is ignored.
void GtkWindowView::PlaceVideo(GtkWidget* video, int x, int y, int w, int h, bool visible) {
  if (destroyed_ || video != video_) return;
  videoRect_ = GdkRectangle{x, y, w, h};
  if (visible) {
    gtk_widget_show(video);
  } else {
    gtk_widget_hide(video);
  }
  // The rectangle takes effect only when the overlay lays out its children and asks
  // OnVideoPosition.
  gtk_widget_queue_resize(overlay_);
}

void GtkWindowView::RemoveVideo(GtkWidget* video) {
  if (!video || video != video_) return;
  // Cleared before UpdateBuffering, which would otherwise still count the video as a layer.
  video_ = nullptr;
  // The widget may have left the overlay already. Removing it drops the overlay's reference, so a
  // caller that goes on using it needs one of its own.
  if (overlay_ && gtk_widget_get_parent(video) == overlay_) gtk_container_remove(GTK_CONTAINER(overlay_), video);
  if (!destroyed_) UpdateBuffering();
  if (area_ && !destroyed_) gtk_widget_queue_draw(area_);
}

gboolean GtkWindowView::OnVideoPosition(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer self) {
  auto* view = static_cast<GtkWindowView*>(self);
  // Any other child, such as the bar in full screen, is left to the overlay's placement by
  // alignment.
  if (widget != view->video_) return FALSE;
  // The overlay has its new size already; the game area inside it may not yet.
  const FrameLayout layout = FitFrame(gtk_widget_get_allocated_width(view->overlay_),
                                      gtk_widget_get_allocated_height(view->overlay_), view->fullscreen_);
  const double scale = layout.scale;
  const GdkRectangle& r = view->videoRect_;
  // At scale 1.5 and offset 100, x = 10 lands on 115. Width and height are kept to at least one
  // pixel.
  allocation->x = static_cast<int>(std::lround(layout.offsetX + r.x * scale));
  allocation->y = static_cast<int>(std::lround(layout.offsetY + r.y * scale));
  allocation->width = std::max(1, static_cast<int>(std::lround(r.width * scale)));
  allocation->height = std::max(1, static_cast<int>(std::lround(r.height * scale)));
  return TRUE;
}

void GtkWindowView::SetFullscreen(bool fullscreen) {
  // Set first: the two calls below read it.
  fullscreen_ = fullscreen;
  PlaceMenuBar();
  UpdateBuffering();
  if (fullscreen) {
    // A window manager may refuse full screen to a window of fixed size, so the limit is lifted
    // before and put back after.
    gtk_window_set_resizable(GTK_WINDOW(toplevel_), TRUE);
    gtk_window_fullscreen(GTK_WINDOW(toplevel_));
  } else {
    gtk_window_unfullscreen(GTK_WINDOW(toplevel_));
    gtk_window_set_resizable(GTK_WINDOW(toplevel_), FALSE);
    // The contents' size request is the lower bound, so asking for 1 by 1 shrinks the window back
    // to the game's size.
    gtk_window_resize(GTK_WINDOW(toplevel_), 1, 1);
  }
  gtk_widget_queue_draw(area_);
}

void GtkWindowView::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  GdkWindow* gdkWindow = gtk_widget_get_window(area_);
  // Before the area is realized there is no window to set a cursor on, and only the wish is
  // stored.
  if (!gdkWindow) return;
  if (!visible && !blankCursor_) {
    blankCursor_ = gdk_cursor_new_from_name(gtk_widget_get_display(area_), "none");
  }
  gdk_window_set_cursor(gdkWindow, visible ? nullptr : blankCursor_);
}

void GtkWindowView::PlaceMenuBar() {
  if (!menuBar_) return;
  // In full screen the bar lies over the top of the screen, so that showing it moves
  // nothing of the game; in window mode it stands above the game area.
  GtkWidget* wanted = fullscreen_ ? overlay_ : box_;
  if (gtk_widget_get_parent(menuBar_) == wanted) return;
  // The container may hold the last reference; without this one the bar would be destroyed between
  // its two parents.
  g_object_ref(menuBar_);
  gtk_container_remove(GTK_CONTAINER(gtk_widget_get_parent(menuBar_)), menuBar_);
  if (fullscreen_) {
    // Keeps the bar at its own height along the top edge; filling would stretch it over the whole
    // overlay.
    gtk_widget_set_valign(menuBar_, GTK_ALIGN_START);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), menuBar_);
  } else {
    gtk_widget_set_valign(menuBar_, GTK_ALIGN_FILL);
    gtk_box_pack_start(GTK_BOX(box_), menuBar_, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(box_), menuBar_, 0);
  }
  g_object_unref(menuBar_);
}

double GtkWindowView::BarHeight() const {
  if (!menuBar_) return 0;
  gint minimum = 0, natural = 0;
  // The requested height, not the allocated one, so it can be used before the bar has been laid
  // out.
  gtk_widget_get_preferred_height(menuBar_, &minimum, &natural);
  return natural;
}

bool GtkWindowView::BarShown() const { return menuBar_ && gtk_widget_get_visible(menuBar_); }

int GtkWindowView::MenuBarHeight() const {
  if (!BarShown()) return 0;
  return MenuBarRows(Layout(), BarHeight());
}

// Keeps the position in area terms, so that MapPointer can work it out again when the layout or
// the bar changes without a movement.
void GtkWindowView::UpdatePointer(double areaX, double areaY) {
  pointerX_ = areaX;
  pointerY_ = areaY;
  pointerKnown_ = true;
  MapPointer();
}

void GtkWindowView::MapPointer() {
  // Until the first pointer event there is no position to map, and the raw input is left as it is.
  if (!pointerKnown_) return;
  const POINT p = PointerToFrame(Layout(), pointerX_, pointerY_, fullscreen_, BarHeight(), BarShown());
  RawInput& input = GetRawInput();
  input.mouseX = p.x;
  input.mouseY = p.y;
}

gboolean GtkWindowView::OnBarPointer(GtkWidget*, GdkEvent*, gpointer self) {
  // Over the bar the game area sees nothing: ask where the pointer is in the area's terms.
  auto* view = static_cast<GtkWindowView*>(self);
  GdkWindow* areaWindow = gtk_widget_get_window(view->area_);
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(view->area_));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (areaWindow && pointer) {
    double x = 0, y = 0;
    // The position may lie outside the area: in window mode the bar stands above it, so y is
    // negative there.
    gdk_window_get_device_position_double(areaWindow, pointer, &x, &y, nullptr);
    view->UpdatePointer(x, y);
  }
  return FALSE;
}

gboolean GtkWindowView::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  // The game decides; the toolkit never closes the window by itself.
  static_cast<GtkWindowView*>(self)->window_.Post(WM_CLOSE);
  return TRUE;
}

gboolean GtkWindowView::OnKey(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* view = static_cast<GtkWindowView*>(self);
  const bool down = event->type == GDK_KEY_PRESS;
  // X keycodes are the evdev codes plus 8: hardware code 38 is evdev 30, the A key. Anything below
  // 8 becomes 0.
  const uint8_t scan = ScanCodeFromEvdev(event->hardware_keycode >= 8 ? event->hardware_keycode - 8u : 0u);
  // Recorded before the early returns below, so the raw state also follows keys that are left to
  // GTK or have no virtual key.
  if (scan) GetRawInput().keys[scan] = down ? 0x80 : 0;
  const uint32_t vk = VirtualKeyOf(event->keyval);
  const uint32_t mods = ModifiersOf(event->state);
  // Alt+F and F10 open the menu, as on the system the game was made for.
  if ((mods == kModAlt && vk == 'F') || vk == VK_F10) return FALSE;
  if (vk == 0) return TRUE;
  Msg msg;
  msg.window = &view->window_;
  // When Alt itself is released its bit is still set in the state; leaving it out here gives its
  // press and release the same plain kind of message.
  const bool alt = (mods & kModAlt) != 0 && vk != VK_MENU;
  if (down) {
    msg.message = alt ? static_cast<uint32_t>(WM_SYSKEYDOWN) : static_cast<uint32_t>(WM_KEYDOWN);
  } else {
    msg.message = alt ? static_cast<uint32_t>(WM_SYSKEYUP) : static_cast<uint32_t>(WM_KEYUP);
  }
  msg.wParam = vk;
  msg.modifiers = mods;
  view->window_.Post(msg);
  return TRUE;
}

gboolean GtkWindowView::OnButton(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* view = static_cast<GtkWindowView*>(self);
  // GDK sends double and triple clicks in addition to the plain presses, so they are dropped here.
  if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE) return TRUE;
  const bool down = event->type == GDK_BUTTON_PRESS;
  // The position comes first, so that whoever handles the click finds the pointer where it was
  // made.
  view->UpdatePointer(event->x, event->y);
  // Indexed by GDK's button number: left 1 to 0, middle 2 to 2, right 3 to 1, and 8 and 9 both to
  // 3. The rest give -1 and are ignored.
  static const int kIndex[] = {-1, 0, 2, 1, -1, -1, -1, -1, 3, 3};
  int index = event->button < 10 ? kIndex[event->button] : -1;
  if (index >= 0) GetRawInput().mouseButtons[static_cast<size_t>(index)] = down ? 0x80 : 0;
  // The left button alone also posts a message; the others show only in the raw state.
  if (event->button == 1) view->window_.Post(down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
  return TRUE;
}

gboolean GtkWindowView::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  static_cast<GtkWindowView*>(self)->UpdatePointer(event->x, event->y);
  return TRUE;
}

gboolean GtkWindowView::OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer self) {
  static_cast<GtkWindowView*>(self)->UpdatePointer(event->x, event->y);
  return FALSE;
}

gboolean GtkWindowView::OnScroll(GtkWidget*, GdkEventScroll* event, gpointer) {
  RawInput& input = GetRawInput();
  if (event->direction == GDK_SCROLL_UP) {
    input.wheel += 120;
  } else if (event->direction == GDK_SCROLL_DOWN) {
    input.wheel -= 120;
  } else if (event->direction == GDK_SCROLL_SMOOTH) {
    // Downward deltas are positive, hence the sign: 0.5 down adds -60, a whole step up adds 120.
    // Fractions are cut off towards zero, and the sum builds up until it is read.
    input.wheel += static_cast<int32_t>(-event->delta_y * 120);
  }
  return TRUE;
}

void GtkWindowView::OnActiveChanged(GObject*, GParamSpec*, gpointer self) {
  auto* view = static_cast<GtkWindowView*>(self);
  const bool active = gtk_window_is_active(GTK_WINDOW(view->toplevel_));
  // The notification may come without a change, and Show may have set active_ already.
  if (active == view->active_) return;
  view->active_ = active;
  // A key released while another window had the focus never arrives.
  GetRawInput().ClearKeys();
  // Buttons are cleared for the same reason as keys, and on gaining the focus as well as on losing
  // it.
  GetRawInput().mouseButtons.fill(0);
  GetRawInput().focused = active;
  view->backend_.NoteFocusChange();
}

void GtkWindowView::OnMenuItem(GtkMenuItem* item, gpointer self) {
  auto* view = static_cast<GtkWindowView*>(self);
  // Set while ApplyItemState changes a check mark: that activation is not a click.
  if (view->updatingItems_) return;
  const uint32_t id = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "command-id"));
  // The check mark follows the game's menu state, not the click.
  view->ApplyItemState(id);
  view->window_.Post(WM_COMMAND, id);
}

void GtkWindowView::OnMenuShown(GtkWidget*, gpointer self) {
  auto* view = static_cast<GtkWindowView*>(self);
  // The value before the increment is tested, so only the first menu to open sends the message;
  // one opened while another still shows just raises the count.
  if (view->backend_.openMenus_++ == 0) view->window_.Send(WM_ENTERMENULOOP);
}

void GtkWindowView::OnMenuHidden(GtkWidget*, gpointer self) {
  auto* view = static_cast<GtkWindowView*>(self);
  // Destroy resets the count to zero, so a late hide must not take it below that.
  if (view->backend_.openMenus_ > 0) --view->backend_.openMenus_;
}

}  // namespace host
