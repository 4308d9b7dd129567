// Movies without a display: the file is decoded for real into sinks that drop what they
// get, on a clock that follows the process's clock (a test's manual clock included).
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "host/Backend.h"
#include "host/Clock.h"
#include "host/MovieOutput.h"

namespace host {
namespace {

// A media clock whose time is set from the main thread. The streaming threads wait on it
// until the time passes their buffers', so the movie advances exactly as far as the
// process's clock has when the game last looked at it.
struct FollowingClock {
  GstClock parent;
  // Owned here (a GObject's memory is not built by C++); the standard types keep the
  // waits visible to the thread sanitizer.
  struct Time {
    std::mutex lock;
    std::condition_variable changed;
    GstClockTime now = 0;
  }* time;
};

struct FollowingClockClass {
  GstClockClass parent;
};

G_DEFINE_TYPE(FollowingClock, following_clock, GST_TYPE_CLOCK)

FollowingClock::Time& TimeOf(GstClock* clock) { return *reinterpret_cast<FollowingClock*>(clock)->time; }

GstClockTime FollowingInternalTime(GstClock* clock) {
  FollowingClock::Time& t = TimeOf(clock);
  std::lock_guard<std::mutex> hold(t.lock);
  return t.now;
}

GstClockReturn FollowingWait(GstClock* clock, GstClockEntry* entry, GstClockTimeDiff* jitter) {
  FollowingClock::Time& t = TimeOf(clock);
  std::unique_lock<std::mutex> hold(t.lock);
  t.changed.wait(hold, [&] {
    return GST_CLOCK_ENTRY_STATUS(entry) == GST_CLOCK_UNSCHEDULED || t.now >= GST_CLOCK_ENTRY_TIME(entry);
  });
  if (jitter) *jitter = GST_CLOCK_DIFF(GST_CLOCK_ENTRY_TIME(entry), t.now);
  return GST_CLOCK_ENTRY_STATUS(entry) == GST_CLOCK_UNSCHEDULED ? GST_CLOCK_UNSCHEDULED : GST_CLOCK_OK;
}

void FollowingUnschedule(GstClock* clock, GstClockEntry* entry) {
  FollowingClock::Time& t = TimeOf(clock);
  std::lock_guard<std::mutex> hold(t.lock);
  GST_CLOCK_ENTRY_STATUS(entry) = GST_CLOCK_UNSCHEDULED;
  t.changed.notify_all();
}

void FollowingFinalize(GObject* object) {
  FollowingClock* self = reinterpret_cast<FollowingClock*>(object);
  delete self->time;
  self->time = nullptr;
  G_OBJECT_CLASS(following_clock_parent_class)->finalize(object);
}

void following_clock_class_init(FollowingClockClass* klass) {
  GstClockClass* clockClass = GST_CLOCK_CLASS(klass);
  clockClass->get_internal_time = FollowingInternalTime;
  clockClass->wait = FollowingWait;
  clockClass->unschedule = FollowingUnschedule;
  G_OBJECT_CLASS(klass)->finalize = FollowingFinalize;
}

void following_clock_init(FollowingClock* self) { self->time = new FollowingClock::Time; }

// Moves the clock forward (never back) and wakes the threads waiting on it.
void SetFollowingTime(GstClock* clock, GstClockTime now) {
  FollowingClock::Time& t = TimeOf(clock);
  std::lock_guard<std::mutex> hold(t.lock);
  if (now > t.now) {
    t.now = now;
    t.changed.notify_all();
  }
}

GstElement* MakeDroppingSink() {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  // In time with the clock, like a real output, and keeping no copy of what it dropped.
  if (sink) g_object_set(sink, "sync", TRUE, "enable-last-sample", FALSE, nullptr);
  return sink;
}

class HeadlessMovieOutput final : public MovieOutput {
 public:
  HeadlessMovieOutput() {
    clock_ = GST_CLOCK(g_object_new(following_clock_get_type(), nullptr));
    gst_object_ref_sink(clock_);
    Sync();
  }
  ~HeadlessMovieOutput() override { gst_object_unref(clock_); }

  GstElement* MakeVideoSink() override { return MakeDroppingSink(); }
  GstElement* MakeAudioSink() override { return MakeDroppingSink(); }
  GstClock* Clock() override { return clock_; }
  void Sync() override {
    const double ms = std::max(0.0, GetClock().NowMs());
    SetFollowingTime(clock_, static_cast<GstClockTime>(std::llround(ms * 1e6)));
  }
  void ApplyVideoWindow(const MovieGraph::VideoWindowState&) override {}

 private:
  GstClock* clock_ = nullptr;
};

}  // namespace

std::unique_ptr<MovieGraph> HeadlessBackend::CreateMovieGraph() {
  if (!StartMovieFramework()) return nullptr;
  return MakeMovieGraph(std::make_unique<HeadlessMovieOutput>());
}

}  // namespace host
