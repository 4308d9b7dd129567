/*
 * Plays one movie through a host graph that draws over the owner window. The calls go Open, Load,
 * Play: Open creates the graph and keeps the placement, Load renders the file, and Play places the
 * picture and runs from the start. seeking_ marks a successful Load, and without it duration and
 * position read 0. After Release a new Open is needed, since the graph is gone.
 */
#include "platform/MoviePlayer.h"

#include <limits>

#include "host/Files.h"
#include "host/Movie.h"
#include "host/Window.h"

namespace {

constexpr int64_t kNsPerMs = 1000000;

// Rounds down to whole milliseconds and clamps: negative times give 0, and times too long for 32
// bits give the maximum.
uint32_t ToMs(int64_t ns) {
  if (ns <= 0) return 0;
  const int64_t ms = ns / kNsPerMs;
  return ms > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(ms);
}

// Compares whole parts between slashes, so "a/../b" is caught while "a..b/c" passes.
bool HasParentPart(const std::string& path) {
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    if (path.compare(pos, slash - pos, "..") == 0) return true;
    pos = slash + 1;
  }
  return false;
}

}  // namespace

bool MovieSystemPath(std::string_view gamePath, std::string& systemPath) {
  if (gamePath.empty() || gamePath.find('\0') != std::string_view::npos) return false;
  // The checks run on the converted name because HasParentPart splits only at '/'.
  const std::string path = host::ToSystemPath(gamePath);
  if (path.empty() || path[0] == '/' || path.find(':') != std::string::npos || HasParentPart(path)) return false;
  systemPath = host::ResolvePath(gamePath);
  return !systemPath.empty();
}

CMoviePlayer::CMoviePlayer() = default;

CMoviePlayer::~CMoviePlayer() {
  Release();
  owner_ = nullptr;
}

bool CMoviePlayer::Open(host::Window* owner, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!owner) return false;
  owner_ = owner;
  graph_ = host::CreateMovieGraph();
  if (!graph_) {
    Release();
    return false;
  }
  x_ = x;
  y_ = y;
  w_ = w;
  h_ = h;
  return true;
}

bool CMoviePlayer::Load(const std::string& path) {
  if (!HasControls()) return false;
  std::string systemPath;
  if (!MovieSystemPath(path, systemPath)) return false;
  // Cleared first, so a failed load leaves no movie that Play would run.
  seeking_ = false;
  if (!graph_->RenderFile(systemPath, kLoadTimeoutMs)) return false;
  seeking_ = true;
  return true;
}

bool CMoviePlayer::Play() {
  if (!HasControls()) return false;
  Stop();
  graph_->SetVideoOwner(owner_);
  const int32_t clientW = host::Window::kClientWidth;
  const int32_t clientH = host::Window::kClientHeight;
  if (x_ == 0 && y_ == 0 && w_ == 0 && h_ == 0) {
    x_ = 0;
    y_ = 0;
    w_ = clientW;
    h_ = clientH;
    graph_->SetVideoPosition(0, 0, clientW, clientH);
  } else if (x_ >= 0 && y_ >= 0 && w_ >= 0 && h_ >= 0) {
    graph_->SetVideoPosition(x_, y_, w_, h_);
  } else {
    // The video's own size, centred; a video larger than the client area starts at its corner.
    int32_t videoW = 0;
    int32_t videoH = 0;
    graph_->GetVideoSize(videoW, videoH);
    w_ = videoW;
    h_ = videoH;
    // A 640 wide video in an 800 wide area would start at (800 - 640) / 2 = 80. The results are
    // stored, so a later Play takes them as a fixed placement.
    x_ = clientW - videoW < 1 ? 0 : (clientW - videoW) / 2;
    y_ = clientH - videoH < 1 ? 0 : (clientH - videoH) / 2;
    graph_->SetVideoPosition(x_, y_, videoW, videoH);
  }
  // Nothing to run from the start before a file was loaded.
  if (!seeking_ || !graph_->SeekToStart()) return false;
  return graph_->Run();
}

bool CMoviePlayer::Stop() {
  if (!HasControls()) return false;
  return graph_->Stop();
}

uint32_t CMoviePlayer::GetDuration() {
  int64_t ns = 0;
  if (!seeking_ || !graph_ || !graph_->GetDuration(ns)) return 0;
  return ToMs(ns);
}

uint32_t CMoviePlayer::GetPosition() {
  int64_t ns = 0;
  if (!seeking_ || !graph_ || !graph_->GetPosition(ns)) return 0;
  return ToMs(ns);
}

void CMoviePlayer::Release() {
  if (graph_) {
    // The picture is hidden and detached from the owner window before the graph is destroyed.
    graph_->SetVideoVisible(false);
    graph_->SetVideoOwner(nullptr);
  }
  seeking_ = false;
  graph_.reset();
}

void CMoviePlayer::GetPlacement(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const {
  x = x_;
  y = y_;
  w = w_;
  h = h_;
}
