#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {
class MovieGraph;
class Window;
}  // namespace host

// The file of a movie the script names: a game path (Shift-JIS, '\' separators) below the
// current folder, looked up as every game file is. False for a name that could reach
// anything else: empty, absolute, with a ".." part, or with a ':' (a URI scheme or a drive).
bool MovieSystemPath(std::string_view gamePath, std::string& systemPath);

// One movie at a time, its picture in a video window over the owner's client area. While
// a movie is loaded its duration is non-zero (the game does not paint then); its end is
// when the position reaches the duration.
class CMoviePlayer {
 public:
  // How long Load waits for the first picture.
  static constexpr uint32_t kLoadTimeoutMs = 5000;

  CMoviePlayer();
  ~CMoviePlayer();
  CMoviePlayer(const CMoviePlayer&) = delete;
  CMoviePlayer& operator=(const CMoviePlayer&) = delete;

  // Placement (x, y, w, h) in the client area: all four 0 fills it; all four >= 0 is taken
  // as it stands; otherwise the video's own size, centred.
  bool Open(host::Window* owner, int32_t x, int32_t y, int32_t w, int32_t h);
  bool Load(const std::string& path);
  bool Play();
  bool Stop();
  // Milliseconds; 0 when nothing is loaded.
  uint32_t GetDuration();
  uint32_t GetPosition();
  void Release();

  // The placement as it stands (Play rewrites it in the first and third cases).
  void GetPlacement(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const;
  // The graph (graph, control and video window in one), none when released.
  host::MovieGraph* Graph() const { return graph_.get(); }

 private:
  bool HasControls() const { return owner_ && graph_; }

  host::Window* owner_ = nullptr;
  std::unique_ptr<host::MovieGraph> graph_;
  bool seeking_ = false;  // position and duration, from Load on
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t w_ = 0;
  int32_t h_ = 0;
};
