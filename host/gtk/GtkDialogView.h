#pragma once
#include <gtk/gtk.h>

#include <map>
#include <string>
#include <vector>

#include "host/Dialog.h"

namespace host {

class GtkBackend;

// A dialog on the desktop: the widgets of its GtkBuilder template, the control ids being
// the object ids. The model stays the truth: the view shows it and reports the player's
// actions back through Dialog::User*, converting Shift-JIS texts at this boundary.
class GtkDialogView : public DialogView {
 public:
  GtkDialogView(GtkBackend& backend, Dialog& dialog);
  ~GtkDialogView() override;

  // Builds the widgets; false (nothing shown) when the template does not load.
  bool Build(bool modal);
  // The nested modal loop (gtk_dialog_run) until the dialog ends.
  void RunModal();

  // The desktop window of a dialog (a page's is its host's); null without one.
  static GtkWindow* WindowOf(Dialog* dialog);

  GtkWidget* Root() const { return root_; }
  GtkWidget* Toplevel() const;
  GObject* Object(uint32_t controlId) const;

  void ControlChanged(const Control& control) override;
  void CaptionChanged() override;
  void FocusChanged() override;
  void TimerChanged(uint32_t timerId, uint32_t intervalMs) override;
  void PlacementChanged() override;
  void Invalidated() override;
  void Shown() override;
  void Ended() override;
  bool DeliverKey(uint32_t vk, bool down) override;

 private:
  struct TimerSource;
  void Connect(const Control& control, GObject* object);
  void Apply(const Control& control);
  bool Ignoring() const { return updating_ || dying_; }
  uint32_t IdOf(gpointer object) const;
  GtkWidget* PageArea() const;
  GtkDialogView* HostView() const;
  // A page asks at least for its rectangle and for the largest page its host has shown,
  // so the host keeps its size from tab to tab instead of shrinking.
  void ApplyPageSize();
  void PlaceBesideParent();
  static void OnActiveChanged(GObject* window, GParamSpec* spec, gpointer self);

  static void OnClicked(GtkButton* button, gpointer self);
  static void OnToggled(GtkToggleButton* button, gpointer self);
  static gboolean OnPicturePress(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static void OnEntryChanged(GtkEditable* editable, gpointer self);
  static void OnAdjustmentChanged(GtkAdjustment* adjustment, gpointer self);
  static void OnScaleChanged(GtkRange* range, gpointer self);
  static void OnComboChanged(GtkComboBox* combo, gpointer self);
  static void OnRowSelected(GtkListBox* list, GtkListBoxRow* row, gpointer self);
  static void OnRowActivated(GtkListBox* list, GtkListBoxRow* row, gpointer self);
  static void OnSwitchPage(GtkNotebook* notebook, GtkWidget* page, guint index, gpointer self);
  static gboolean OnSampleDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static void OnSetFocus(GtkWindow* window, GtkWidget* widget, gpointer self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnTimer(gpointer source);
  static gboolean OnPaintIdle(gpointer self);

  GtkBackend& backend_;
  Dialog& dialog_;
  GtkBuilder* builder_ = nullptr;
  GtkWidget* root_ = nullptr;
  std::map<uint32_t, GObject*> objects_;
  std::map<uint32_t, std::vector<std::string>> shownItems_;
  std::map<uint32_t, TimerSource*> timers_;
  guint paintIdle_ = 0;
  int largestPageWidth_ = 0;  // of the pages shown in this dialog
  int largestPageHeight_ = 0;
  bool modal_ = false;
  bool running_ = false;
  bool updating_ = false;
  bool dying_ = false;
};

}  // namespace host
