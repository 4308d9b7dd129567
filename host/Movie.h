#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace host {

class Window;

// One movie file played by the desktop's media framework: decoded on the framework's own
// threads, its picture in a video window over a window's client area, its sound on the
// desktop's output. Called from the main thread only; releasing it stops every thread.
class MovieGraph {
 public:
  virtual ~MovieGraph() = default;

  // Builds the graph for a local file (a path of the file system, never a URI) and returns
  // once it is ready to show its first picture, so that its length is known. False for a
  // file that is missing, not a regular file or not a movie, for a stream of unknown
  // length, and when it is not ready within timeoutMs; the graph is then empty again.
  virtual bool RenderFile(const std::string& systemPath, uint32_t timeoutMs) = 0;
  // Plays from where it stands; the video window shows itself when it has an owner.
  virtual bool Run() = 0;
  // Holds the picture where it stands.
  virtual bool Stop() = 0;
  // Back to the start; the end stays where it is.
  virtual bool SeekToStart() = 0;

  // In nanoseconds; false while nothing is rendered. Once the stream has ended, at its
  // end or early through an error, the position reads the length.
  virtual bool GetDuration(int64_t& ns) = 0;
  virtual bool GetPosition(int64_t& ns) = 0;

  // The video window. Its own size is the picture's; false without a picture.
  virtual bool GetVideoSize(int32_t& width, int32_t& height) = 0;
  // Null takes it off its owner, which repaints the area it covered.
  virtual void SetVideoOwner(Window* owner) = 0;
  // In the owner's client coordinates (800 x 600, scaled with the frame in full screen).
  virtual void SetVideoPosition(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual void SetVideoVisible(bool visible) = 0;

  // What the video window was last told.
  struct VideoWindowState {
    Window* owner = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
  };
  virtual VideoWindowState GetVideoWindowState() const = 0;
};

// A graph of the installed backend: the desktop's video and audio output, or (headless)
// sinks that decode and drop, on a clock that follows host::GetClock(). Null when the
// media framework cannot build one.
std::unique_ptr<MovieGraph> CreateMovieGraph();

// The media framework's end, for the program's lifetime: made in main before the game
// object exists, it shuts the framework down after the game is gone. The first graph
// starts the framework (about 8 ms): a game that plays no movie never holds its
// registry, about 1.8 MB of resident memory.
class MovieFramework {
 public:
  MovieFramework() = default;
  ~MovieFramework();
  MovieFramework(const MovieFramework&) = delete;
  MovieFramework& operator=(const MovieFramework&) = delete;
};

}  // namespace host
