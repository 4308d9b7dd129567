// Movies on the desktop: the picture in GStreamer's GTK widget over the game area, the
// sound on the desktop's audio output.
#include "host/MovieOutput.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkWindowView.h"

namespace host {
namespace {

class GtkMovieOutput final : public MovieOutput {
 public:
  explicit GtkMovieOutput(GtkBackend& backend) : backend_(backend) {}
  ~GtkMovieOutput() override { SinksReleased(); }

  GstElement* MakeVideoSink() override {
    GstElement* sink = gst_element_factory_make("gtksink", nullptr);
    if (!sink) return nullptr;
    // The placement gives the picture's size: stretched to it, as the video window did.
    g_object_set(sink, "force-aspect-ratio", FALSE, nullptr);
    GtkWidget* widget = nullptr;
    g_object_get(sink, "widget", &widget, nullptr);
    widget_ = widget;
    // Inside the game's window before the sink starts, or it would open a window of its own.
    if (GtkWindowView* view = MainView(); view && widget_) view->AddVideo(widget_);
    return sink;
  }

  GstElement* MakeAudioSink() override { return gst_element_factory_make("autoaudiosink", nullptr); }

  void ApplyVideoWindow(const MovieGraph::VideoWindowState& state) override {
    GtkWindowView* view = MainView();
    if (!view || !widget_) return;
    view->PlaceVideo(widget_, state.x, state.y, state.width, state.height, state.owner && state.visible);
  }

  void SinksReleased() override {
    if (!widget_) return;
    // A window that went first has taken the widget off itself already.
    if (GtkWindowView* view = MainView()) view->RemoveVideo(widget_);
    g_object_unref(widget_);
    widget_ = nullptr;
  }

 private:
  // The game has one window; its video goes there.
  GtkWindowView* MainView() const {
    Window* window = backend_.mainWindow_;
    return window && window->IsAlive() ? static_cast<GtkWindowView*>(window->View()) : nullptr;
  }

  GtkBackend& backend_;
  GtkWidget* widget_ = nullptr;
};

}  // namespace

std::unique_ptr<MovieGraph> GtkBackend::CreateMovieGraph() {
  return MakeMovieGraph(std::make_unique<GtkMovieOutput>(*this));
}

}  // namespace host
