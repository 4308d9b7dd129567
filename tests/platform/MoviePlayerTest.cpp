/*
 * Drives the movie player on real sample files, with the host's clock moving playback on. Open
 * ties the player to an owner window and a placement, Load takes a file, Play starts it and fixes
 * the final placement, and Stop and Release take it down. The tests cover calls that come too
 * early or fail, timing, placement, the repaint after release and the names that may be loaded.
 */
#include "platform/MoviePlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/Movie.h"
#include "host/Text.h"
#include "host/Window.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::HeadlessHost;
using testing_support::RunMovieFrames;
using testing_support::TestMoviePath;

intptr_t NoProc(host::Window*, uint32_t, uintptr_t, intptr_t) { return 0; }

class MoviePlayerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the movie folder already exists. The copy gets a
  // Japanese name, which the test of movie names later asks for in Shift-JIS.
  MoviePlayerTest() {
    std::filesystem::create_directory(movies.Folder().File("動画"));
    std::filesystem::copy_file(TestMoviePath("small.ogv"), movies.Folder().File("動画/オープニング.ogv"));
  }
  HeadlessHost host;
  testing_support::InMovieFolder movies;
  host::Window window{"movie owner", NoProc};
  CMoviePlayer player;
};

TEST_F(MoviePlayerTest, AMissingFileFailsToLoadAndNothingPlays) {
  // Open succeeds without knowing the file, so the failures below come from Load alone.
  ASSERT_TRUE(player.Open(&window, 0, 0, 0, 0));
  EXPECT_FALSE(player.Load("Movie\\missing.ogv"));
  EXPECT_EQ(player.GetDuration(), 0u);
  EXPECT_EQ(player.GetPosition(), 0u);
  EXPECT_FALSE(player.Play());
  player.Release();
  EXPECT_EQ(player.Graph(), nullptr);
}

TEST_F(MoviePlayerTest, NothingWorksWithoutAnOwnerOrBeforeOpen) {
  // Other tests load this same name successfully, so here it is the absent Open that makes it
  // fail.
  EXPECT_FALSE(player.Load("Movie\\opening.ogv"));
  EXPECT_FALSE(player.Play());
  EXPECT_FALSE(player.Stop());
  EXPECT_FALSE(player.Open(nullptr, 0, 0, 0, 0));
  EXPECT_EQ(player.Graph(), nullptr);
  EXPECT_EQ(player.GetDuration(), 0u);
}

TEST_F(MoviePlayerTest, TheSampleMovieLastsThreeSecondsAndItsPositionRisesToTheDuration) {
  ASSERT_TRUE(player.Open(&window, 0, 0, 0, 0));
  ASSERT_TRUE(player.Load("Movie\\opening.ogv"));
  const uint32_t duration = player.GetDuration();
  // The length may be off by up to 33 ms, so the later checks compare positions with the measured
  // duration and not with 3000.
  EXPECT_NEAR(static_cast<double>(duration), 3000.0, 33.0);
  ASSERT_TRUE(player.Play());
  uint32_t last = 0;
  uint32_t rises = 0;
  bool inOrder = true;
  // The callback runs once per frame and ends the run by returning true. The order is gathered in
  // one flag, so a fault gives a single failure and not one for each frame.
  ASSERT_TRUE(RunMovieFrames(host.clock, [&] {
    const uint32_t position = player.GetPosition();
    inOrder = inOrder && position >= last && position <= duration && player.GetDuration() == duration;
    rises += position > last ? 1 : 0;
    last = position;
    return position >= duration;
  }));
  EXPECT_TRUE(inOrder);
  EXPECT_GT(rises, 30u);  // it moved frame by frame, not in one jump to the end
  EXPECT_EQ(player.GetPosition(), duration);

  // Playing again starts over from the beginning.
  ASSERT_TRUE(player.Play());
  // The position stood at the full duration just before, so a small value shows that Play rewound.
  EXPECT_LT(player.GetPosition(), 100u);

  player.Stop();
  player.Release();
  EXPECT_EQ(player.GetDuration(), 0u);
  EXPECT_EQ(player.GetPosition(), 0u);
}

TEST_F(MoviePlayerTest, PlacementOfTheVideoWindow) {
  struct Case {
    const char* movie;
    int32_t x, y, w, h;           // asked
    int32_t vx, vy, vw, vh;       // the video window
    int32_t px, py, pw, ph;       // the placement kept after Play
  };
  // The owner's client area is 800 x 600. A 320 x 240 video is centred at (800 - 320) / 2 = 240
  // and (600 - 240) / 2 = 180. One negative value is enough to drop the whole request, as in 5, 5,
  // -1, 100. A 1024 x 768 video would start at negative offsets, so it goes to 0, 0 at its full
  // size.
  const Case cases[] = {
      // All four 0: the whole client area, whatever the video's size.
      {"Movie\\small.ogv", 0, 0, 0, 0, 0, 0, 800, 600, 0, 0, 800, 600},
      {"Movie\\large.ogv", 0, 0, 0, 0, 0, 0, 800, 600, 0, 0, 800, 600},
      // All four at least 0: as asked, a zero size included.
      {"Movie\\small.ogv", 10, 20, 300, 200, 10, 20, 300, 200, 10, 20, 300, 200},
      {"Movie\\large.ogv", 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},
      // Otherwise the video's own size, centred; 0 where it does not fit.
      {"Movie\\small.ogv", -1, -1, -1, -1, 240, 180, 320, 240, 240, 180, 320, 240},
      {"Movie\\small.ogv", 5, 5, -1, 100, 240, 180, 320, 240, 240, 180, 320, 240},
      {"Movie\\large.ogv", -1, 0, 0, 0, 0, 0, 1024, 768, 0, 0, 1024, 768},
      {"Movie\\opening.ogv", 0, -1, 0, 0, 0, 0, 800, 600, 0, 0, 800, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.movie) + " " + std::to_string(c.x) + "," + std::to_string(c.y) + "," +
                 std::to_string(c.w) + "," + std::to_string(c.h));
    ASSERT_TRUE(player.Open(&window, c.x, c.y, c.w, c.h));
    ASSERT_TRUE(player.Load(c.movie));
    ASSERT_TRUE(player.Play());
    const host::MovieGraph::VideoWindowState video = player.Graph()->GetVideoWindowState();
    EXPECT_EQ(video.owner, &window);
    EXPECT_TRUE(video.visible);
    EXPECT_EQ(video.x, c.vx);
    EXPECT_EQ(video.y, c.vy);
    EXPECT_EQ(video.width, c.vw);
    EXPECT_EQ(video.height, c.vh);
    int32_t x, y, w, h;
    // After Play this gives the resolved rectangle, not the request: -1 on all four becomes 240,
    // 180, 320, 240 for the small movie.
    player.GetPlacement(x, y, w, h);
    EXPECT_EQ(x, c.px);
    EXPECT_EQ(y, c.py);
    EXPECT_EQ(w, c.pw);
    EXPECT_EQ(h, c.ph);
    player.Stop();
    player.Release();
  }
}

TEST_F(MoviePlayerTest, ReleaseTakesTheVideoOffAndAsksTheOwnerToRepaint) {
  ASSERT_TRUE(player.Open(&window, 0, 0, 0, 0));
  ASSERT_TRUE(player.Load("Movie\\small.ogv"));
  ASSERT_TRUE(player.Play());
  // Empties the queue, so the first message read below was posted by Stop or Release.
  host::ClearMessageQueue();
  player.Stop();
  player.Release();
  host::Msg msg;
  ASSERT_TRUE(host::PeekMessage(msg, true));
  EXPECT_EQ(msg.window, &window);
  EXPECT_EQ(msg.message, host::WM_PAINT);
  EXPECT_EQ(player.Graph(), nullptr);
}

// Names from a script: local files below the game folder only, looked up as game files are.
TEST_F(MoviePlayerTest, MovieNamesBecomeLocalFilesOnly) {
  struct Case {
    std::string name;
    const char* file;  // the file it names; null: refused
  };
  // Accepted names get forward slashes, the spelling found on disk and UTF-8 text, while a leading
  // ./ stays. A .. is refused even where the path would end up back inside the folder. The last
  // name needs its explicit length: 17 characters, a zero byte and .txt make 22, and a plain
  // literal would end at the zero.
  const Case cases[] = {
      {"Movie\\opening.ogv", "Movie/opening.ogv"},
      {"MOVIE\\Opening.OGV", "Movie/opening.ogv"},
      {"./Movie/small.ogv", "./Movie/small.ogv"},
      {SJ("動画\\オープニング.ogv"), "動画/オープニング.ogv"},
      {"", nullptr},
      {"..\\opening.ogv", nullptr},
      {"Movie\\..\\..\\etc\\passwd", nullptr},
      {"Movie/../Movie/opening.ogv", nullptr},
      {"/etc/passwd", nullptr},
      {"\\etc\\passwd", nullptr},
      {"C:\\Movie\\opening.ogv", nullptr},
      {"file:///etc/passwd", nullptr},
      {"http://127.0.0.1/opening.ogv", nullptr},
      {"rtsp:Movie/opening.ogv", nullptr},
      {std::string("Movie\\opening.ogv\0.txt", 22), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    EXPECT_EQ(MovieSystemPath(c.name, path), c.file != nullptr);
    if (c.file) {
      EXPECT_EQ(path, c.file);
    }
    ASSERT_TRUE(player.Open(&window, 0, 0, 0, 0));
    // Load must agree with MovieSystemPath on each name, so a refused name cannot be played by
    // calling the player directly.
    EXPECT_EQ(player.Load(c.name), c.file != nullptr);
    player.Release();
  }
}

}  // namespace
