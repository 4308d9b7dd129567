/*
 * Drives movie graphs through loading, playing, stopping, release and their tie to an owner
 * window. A graph is loaded with RenderFile, which must succeed before its length and size can be
 * read, and then moves only as the headless host's manual clock is advanced. RunMovieFrames does
 * that advancing until a condition holds. Time limits on loading are measured on the real steady
 * clock instead, since the manual one stands still during a load.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "host/Movie.h"
#include "host/Window.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::HeadlessHost;
using testing_support::RunMovieFrames;
using testing_support::SampleMoviePath;
using testing_support::TempFolder;
using testing_support::TestMoviePath;

// Graph positions and durations are in nanoseconds and the clock is in milliseconds; this is the
// factor between them.
constexpr int64_t kMs = 1000000;
constexpr uint32_t kTimeoutMs = 5000;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Plays a loaded graph on the manual clock until its position reads its duration.
bool PlaysToItsEnd(host::MovieGraph& graph, host::ManualClock& clock) {
  // The end is an exact match: the last position reported must equal the duration, not merely come
  // near it. A graph that cannot tell its length or will not run fails at once.
  int64_t duration = 0;
  if (!graph.GetDuration(duration) || !graph.Run()) return false;
  return RunMovieFrames(clock, [&] {
    int64_t position = 0;
    return graph.GetPosition(position) && position == duration;
  });
}

TEST(MovieGraph, PrerollsBeforeRenderFileReturnsSoTheLengthIsKnown) {
  HeadlessHost host;
  auto graph = host::CreateMovieGraph();
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(graph->RenderFile(SampleMoviePath(), kTimeoutMs));
  int64_t duration = 0;
  ASSERT_TRUE(graph->GetDuration(duration));
  EXPECT_NEAR(duration / kMs, 3000, 33);
  int32_t w = 0, h = 0;
  ASSERT_TRUE(graph->GetVideoSize(w, h));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  // Starts at -1 so that the 0 read below must have been written by GetPosition.
  int64_t position = -1;
  ASSERT_TRUE(graph->GetPosition(position));
  EXPECT_EQ(position, 0);
}

TEST(MovieGraph, AdvancesWithTheProcessClockAndReadsItsLengthAtTheEnd) {
  HeadlessHost host;
  auto graph = host::CreateMovieGraph();
  ASSERT_TRUE(graph->RenderFile(SampleMoviePath(), kTimeoutMs));
  int64_t duration = 0;
  graph->GetDuration(duration);
  ASSERT_TRUE(graph->Run());
  // Without the clock moving, the movie does not move either (beyond its first picture).
  for (int i = 0; i < 20; ++i) {
    int64_t position = 0;
    graph->GetPosition(position);
    EXPECT_LE(position, 40 * kMs);
  }
  // Taken after Run, so both the upper limit inside the loop and the total below count from the
  // start of play.
  const double start = host.clock.NowMs();
  int64_t last = 0;
  bool rising = true;
  ASSERT_TRUE(RunMovieFrames(host.clock, [&] {
    int64_t position = 0;
    graph->GetPosition(position);
    rising = rising && position >= last && position <= duration;
    // Never ahead of the clock that drives it.
    rising = rising && position <= static_cast<int64_t>((host.clock.NowMs() - start) * kMs) + 40 * kMs;
    last = position;
    return position == duration;
  }));
  EXPECT_TRUE(rising);
  // It took as long on the clock as the movie is long, within a few frames of the decoder's pace.
  EXPECT_GE(host.clock.NowMs() - start, duration / kMs - 40);
  // Back to the start, it plays again.
  ASSERT_TRUE(graph->Stop());
  ASSERT_TRUE(graph->SeekToStart());
  EXPECT_TRUE(PlaysToItsEnd(*graph, host.clock));
}

TEST(MovieGraph, APrerollThatDoesNotFinishInTimeFailsAndLeavesTheGraphUsable) {
  HeadlessHost host;
  auto graph = host::CreateMovieGraph();
  const auto begin = std::chrono::steady_clock::now();
  // A limit of 0 ms leaves no time for the preroll. The same graph object must then report no
  // duration and still load another file with a normal limit.
  EXPECT_FALSE(graph->RenderFile(SampleMoviePath(), 0));
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
  int64_t duration = 0;
  EXPECT_FALSE(graph->GetDuration(duration));
  EXPECT_TRUE(graph->RenderFile(TestMoviePath("small.ogv"), kTimeoutMs));
}

TEST(MovieGraph, ReleasingAPlayingGraphEndsItsThreads) {
  HeadlessHost host;
  for (int i = 0; i < 3; ++i) {
    auto graph = host::CreateMovieGraph();
    ASSERT_TRUE(graph->RenderFile(SampleMoviePath(), kTimeoutMs));
    ASSERT_TRUE(graph->Run());
    // Half a second into a movie of about three, so the graph is in mid-play when it goes out of
    // scope at the end of the pass.
    host.clock.Advance(500);
    int64_t position = 0;
    graph->GetPosition(position);
    // The streaming threads wait on the clock; letting go must wake them, not hang.
  }
}

// Files that are not a playable movie: refused, or played to an early end; never a hang.
TEST(MovieGraph, BadFilesAreRefusedOrEndWithoutHanging) {
  HeadlessHost host;
  TempFolder folder;
  const std::string movie = ReadBytes(SampleMoviePath());
  // The damage below writes at fixed offsets and cuts at fixed sizes, so the sample must be large
  // enough: from a third of 100000 bytes, 60000 more still end inside the file.
  ASSERT_GT(movie.size(), 100000u);
  std::string garbledMiddle = movie;
  for (size_t i = movie.size() / 3; i < movie.size() / 3 + 60000; ++i) garbledMiddle[i] = static_cast<char>(i * 131);
  std::string garbledStart = movie;
  for (size_t i = 0; i < 4096; ++i) garbledStart[i] = static_cast<char>(i * 37 + 11);
  WriteBytes(folder.File("garbled-middle.ogv"), garbledMiddle);
  WriteBytes(folder.File("garbled-start.ogv"), garbledStart);
  WriteBytes(folder.File("truncated.ogv"), movie.substr(0, movie.size() * 2 / 5));
  WriteBytes(folder.File("headers-only.ogv"), movie.substr(0, 6000));
  WriteBytes(folder.File("text.ogv"), "This is not a movie.\n");
  WriteBytes(folder.File("empty.ogv"), "");
  ASSERT_EQ(mkdir(folder.File("folder.ogv").c_str(), 0755), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
  // loader that simply opens the path would hang.
  ASSERT_EQ(mkfifo(folder.File("pipe.ogv").c_str(), 0644), 0);

  enum Outcome { REFUSED, PLAYS_OR_REFUSED, PLAYS_SHORTER };
  struct Case {
    const char* name;
    Outcome outcome;
  };
  const Case cases[] = {
      {"missing.ogv", REFUSED},           {"folder.ogv", REFUSED},
      {"pipe.ogv", REFUSED},              {"empty.ogv", REFUSED},
      {"text.ogv", REFUSED},              {"garbled-start.ogv", PLAYS_OR_REFUSED},
      {"headers-only.ogv", PLAYS_OR_REFUSED}, {"garbled-middle.ogv", PLAYS_OR_REFUSED},
      {"truncated.ogv", PLAYS_SHORTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto graph = host::CreateMovieGraph();
    ASSERT_NE(graph, nullptr);
    const auto begin = std::chrono::steady_clock::now();
    const bool loaded = graph->RenderFile(folder.File(c.name), kTimeoutMs);
    // Shorter than the 5 second limit given to RenderFile, so a load that only ends by running out
    // of time fails the test too.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(3));
    if (c.outcome == REFUSED) {
      EXPECT_FALSE(loaded);
      int64_t duration = 0;
      EXPECT_FALSE(graph->GetDuration(duration));
      continue;
    }
    if (c.outcome == PLAYS_SHORTER) {
      ASSERT_TRUE(loaded);
    }
    // For the cases that may go either way, refusal is a full pass; one that does load must have a
    // length and reach it.
    if (!loaded) continue;
    int64_t duration = 0;
    ASSERT_TRUE(graph->GetDuration(duration));
    EXPECT_GT(duration, 0);
    if (c.outcome == PLAYS_SHORTER) {
      // Two fifths of the bytes of a 3000 ms movie hold roughly 1200 ms, so 2500 leaves ample room
      // while still ruling out the full length.
      EXPECT_LT(duration, 2500 * kMs);
    }
    EXPECT_TRUE(PlaysToItsEnd(*graph, host.clock));
  }
}

TEST(MovieGraph, RemembersWhatItsVideoWindowWasToldAndRepaintsTheOwnerWhenTakenOff) {
  HeadlessHost host;
  host::Window window("movie owner", [](host::Window*, uint32_t, uintptr_t, intptr_t) { return intptr_t{0}; });
  auto graph = host::CreateMovieGraph();
  ASSERT_TRUE(graph->RenderFile(TestMoviePath("small.ogv"), kTimeoutMs));
  graph->SetVideoOwner(&window);
  graph->SetVideoPosition(240, 180, 320, 240);
  // An owner and a position alone do not show the video window; running the graph does.
  EXPECT_FALSE(graph->GetVideoWindowState().visible);
  ASSERT_TRUE(graph->Run());
  host::MovieGraph::VideoWindowState state = graph->GetVideoWindowState();
  EXPECT_EQ(state.owner, &window);
  EXPECT_TRUE(state.visible);
  EXPECT_EQ(state.x, 240);
  EXPECT_EQ(state.y, 180);
  EXPECT_EQ(state.width, 320);
  EXPECT_EQ(state.height, 240);

  host::Msg msg;
  // Empties the queue, so that the WM_PAINT found below can only come from taking the owner off.
  while (host::PeekMessage(msg, true)) {
  }
  graph->SetVideoOwner(nullptr);
  state = graph->GetVideoWindowState();
  EXPECT_EQ(state.owner, nullptr);
  EXPECT_FALSE(state.visible);
  ASSERT_TRUE(host::PeekMessage(msg, true));
  EXPECT_EQ(msg.window, &window);
  EXPECT_EQ(msg.message, host::WM_PAINT);
}

TEST(MovieGraph, AWindowThatGoesTakesTheVideoWindowWithIt) {
  HeadlessHost host;
  auto window = std::make_unique<host::Window>("movie owner", [](host::Window*, uint32_t, uintptr_t, intptr_t) {
    return intptr_t{0};
  });
  auto graph = host::CreateMovieGraph();
  ASSERT_TRUE(graph->RenderFile(TestMoviePath("small.ogv"), kTimeoutMs));
  graph->SetVideoOwner(window.get());
  ASSERT_TRUE(graph->Run());
  // The window is destroyed while the graph is running and still has it as owner; the graph must
  // drop the pointer by itself.
  window.reset();
  EXPECT_EQ(graph->GetVideoWindowState().owner, nullptr);
  graph->SetVideoOwner(nullptr);  // nothing left to repaint
}

}  // namespace
