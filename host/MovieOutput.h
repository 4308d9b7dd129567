#pragma once
// The backends' side of the movie graph; only host/ includes this.
#include <gst/gst.h>

#include <memory>

#include "host/Movie.h"

namespace host {

// What a backend gives a movie graph: its sinks, its clock and its video window.
class MovieOutput {
 public:
  virtual ~MovieOutput() = default;
  // Sinks for one rendered file (floating references); null when none can be made.
  virtual GstElement* MakeVideoSink() = 0;
  virtual GstElement* MakeAudioSink() = 0;
  // The clock the pipeline runs on; null lets the pipeline choose (the audio output's).
  virtual GstClock* Clock() { return nullptr; }
  // Called from the main thread before the graph acts or answers.
  virtual void Sync() {}
  // Shows the video window as the graph was told; an owner of null takes it off its window.
  virtual void ApplyVideoWindow(const MovieGraph::VideoWindowState& state) = 0;
  // The pipeline has gone: let go of what the sinks left behind.
  virtual void SinksReleased() {}
};

// A graph on playbin over the backend's output.
std::unique_ptr<MovieGraph> MakeMovieGraph(std::unique_ptr<MovieOutput> output);

// Starts the media framework unless it runs already; false when it cannot start.
bool StartMovieFramework();

// The window is being destroyed: every graph it owns takes its video window off it.
void ForgetMovieOwner(const Window* window);

}  // namespace host
