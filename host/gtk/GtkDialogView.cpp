/*
 * Turns a dialog model into GTK widgets and the player's actions back into calls on that model.
 * Build loads the template, sets a page into its host or a window over its owner, then passes the
 * controls it finds there through Connect and Apply. From then on the model pushes its changes in
 * through ControlChanged and its sibling methods, while the static signal handlers read the
 * control id stored on the widget and call Dialog::User*. Both directions share updating_: it is
 * set while the view writes to widgets, and the input handlers drop what they hear meanwhile, so a
 * change from the model is not reported back as the player's.
 */
#include "host/gtk/GtkDialogView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/Text.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkWindowView.h"

namespace host {
namespace {

// Build stores the control id under this key and IdOf reads it back. An object without the key
// yields 0, so 0 stands for no control.
constexpr const char* kIdKey = "corvanel-control-id";

// Dialog texts mark mnemonics with '&'; GTK labels with '_'.
std::string MnemonicForGtk(const std::string& sjis) {
  // Converting first makes the byte scan below sound: a Shift-JIS trail byte can equal '_',
  // whereas the bytes of a multibyte UTF-8 character are all 0x80 or above.
  std::string utf8 = SjisToUtf8(sjis);
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    // A doubled '&' is a literal one: "Save && Quit(&Q)" becomes "Save & Quit(_Q)". The pair must
    // be tested before the single '&', and the extra increment skips its second half.
    if (c == '&' && i + 1 < utf8.size() && utf8[i + 1] == '&') {
      out += '&';
      ++i;
    } else if (c == '&') {
      out += '_';
    } else if (c == '_') {
      // GTK shows "__" as one plain underscore, so "a_b" must become "a__b" or the b would turn
      // into a mnemonic.
      out += "__";
    } else {
      out += c;
    }
  }
  return out;
}

// Maps the keys a dialog can be sent; 0 means no counterpart, which makes DeliverKey refuse the
// key.
guint KeyvalOf(uint32_t vk) {
  switch (vk) {
    case VK_RETURN: return GDK_KEY_Return;
    case VK_SPACE: return GDK_KEY_space;
    case VK_TAB: return GDK_KEY_Tab;
    case VK_ESCAPE: return GDK_KEY_Escape;
    case VK_UP: return GDK_KEY_Up;
    case VK_DOWN: return GDK_KEY_Down;
    case VK_LEFT: return GDK_KEY_Left;
    case VK_RIGHT: return GDK_KEY_Right;
    default: return 0;
  }
}

int IndexOfRow(GtkListBoxRow* row) { return row ? gtk_list_box_row_get_index(row) : -1; }

// A picture of the model (0xAARRGGBB, straight alpha) as a pixbuf; null without pixels.
GdkPixbuf* PixbufOf(const Control& c) {
  // The loops below read pixelWidth * pixelHeight entries, so the model has to supply at least
  // that many.
  if (c.pixels.empty() || c.pixelWidth <= 0 || c.pixelHeight <= 0) return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, c.pixelWidth, c.pixelHeight);
  if (!pixbuf) return nullptr;
  guchar* row = gdk_pixbuf_get_pixels(pixbuf);
  // Rows may be padded, so the output pointer advances by the stride and not by width * 4.
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < c.pixelHeight; ++y, row += stride) {
    for (int x = 0; x < c.pixelWidth; ++x) {
      const uint32_t p = c.pixels[static_cast<size_t>(y) * c.pixelWidth + x];
      guchar* out = row + x * 4;
      // A pixbuf stores the bytes R, G, B, A in that order: 0x80FF4020 is written as FF, 40, 20,
      // 80.
      out[0] = static_cast<guchar>(p >> 16);
      out[1] = static_cast<guchar>(p >> 8);
      out[2] = static_cast<guchar>(p);
      out[3] = static_cast<guchar>(p >> 24);
    }
  }
  // The caller owns this reference and drops it once the image has taken its own.
  return pixbuf;
}

// The image a picture control shows: the event box's child.
GtkImage* ImageOf(GObject* object) {
  if (GTK_IS_IMAGE(object)) return GTK_IMAGE(object);
  if (GTK_IS_BIN(object)) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(object));
    if (child && GTK_IS_IMAGE(child)) return GTK_IMAGE(child);
  }
  return nullptr;
}

// Images marked "program-icon" show the icon of the window the dialog belongs to.
void ShowProgramIcon(GtkBuilder* builder, GtkWindow* parent) {
  GdkPixbuf* icon = parent ? gtk_window_get_icon(parent) : nullptr;
  if (!icon) return;
  // The list itself belongs to the caller and is freed at the end; the objects in it are borrowed
  // and must not be unreferenced.
  GSList* objects = gtk_builder_get_objects(builder);
  for (GSList* o = objects; o; o = o->next) {
    if (!GTK_IS_IMAGE(o->data)) continue;
    GtkWidget* image = GTK_WIDGET(o->data);
    if (!gtk_style_context_has_class(gtk_widget_get_style_context(image), "program-icon")) continue;
    // An image without a size request reports -1 here, and the scaling below then falls back to 32
    // pixels.
    int size = 32;
    gtk_widget_get_size_request(image, &size, nullptr);
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(icon, size > 0 ? size : 32, size > 0 ? size : 32, GDK_INTERP_BILINEAR);
    gtk_image_set_from_pixbuf(GTK_IMAGE(image), scaled);
    if (scaled) g_object_unref(scaled);
  }
  g_slist_free(objects);
}

// A picture that reports clicks shows the pointer of a link.
void OnPictureRealize(GtkWidget* widget, gpointer) {
  // The cursor belongs to the GdkWindow, which exists only once the widget is realized; that is
  // why this hangs on the realize signal and is not done in Build.
  GdkWindow* window = gtk_widget_get_window(widget);
  if (!window) return;
  GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer");
  gdk_window_set_cursor(window, cursor);
  if (cursor) g_object_unref(cursor);
}

}  // namespace

// What a GLib timeout needs to find its way back to the dialog. timers_ owns these by raw pointer,
// and each is deleted only after its source is removed.
struct GtkDialogView::TimerSource {
  GtkDialogView* view;
  uint32_t timerId;
  guint source;
};

GtkDialogView::GtkDialogView(GtkBackend& backend, Dialog& dialog) : backend_(backend), dialog_(dialog) {}

GtkDialogView::~GtkDialogView() {
  // Set before anything is torn down: destroying widgets can emit signals, and the handlers must
  // not pass those on to the model.
  dying_ = true;
  for (auto& timer : timers_) {
    // The source goes first, since GLib would otherwise call OnTimer with a pointer to freed
    // memory.
    g_source_remove(timer.second->source);
    delete timer.second;
  }
  timers_.clear();
  if (paintIdle_) g_source_remove(paintIdle_);
  // Destroying takes the widget off the screen or out of its host; the unref then releases the
  // reference taken in Build.
  if (root_) {
    gtk_widget_destroy(root_);
    g_object_unref(root_);
  }
  if (builder_) g_object_unref(builder_);
  // The window under the dialog repaints at once, not at the next frame.
  if (backend_.mainToplevel_) gtk_widget_queue_draw(static_cast<GtkWidget*>(backend_.mainToplevel_));
}

// The pointer is checked with IsDialog before View() is called through it. A page has no window of
// its own, so the lookup climbs to the toplevel it sits in.
GtkWindow* GtkDialogView::WindowOf(Dialog* dialog) {
  if (!dialog || !IsDialog(dialog)) return nullptr;
  auto* view = dynamic_cast<GtkDialogView*>(dialog->View());
  GtkWidget* top = view ? view->Toplevel() : nullptr;
  return top && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

GtkWidget* GtkDialogView::Toplevel() const { return root_ ? gtk_widget_get_toplevel(root_) : nullptr; }

GObject* GtkDialogView::Object(uint32_t controlId) const {
  auto it = objects_.find(controlId);
  return it == objects_.end() ? nullptr : it->second;
}

uint32_t GtkDialogView::IdOf(gpointer object) const {
  return GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(object), kIdKey));
}

// The view of the owning dialog, or null when there is no owner dialog or its view is of another
// kind. A page depends on it for its place and its size.
GtkDialogView* GtkDialogView::HostView() const {
  Dialog* host = dialog_.Owner().dialog;
  return host && IsDialog(host) ? dynamic_cast<GtkDialogView*>(host->View()) : nullptr;
}

// Width and height are raised separately: a 300x200 page in a host whose largest page was 340x180
// asks for 340x200.
void GtkDialogView::ApplyPageSize() {
  const RECT& r = dialog_.Rect();
  int width = RectWidth(r), height = RectHeight(r);
  if (GtkDialogView* host = HostView()) {
    width = std::max(width, host->largestPageWidth_);
    height = std::max(height, host->largestPageHeight_);
  }
  gtk_widget_set_size_request(root_, width, height);
}

GtkWidget* GtkDialogView::PageArea() const {
  // A dialog with a tab control shows its page inside the selected tab.
  for (const Control& c : dialog_.Controls()) {
    GObject* object = c.kind == ControlKind::Tab ? Object(c.id) : nullptr;
    if (!object || !GTK_IS_NOTEBOOK(object)) continue;
    GtkNotebook* notebook = GTK_NOTEBOOK(object);
    // With no tab selected in the model (a negative index) the first tab receives the page.
    const int index = c.selection >= 0 ? c.selection : 0;
    if (GtkWidget* tab = gtk_notebook_get_nth_page(notebook, index)) return tab;
  }
  // Without a usable tab, the page goes into the template's fixed container named "client", where
  // its rectangle gives the position.
  GObject* client = builder_ ? gtk_builder_get_object(builder_, "client") : nullptr;
  return client && GTK_IS_FIXED(client) ? GTK_WIDGET(client) : nullptr;
}

// On failure the view may be left with a builder and a root; the destructor releases whatever was
// made, so the caller only has to drop the view.
bool GtkDialogView::Build(bool modal) {
  modal_ = modal;
  const DialogTemplate& tpl = dialog_.Template();
  builder_ = gtk_builder_new();
  GError* error = nullptr;
  if (!gtk_builder_add_from_string(builder_, tpl.ui.data(), tpl.ui.size(), &error)) {
    std::fprintf(stderr, "dialog template %u: %s\n", tpl.id, error ? error->message : "cannot be built");
    if (error) g_error_free(error);
    return false;
  }
  GObject* root = gtk_builder_get_object(builder_, tpl.isPage ? "page" : "dialog");
  // A dialog's root must really be a GtkDialog, because RunModal and Ended cast it to one.
  if (!root || !GTK_IS_WIDGET(root) || (!tpl.isPage && !GTK_IS_DIALOG(root))) return false;
  // An own reference keeps root_ valid memory until the destructor, whatever the container or the
  // desktop does with the widget.
  root_ = GTK_WIDGET(g_object_ref(root));

  if (tpl.isPage) {
    // The host must have been built and attached to its dialog before its page, or there is no
    // area to put the page in and the build fails.
    GtkDialogView* host = HostView();
    GtkWidget* area = host ? host->PageArea() : nullptr;
    if (!area) return false;
    const RECT& r = dialog_.Rect();
    // Only a fixed container uses the rectangle's position. The boxes that Apply makes for tabs
    // give the page all their space.
    if (GTK_IS_FIXED(area)) gtk_fixed_put(GTK_FIXED(area), root_, r.left, r.top);
    else if (GTK_IS_BOX(area)) gtk_box_pack_start(GTK_BOX(area), root_, TRUE, TRUE, 0);
    else gtk_container_add(GTK_CONTAINER(area), root_);
  } else {
    GtkWindow* window = GTK_WINDOW(root_);
    GtkWidget* parent = nullptr;
    const DialogOwner& owner = dialog_.Owner();
    if (owner.dialog && IsDialog(owner.dialog)) {
      // The owner may itself be a page, so its toplevel is taken as the parent and not its root,
      // which would not be a window.
      if (auto* v = dynamic_cast<GtkDialogView*>(owner.dialog->View())) parent = v->Toplevel();
    } else if (owner.window && owner.window->IsAlive()) {
      if (auto* v = dynamic_cast<GtkWindowView*>(owner.window->View())) parent = v->Toplevel();
    }
    if (parent) {
      gtk_window_set_transient_for(window, GTK_WINDOW(parent));
      gtk_window_set_position(window, GTK_WIN_POS_CENTER_ON_PARENT);
    }
    gtk_window_set_modal(window, modal);
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_title(window, SjisToUtf8(dialog_.Caption()).c_str());
    g_signal_connect(root_, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(root_, "set-focus", G_CALLBACK(OnSetFocus), this);
    g_signal_connect(root_, "notify::is-active", G_CALLBACK(OnActiveChanged), this);
    ShowProgramIcon(builder_, parent ? GTK_WINDOW(parent) : nullptr);
  }
  for (const Control& c : dialog_.Controls()) {
    // The object ids are the control ids in decimal: control 1001 is the object "1001". A control
    // without such an object stays in the model and is simply not displayed.
    GObject* object = gtk_builder_get_object(builder_, std::to_string(c.id).c_str());
    if (!object) continue;
    g_object_set_data(object, kIdKey, GUINT_TO_POINTER(c.id));
    // The map holds borrowed pointers; builder_ keeps the objects alive, so it must not be
    // released while the map is in use.
    objects_[c.id] = object;
    // Connecting before the first Apply does no harm, as Apply raises updating_ and the handlers
    // ignore the values it fills in.
    Connect(c, object);
    Apply(c);
  }
  PlacementChanged();
  return true;
}

void GtkDialogView::Connect(const Control& c, GObject* object) {
  switch (c.kind) {
    case ControlKind::Button:
      g_signal_connect(object, "clicked", G_CALLBACK(OnClicked), this);
      break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      g_signal_connect(object, "toggled", G_CALLBACK(OnToggled), this);
      break;
    case ControlKind::Picture:
      // Button presses reach a widget only if its event mask asks for them.
      gtk_widget_add_events(GTK_WIDGET(object), GDK_BUTTON_PRESS_MASK);
      g_signal_connect(object, "button-press-event", G_CALLBACK(OnPicturePress), this);
      g_signal_connect(object, "realize", G_CALLBACK(OnPictureRealize), nullptr);
      break;
    case ControlKind::Edit:
      g_signal_connect(object, "changed", G_CALLBACK(OnEntryChanged), this);
      break;
    case ControlKind::UpDown:
      // The object here is the GtkAdjustment and not the spin button showing it. It is no widget,
      // hence the GTK_IS_WIDGET tests elsewhere.
      g_signal_connect(object, "value-changed", G_CALLBACK(OnAdjustmentChanged), this);
      break;
    case ControlKind::Trackbar:
      g_signal_connect(object, "value-changed", G_CALLBACK(OnScaleChanged), this);
      break;
    case ControlKind::ComboList:
    case ControlKind::ComboEdit:
      g_signal_connect(object, "changed", G_CALLBACK(OnComboChanged), this);
      break;
    case ControlKind::ListBox:
      gtk_list_box_set_selection_mode(GTK_LIST_BOX(object), GTK_SELECTION_SINGLE);
      // One click only selects a row; a double click or Enter activates it, and OnRowActivated
      // reports that as a double click.
      gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(object), FALSE);
      g_signal_connect(object, "row-selected", G_CALLBACK(OnRowSelected), this);
      g_signal_connect(object, "row-activated", G_CALLBACK(OnRowActivated), this);
      break;
    case ControlKind::Tab:
      g_signal_connect(object, "switch-page", G_CALLBACK(OnSwitchPage), this);
      break;
    case ControlKind::Sample:
      g_signal_connect(object, "draw", G_CALLBACK(OnSampleDraw), this);
      break;
    default:
      break;
  }
}

void GtkDialogView::Apply(const Control& c) {
  GObject* object = Object(c.id);
  if (!object) return;
  // The old value is restored at the end and not simply cleared, so that a nested update does not
  // unmute the handlers for the outer one.
  const bool was = updating_;
  updating_ = true;
  switch (c.kind) {
    case ControlKind::Button:
      gtk_button_set_use_underline(GTK_BUTTON(object), TRUE);
      gtk_button_set_label(GTK_BUTTON(object), MnemonicForGtk(c.text).c_str());
      break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      gtk_button_set_use_underline(GTK_BUTTON(object), TRUE);
      gtk_button_set_label(GTK_BUTTON(object), MnemonicForGtk(c.text).c_str());
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(object), c.check == BST_CHECKED);
      // The mixed look is separate from the active flag. An indeterminate box is therefore
      // inactive underneath, and the player's next click makes it active.
      gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(object), c.check == BST_INDETERMINATE);
      break;
    case ControlKind::Static:
      gtk_label_set_text(GTK_LABEL(object), SjisToUtf8(c.text).c_str());
      break;
    case ControlKind::Group:
      gtk_frame_set_label(GTK_FRAME(object), SjisToUtf8(c.text).c_str());
      break;
    case ControlKind::Edit: {
      std::string text = SjisToUtf8(c.text);
      // Text is set only when it differs, because setting it again would move the cursor under a
      // player who is typing.
      if (text != gtk_entry_get_text(GTK_ENTRY(object))) gtk_entry_set_text(GTK_ENTRY(object), text.c_str());
      gtk_editable_set_editable(GTK_EDITABLE(object), !c.readOnly);
      break;
    }
    case ControlKind::UpDown:
      // The model's range may run backwards, while an adjustment needs its lower bound first:
      // minimum 100 and maximum 0 become 0 to 100. The page size of 0 lets the value reach the
      // upper end.
      gtk_adjustment_configure(GTK_ADJUSTMENT(object), c.position, std::min(c.minimum, c.maximum),
                               std::max(c.minimum, c.maximum), 1, 10, 0);
      break;
    case ControlKind::Trackbar:
      // An empty or reversed range is not passed on and the slider keeps the one it had. The range
      // comes before the value, since GTK clamps the value to the range in force.
      if (c.minimum < c.maximum) gtk_range_set_range(GTK_RANGE(object), c.minimum, c.maximum);
      gtk_range_set_value(GTK_RANGE(object), c.position);
      break;
    case ControlKind::ComboList:
    case ControlKind::ComboEdit: {
      GtkComboBoxText* combo = GTK_COMBO_BOX_TEXT(object);
      // A copy, still in Shift-JIS, of the items the widget holds, so changes are found without
      // reading the widget back. It must be updated together with the widget.
      std::vector<std::string>& shown = shownItems_[c.id];
      if (shown != c.items) {
        // Lists are filled an item at a time: an item added at the end is appended alone,
        // or a list of hundreds would be rebuilt once per item.
        const bool appended =
            shown.size() < c.items.size() && std::equal(shown.begin(), shown.end(), c.items.begin());
        // With A, B shown, the new list A, B, C counts as appended and the loop starts at index 2;
        // the list A, C does not, so everything is cleared and the loop starts at 0.
        if (!appended) {
          gtk_combo_box_text_remove_all(combo);
          shown.clear();
        }
        for (size_t i = shown.size(); i < c.items.size(); ++i) {
          gtk_combo_box_text_append_text(combo, SjisToUtf8(c.items[i]).c_str());
          shown.push_back(c.items[i]);
        }
      }
      // A selection of -1 leaves no item active. This precedes the entry text below, because
      // activating an item also writes that item into the entry.
      if (gtk_combo_box_get_active(GTK_COMBO_BOX(combo)) != c.selection)
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), c.selection);
      if (c.kind == ControlKind::ComboEdit) {
        GtkWidget* entry = gtk_bin_get_child(GTK_BIN(combo));
        std::string text = SjisToUtf8(c.text);
        if (GTK_IS_ENTRY(entry) && text != gtk_entry_get_text(GTK_ENTRY(entry)))
          gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
      }
      break;
    }
    case ControlKind::ListBox: {
      GtkListBox* list = GTK_LIST_BOX(object);
      std::vector<std::string>& shown = shownItems_[c.id];
      if (shown != c.items) {
        // Rows are relabelled where they stand; only the difference in number is built
        // or taken down, so refreshing a long list line by line stays cheap.
        for (size_t i = 0; i < c.items.size(); ++i) {
          // With a, b, c shown and a, x wanted, row 0 is skipped, row 1 is relabelled and row 2 is
          // destroyed by the second loop.
          if (i < shown.size() && shown[i] == c.items[i]) continue;
          const std::string text = SjisToUtf8(c.items[i]);
          GtkListBoxRow* row = i < shown.size() ? gtk_list_box_get_row_at_index(list, static_cast<int>(i)) : nullptr;
          if (GtkWidget* label = row ? gtk_bin_get_child(GTK_BIN(row)) : nullptr) {
            gtk_label_set_text(GTK_LABEL(label), text.c_str());
            continue;
          }
          GtkWidget* label = gtk_label_new(text.c_str());
          gtk_label_set_xalign(GTK_LABEL(label), 0);
          gtk_widget_show(label);
          // The list box wraps the label in a row of its own, which is why the label is later
          // found as the row's child. Position -1 adds at the end.
          gtk_list_box_insert(list, label, -1);
        }
        // Surplus rows go from the end, so the indices of those still to be removed do not shift.
        for (size_t i = shown.size(); i > c.items.size(); --i) {
          if (GtkListBoxRow* row = gtk_list_box_get_row_at_index(list, static_cast<int>(i - 1))) {
            gtk_widget_destroy(GTK_WIDGET(row));
          }
        }
        shown = c.items;
      }
      // A null row clears the selection.
      GtkListBoxRow* row = c.selection >= 0 ? gtk_list_box_get_row_at_index(list, c.selection) : nullptr;
      if (gtk_list_box_get_selected_row(list) != row) gtk_list_box_select_row(list, row);
      break;
    }
    case ControlKind::Tab: {
      GtkNotebook* notebook = GTK_NOTEBOOK(object);
      std::vector<std::string>& shown = shownItems_[c.id];
      if (shown != c.items) {
        while (gtk_notebook_get_n_pages(notebook) > 0) gtk_notebook_remove_page(notebook, -1);
        for (const std::string& item : c.items) {
          // Each tab starts as an empty box; PageArea hands it to the page dialog, so the tabs
          // must be filled in before a page is built.
          GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
          // The box must be visible, as a notebook does not switch to a page whose child is
          // hidden.
          gtk_widget_show(page);
          gtk_notebook_append_page(notebook, page, gtk_label_new(SjisToUtf8(item).c_str()));
        }
        gtk_widget_show_all(GTK_WIDGET(notebook));
        shown = c.items;
      }
      if (c.selection >= 0 && gtk_notebook_get_current_page(notebook) != c.selection)
        gtk_notebook_set_current_page(notebook, c.selection);
      break;
    }
    case ControlKind::Sample:
      gtk_widget_queue_draw(GTK_WIDGET(object));
      break;
    case ControlKind::Picture:
    case ControlKind::Image:
      if (GtkImage* image = ImageOf(object)) {
        // Without pixels in the model the image keeps what it has, such as a picture from the
        // template.
        if (GdkPixbuf* pixbuf = PixbufOf(c)) {
          gtk_image_set_from_pixbuf(image, pixbuf);
          g_object_unref(pixbuf);
        }
      }
      break;
    default:
      break;
  }
  if (GTK_IS_WIDGET(object)) {
    gtk_widget_set_sensitive(GTK_WIDGET(object), c.enabled);
    // Before the dialog is shown visibility is left alone: Shown reveals every widget at once and
    // then hides the ones the model marks invisible.
    if (dialog_.IsShown()) gtk_widget_set_visible(GTK_WIDGET(object), c.visible);
  }
  updating_ = was;
}

void GtkDialogView::ControlChanged(const Control& control) {
  if (!dying_) Apply(control);
}

void GtkDialogView::CaptionChanged() {
  // A page's root is not a window, so its caption is not displayed here.
  if (root_ && GTK_IS_WINDOW(root_)) gtk_window_set_title(GTK_WINDOW(root_), SjisToUtf8(dialog_.Caption()).c_str());
}

void GtkDialogView::FocusChanged() {
  GObject* object = Object(dialog_.Focus());
  if (!object || !GTK_IS_WIDGET(object)) return;
  // Grabbing the focus fires set-focus on the window; the flag keeps OnSetFocus from reporting the
  // model's own choice back to it.
  const bool was = updating_;
  updating_ = true;
  gtk_widget_grab_focus(GTK_WIDGET(object));
  updating_ = was;
}

void GtkDialogView::TimerChanged(uint32_t timerId, uint32_t intervalMs) {
  // A running timer with this id is dropped first, so setting it again restarts the interval, and
  // an interval of 0 just stops it.
  auto it = timers_.find(timerId);
  if (it != timers_.end()) {
    g_source_remove(it->second->source);
    delete it->second;
    timers_.erase(it);
  }
  if (intervalMs == 0 || dying_) return;
  // The struct is the callback's data and has to exist before the source does; the source id is
  // filled in afterwards.
  auto* timer = new TimerSource{this, timerId, 0};
  timer->source = g_timeout_add(intervalMs, OnTimer, timer);
  timers_[timerId] = timer;
}

void GtkDialogView::PlacementChanged() {
  if (!root_) return;
  const RECT& r = dialog_.Rect();
  if (dialog_.IsPage()) {
    // A page inside a tab fills its box, so there is nothing to move and only its size request is
    // renewed.
    if (GtkWidget* area = gtk_widget_get_parent(root_); area && GTK_IS_FIXED(area))
      gtk_fixed_move(GTK_FIXED(area), root_, r.left, r.top);
    ApplyPageSize();
  } else {
    gtk_window_set_keep_above(GTK_WINDOW(root_), dialog_.IsTopmost());
    if (dialog_.IsBesideOwner()) PlaceBesideParent();
  }
}

void GtkDialogView::PlaceBesideParent() {
  GtkWindow* window = GTK_WINDOW(root_);
  GtkWindow* parent = gtk_window_get_transient_for(window);
  if (!parent) return;
  constexpr int kGap = 8;
  GdkRectangle owner{};
  // The frame extents include the title bar and borders. An owner not yet realized has no
  // GdkWindow, and its position and size as a GtkWindow are used.
  GdkWindow* ownerWindow = gtk_widget_get_window(GTK_WIDGET(parent));
  if (ownerWindow) {
    gdk_window_get_frame_extents(ownerWindow, &owner);
  } else {
    gtk_window_get_position(parent, &owner.x, &owner.y);
    gtk_window_get_size(parent, &owner.width, &owner.height);
  }
  // Before it is shown its widgets ask for nothing: the template's size counts then.
  GtkRequisition size{};
  gtk_widget_get_preferred_size(root_, nullptr, &size);
  size.width = std::max(size.width, RectWidth(dialog_.Rect()));
  size.height = std::max(size.height, RectHeight(dialog_.Rect()));
  int x = owner.x + owner.width + kGap, y = owner.y;
  GdkDisplay* display = gtk_widget_get_display(root_);
  GdkMonitor* monitor = ownerWindow ? gdk_display_get_monitor_at_window(display, ownerWindow)
                                    : gdk_display_get_primary_monitor(display);
  if (monitor) {
    // No room on the right: the left of the owner, else as far right as the screen allows.
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    // An owner at x 100, 800 wide, and a dialog 300 wide give x = 908. If the work area spans 0 to
    // 1100, the right edge 1208 does not fit, the left would be -208, and x ends at 1100 - 300 =
    // 800.
    if (x + size.width > area.x + area.width) {
      const int left = owner.x - kGap - size.width;
      x = left >= area.x ? left : std::max(area.x, area.x + area.width - size.width);
    }
    // A dialog taller than the work area would put the upper bound below the lower one, which
    // std::clamp does not allow; the inner max then pins it to the top edge.
    y = std::clamp(y, area.y, std::max(area.y, area.y + area.height - size.height));
  }
  // Build asked for centring on the parent, which would compete with the explicit move.
  gtk_window_set_position(window, GTK_WIN_POS_NONE);
  gtk_window_move(window, x, y);
}

void GtkDialogView::Invalidated() {
  // Any number of invalidations before the loop is next idle share one paint.
  if (paintIdle_ || dying_) return;
  paintIdle_ = g_idle_add(OnPaintIdle, this);
}

void GtkDialogView::Shown() {
  if (!root_) return;
  // This also reveals controls the model has hidden, so they are hidden again below, before the
  // page is measured: hidden widgets would otherwise count in its size.
  gtk_widget_show_all(root_);
  for (const Control& c : dialog_.Controls()) {
    GObject* object = Object(c.id);
    if (object && GTK_IS_WIDGET(object) && !c.visible) gtk_widget_hide(GTK_WIDGET(object));
  }
  if (GtkDialogView* host = dialog_.IsPage() ? HostView() : nullptr) {
    GtkRequisition natural{};
    gtk_widget_get_preferred_size(root_, nullptr, &natural);
    // The host's record only grows, so a smaller page shown later still asks for the space of the
    // largest.
    host->largestPageWidth_ = std::max(host->largestPageWidth_, natural.width);
    host->largestPageHeight_ = std::max(host->largestPageHeight_, natural.height);
    ApplyPageSize();
  }
  if (GTK_IS_WINDOW(root_)) gtk_window_present(GTK_WINDOW(root_));
  // Last, so that the model's focus wins over the one GTK picks when the window appears.
  FocusChanged();
}

void GtkDialogView::Ended() {
  if (!root_) return;
  // The response makes gtk_dialog_run return, and RunModal then finds the dialog ended. A modal
  // dialog that ended during its initialisation was never run and needs nothing.
  if (running_) gtk_dialog_response(GTK_DIALOG(root_), GTK_RESPONSE_NONE);
  else if (!modal_) gtk_widget_hide(root_);
}

void GtkDialogView::RunModal() {
  running_ = true;
  // gtk_dialog_run returns on any response, but only the model decides that the dialog is over;
  // until then it is run again.
  while (!dialog_.Ended()) {
    gtk_dialog_run(GTK_DIALOG(root_));
    if (!dialog_.Ended() && !gtk_widget_get_visible(root_)) {
      // The desktop took the window away: treat it as closing the dialog.
      dialog_.UserClose();
      // If the model declines to close, it is ended with -1, so that the loop cannot go on with a
      // window that was taken away.
      if (!dialog_.Ended()) dialog_.End(-1);
    }
  }
  running_ = false;
}

// Builds a key event and hands it straight to GTK. True means the event was dispatched, not that a
// widget made use of it; a page's key goes to its host's window.
bool GtkDialogView::DeliverKey(uint32_t vk, bool down) {
  GtkWidget* top = Toplevel();
  const guint keyval = KeyvalOf(vk);
  if (!top || !keyval || !gtk_widget_get_realized(top)) return false;
  GdkWindow* window = gtk_widget_get_window(top);
  GdkDisplay* display = gdk_window_get_display(window);
  GdkEvent* event = gdk_event_new(down ? GDK_KEY_PRESS : GDK_KEY_RELEASE);
  // The event owns this reference, and gdk_event_free releases it.
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.state = 0;
  event->key.keyval = keyval;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) && count > 0) {
    // GTK's key bindings look at the hardware code and group besides the keyval, so the first
    // keymap entry that produces the key supplies them.
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    event->key.group = static_cast<guint8>(keys[0].group);
  }
  g_free(keys);
  if (GdkSeat* seat = gdk_display_get_default_seat(display)) {
    if (GdkDevice* keyboard = gdk_seat_get_keyboard(seat)) gdk_event_set_device(event, keyboard);
  }
  // Only this dialog's window sees the key: it never reaches the desktop.
  gtk_main_do_event(event);
  gdk_event_free(event);
  return true;
}

// ---- Signals: the player's actions go to the model ----

void GtkDialogView::OnClicked(GtkButton* button, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  if (!view->Ignoring()) view->dialog_.UserClick(view->IdOf(button));
}

void GtkDialogView::OnToggled(GtkToggleButton* button, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  if (view->Ignoring()) return;
  // A click settles a mixed box: it was inactive underneath, so it now reads as checked. Only the
  // display is corrected here, as the active flag has already toggled.
  gtk_toggle_button_set_inconsistent(button, FALSE);
  view->dialog_.UserCheck(view->IdOf(button), gtk_toggle_button_get_active(button));
}

gboolean GtkDialogView::OnPicturePress(GtkWidget* widget, GdkEventButton* event, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  // GDK sends a double click as two plain presses plus a separate double-press event; ignoring the
  // latter leaves two clicks.
  if (view->Ignoring() || event->button != 1 || event->type != GDK_BUTTON_PRESS) return FALSE;
  view->dialog_.UserClick(view->IdOf(widget));
  return TRUE;
}

void GtkDialogView::OnEntryChanged(GtkEditable* editable, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  if (view->Ignoring()) return;
  view->dialog_.UserType(view->IdOf(editable), Utf8ToSjis(gtk_entry_get_text(GTK_ENTRY(editable))));
}

void GtkDialogView::OnAdjustmentChanged(GtkAdjustment* adjustment, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  if (view->Ignoring()) return;
  // Adjustments hold doubles; rounding keeps a value such as 2.9999 from being cut to 2.
  view->dialog_.UserSpin(view->IdOf(adjustment), static_cast<int32_t>(std::lround(gtk_adjustment_get_value(adjustment))));
}

void GtkDialogView::OnScaleChanged(GtkRange* range, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  if (view->Ignoring()) return;
  view->dialog_.UserSlide(view->IdOf(range), static_cast<int32_t>(std::lround(gtk_range_get_value(range))));
}

void GtkDialogView::OnComboChanged(GtkComboBox* combo, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  if (view->Ignoring()) return;
  const uint32_t id = view->IdOf(combo);
  const int index = gtk_combo_box_get_active(combo);
  // Typing into the entry leaves no item active, so index -1 with an entry means typed text. A
  // chosen item is reported by index alone.
  if (index >= 0) {
    view->dialog_.UserChoose(id, index);
  } else if (gtk_combo_box_get_has_entry(combo)) {
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(combo));
    if (GTK_IS_ENTRY(entry)) view->dialog_.UserType(id, Utf8ToSjis(gtk_entry_get_text(GTK_ENTRY(entry))));
  }
}

void GtkDialogView::OnRowSelected(GtkListBox* list, GtkListBoxRow* row, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  // The signal also comes with a null row when the selection is cleared, which is not a choice by
  // the player.
  if (!view->Ignoring() && row) view->dialog_.UserChoose(view->IdOf(list), IndexOfRow(row));
}

void GtkDialogView::OnRowActivated(GtkListBox* list, GtkListBoxRow* row, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  if (!view->Ignoring() && row) view->dialog_.UserDoubleClick(view->IdOf(list), IndexOfRow(row));
}

void GtkDialogView::OnSwitchPage(GtkNotebook* notebook, GtkWidget*, guint index, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  // The signal's index is used because the notebook still has the old page current while this
  // handler runs.
  if (!view->Ignoring()) view->dialog_.UserSelectTab(view->IdOf(notebook), static_cast<int32_t>(index));
}

gboolean GtkDialogView::OnSampleDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  const Control* c = view->dialog_.Item(view->IdOf(widget));
  const int w = gtk_widget_get_allocated_width(widget), h = gtk_widget_get_allocated_height(widget);
  // The frame of the sample, then its pixels inset by one.
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  // The half-pixel offset centres the one-pixel line on a row of pixels, so it stays sharp and is
  // not spread over two.
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (!c || c->pixels.empty()) return TRUE;
  // 0xAARRGGBB in memory order B, G, R, A is cairo's RGB24 layout.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(c->pixels.data())), CAIRO_FORMAT_RGB24, c->pixelWidth,
      c->pixelHeight, c->pixelWidth * 4);
  // A 100x40 widget leaves 98x38 for the picture; the clip keeps a larger one off the frame.
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_clip(cr);
  cairo_set_source_surface(cr, surface, 1, 1);
  cairo_paint(cr);
  // The surface borrows the model's pixels without copying them, so it is released before
  // returning, while they are still in place.
  cairo_surface_destroy(surface);
  return TRUE;
}

void GtkDialogView::OnSetFocus(GtkWindow*, GtkWidget* widget, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  if (view->Ignoring() || !widget) return;
  // A spin button's entry stands for its edit control.
  for (GtkWidget* w = widget; w; w = gtk_widget_get_parent(w)) {
    // The nearest ancestor with an id is reported. If none up to the window has one, the model
    // hears nothing and keeps its focus.
    if (uint32_t id = view->IdOf(w)) {
      view->dialog_.UserFocus(id);
      return;
    }
  }
}

void GtkDialogView::OnActiveChanged(GObject*, GParamSpec*, gpointer self) {
  static_cast<GtkDialogView*>(self)->backend_.NoteFocusChange();
}

gboolean GtkDialogView::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  // Closing the window or Esc is the cancel command; the dialog decides whether to end.
  if (!view->dying_) view->dialog_.UserClose();
  // TRUE stops GTK from destroying the window itself; only the view's destructor does that.
  return TRUE;
}

gboolean GtkDialogView::OnTimer(gpointer source) {
  auto* timer = static_cast<TimerSource*>(source);
  // The tick may end or destroy the dialog (and this view): nothing is touched after it.
  timer->view->dialog_.Tick(timer->timerId);
  // If the tick removed or replaced this timer, its source is already destroyed and GLib
  // disregards the return value.
  return G_SOURCE_CONTINUE;
}

gboolean GtkDialogView::OnPaintIdle(gpointer self) {
  auto* view = static_cast<GtkDialogView*>(self);
  // Cleared before painting, so that an invalidation made during Paint schedules another pass, and
  // so that the destructor does not try to remove a source that has already run.
  view->paintIdle_ = 0;
  view->dialog_.Paint();
  return G_SOURCE_REMOVE;
}

}  // namespace host
