/*
 * Plays a movie through a GStreamer playbin pipeline whose sinks, clock and video window come from
 * the backend's output. RenderFile builds the pipeline and waits until it is paused on its first
 * picture; running, stopping, seeking and the queries then work on it until Clear drops it. No
 * main loop handles the pipeline's messages here: they are drained from its bus when the position
 * is asked for or a seek is made. A list of live graphs lets a dying window be removed from each
 * of them.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/Backend.h"
#include "host/MovieOutput.h"
#include "host/Window.h"

namespace host {
namespace {

// playbin's flag for subtitle streams: a movie shows none.
constexpr guint kPlayFlagText = 1u << 2;

class GstMovieGraph;

// The live graphs, so that a window going away can take their video windows off it.
std::vector<GstMovieGraph*>& LiveGraphs() {
  // Never deleted, so a graph destroyed during static teardown can still take itself off the list.
  static auto* graphs = new std::vector<GstMovieGraph*>;
  return *graphs;
}

class GstMovieGraph final : public MovieGraph {
 public:
  explicit GstMovieGraph(std::unique_ptr<MovieOutput> output) : output_(std::move(output)) {
    LiveGraphs().push_back(this);
  }
  ~GstMovieGraph() override {
    // The pipeline goes first, so nothing is drawing into the video window when it is taken off
    // its owner.
    Clear();
    if (video_.owner) SetVideoOwner(nullptr);
    auto& graphs = LiveGraphs();
    graphs.erase(std::remove(graphs.begin(), graphs.end(), this), graphs.end());
  }

  bool RenderFile(const std::string& systemPath, uint32_t timeoutMs) override {
    Clear();
    // Local regular files only: no device, pipe or folder, and never a URI of another kind.
    struct stat st;
    if (systemPath.empty() || stat(systemPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Makes an absolute file URI and escapes special characters, so a space in the name becomes
    // %20.
    gchar* uri = gst_filename_to_uri(systemPath.c_str(), nullptr);
    if (!uri) return false;
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* videoSink = output_->MakeVideoSink();
    GstElement* audioSink = output_->MakeAudioSink();
    if (!playbin || !videoSink || !audioSink) {
      for (GstElement* e : {playbin, videoSink, audioSink}) {
        // New elements hold a floating reference. Sinking it first turns it into an ordinary one,
        // which the unref then releases.
        if (e) gst_object_unref(gst_object_ref_sink(e));
      }
      g_free(uri);
      // pipeline_ is not set yet, so Clear would not make this call.
      output_->SinksReleased();
      return false;
    }
    guint flags = 0;
    // The flags are read first so that only the subtitle bit changes: 0x17, for example, becomes
    // 0x13.
    g_object_get(playbin, "flags", &flags, nullptr);
    g_object_set(playbin, "uri", uri, "video-sink", videoSink, "audio-sink", audioSink, "flags", flags & ~kPlayFlagText,
                 nullptr);
    g_free(uri);
    if (GstClock* clock = output_->Clock()) gst_pipeline_use_clock(GST_PIPELINE(playbin), clock);
    // Stored before the state change, so that Clear can take the pipeline down on each failure
    // below.
    pipeline_ = playbin;
    output_->Sync();
    // Pausing normally finishes on other threads, so the second call blocks until the first
    // picture is ready or the time is up. A timeoutMs of 5000 waits up to 5,000,000,000 ns.
    if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ||
        gst_element_get_state(pipeline_, nullptr, nullptr, static_cast<GstClockTime>(timeoutMs) * GST_MSECOND) !=
            GST_STATE_CHANGE_SUCCESS) {
      Clear();
      return false;
    }
    DrainBus();
    gint64 duration = 0;
    // A stream that failed while prerolling, or whose length is unknown, cannot be waited for.
    if (ended_ || !gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) || duration <= 0) {
      Clear();
      return false;
    }
    duration_ = duration;
    atStart_ = true;
    return true;
  }

  bool Run() override {
    if (!pipeline_) return false;
    output_->Sync();
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
    // From here SeekToStart must really seek, even if the movie is stopped again at once.
    atStart_ = false;
    if (video_.owner && !video_.visible) {
      video_.visible = true;
      output_->ApplyVideoWindow(video_);
    }
    return true;
  }

  bool Stop() override {
    if (!pipeline_) return false;
    output_->Sync();
    return gst_element_set_state(pipeline_, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
  }

  bool SeekToStart() override {
    if (!pipeline_) return false;
    // Drained before the shortcut below, so an end or error that has just arrived is not
    // overlooked.
    DrainBus();
    // Just prerolled at the start: a seek would only decode the first picture again.
    if (atStart_ && !ended_) return true;
    output_->Sync();
    if (!gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                                 static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0)) {
      return false;
    }
    ended_ = false;
    // GetPosition never lets the position fall, so without this reset it would go on reporting the
    // old place after a rewind.
    lastPosition_ = 0;
    atStart_ = true;
    return true;
  }

  bool GetDuration(int64_t& ns) override {
    if (!pipeline_) return false;
    ns = duration_;
    return true;
  }

  bool GetPosition(int64_t& ns) override {
    if (!pipeline_) return false;
    output_->Sync();
    DrainBus();
    gint64 position = 0;
    if (ended_) {
      lastPosition_ = duration_;
    } else if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &position) && position >= 0) {
      // While a state change is under way the query may fail: the last answer stands.
      lastPosition_ = std::min<int64_t>(std::max<int64_t>(lastPosition_, position), duration_);
    }
    ns = lastPosition_;
    return true;
  }

  bool GetVideoSize(int32_t& width, int32_t& height) override {
    if (!pipeline_) return false;
    GstPad* pad = nullptr;
    // Asks for the pad of the first video stream. It comes with a reference of its own, and is
    // null for a file with sound only.
    g_signal_emit_by_name(pipeline_, "get-video-pad", 0, &pad);
    if (!pad) return false;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    gst_object_unref(pad);
    bool found = false;
    if (caps && gst_caps_get_size(caps) > 0) {
      const GstStructure* s = gst_caps_get_structure(caps, 0);
      gint w = 0, h = 0;
      found = gst_structure_get_int(s, "width", &w) && gst_structure_get_int(s, "height", &h) && w > 0 && h > 0;
      width = w;
      height = h;
    }
    if (caps) gst_caps_unref(caps);
    return found;
  }

  void SetVideoOwner(Window* owner) override {
    Window* previous = video_.owner;
    video_.owner = owner;
    if (!owner) video_.visible = false;
    output_->ApplyVideoWindow(video_);
    // The area the video covered shows the window's own picture again.
    if (previous && !owner && previous->IsAlive()) {
      previous->InvalidateAll();
      previous->Post(WM_PAINT);
    }
  }

  void SetVideoPosition(int32_t x, int32_t y, int32_t width, int32_t height) override {
    video_.x = x;
    video_.y = y;
    video_.width = width;
    video_.height = height;
    output_->ApplyVideoWindow(video_);
  }

  void SetVideoVisible(bool visible) override {
    video_.visible = visible;
    output_->ApplyVideoWindow(video_);
  }

  VideoWindowState GetVideoWindowState() const override { return video_; }

  // Unlike SetVideoOwner(nullptr) this asks for no repaint, because the window is being destroyed.
  void ForgetOwner(const Window* window) {
    if (video_.owner != window) return;
    video_.owner = nullptr;
    video_.visible = false;
    output_->ApplyVideoWindow(video_);
  }

 private:
  // Stops the pipeline (its threads end) and lets it go.
  void Clear() {
    if (pipeline_) {
      output_->Sync();
      // An element must be in the NULL state before its last reference goes; reaching it also ends
      // the streaming threads.
      gst_element_set_state(pipeline_, GST_STATE_NULL);
      gst_object_unref(pipeline_);
      pipeline_ = nullptr;
      output_->SinksReleased();
    }
    duration_ = 0;
    lastPosition_ = 0;
    ended_ = false;
    atStart_ = false;
  }

  // The framework's messages: the end of the stream, or an error that ends it early.
  void DrainBus() {
    // Needs a pipeline, which the callers check first. Popping does not wait, so this handles what
    // has arrived and returns.
    GstBus* bus = gst_element_get_bus(pipeline_);
    if (!bus) return;
    while (GstMessage* message = gst_bus_pop(bus)) {
      if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        ended_ = true;
      } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        std::fprintf(stderr, "corvanel3: movie: %s\n", error ? error->message : "error");
        if (error) g_error_free(error);
        ended_ = true;
      }
      gst_message_unref(message);
    }
    gst_object_unref(bus);
  }

  std::unique_ptr<MovieOutput> output_;
  GstElement* pipeline_ = nullptr;
  int64_t duration_ = 0;
  int64_t lastPosition_ = 0;
  bool ended_ = false;
  bool atStart_ = false;
  VideoWindowState video_;
};

}  // namespace

std::unique_ptr<MovieGraph> MakeMovieGraph(std::unique_ptr<MovieOutput> output) {
  // GStreamer must be running before RenderFile makes any element, so no graph is handed out when
  // it fails to start.
  if (!output || !StartMovieFramework()) return nullptr;
  return std::make_unique<GstMovieGraph>(std::move(output));
}

void ForgetMovieOwner(const Window* window) {
  for (GstMovieGraph* graph : LiveGraphs()) graph->ForgetOwner(window);
}

bool StartMovieFramework() { return gst_is_initialized() || gst_init_check(nullptr, nullptr, nullptr); }

std::unique_ptr<MovieGraph> CreateMovieGraph() { return GetBackend().CreateMovieGraph(); }

MovieFramework::~MovieFramework() {
  // GStreamer cannot be started again after this, so the graphs must all be gone by then.
  if (gst_is_initialized()) gst_deinit();
}

}  // namespace host
