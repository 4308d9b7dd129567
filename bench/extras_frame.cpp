// The extras and the map on the headless player: building a gallery page with its ten
// thumbnails, and the CPU cost of one frame of the gallery, the open music panel, the
// replay list and the map while the pointer goes from one item to another every frame;
// against copying the 800 x 600 frame's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/FrameCopyReference.h"
#include "game/Game.h"
#include "host/Text.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

// The extras tests' story at its first page.
std::unique_ptr<player::CHeadlessPlayer> Start(benchmark::State& state) {
  player::PlayerOptions options;
  options.gameFolder = CORVANEL_GAME_FOLDER;
  options.scriptSource = CORVANEL_EXTRAS_STORY;
  options.startMode = 1;
  auto run = std::make_unique<player::CHeadlessPlayer>(options);
  if (!run->Start(nullptr)) {
    // The null result tells the benchmark to return before it touches the game; the error is
    // already recorded here, so callers add none of their own.
    state.SkipWithError("the sample game did not start");
    return nullptr;
  }
  // Stops as soon as the story waits at the end of a message. Running out of the 400 frames raises
  // no error here.
  for (int i = 0; i < 400 && run->Game().CurrentState != &CGame::StateMessageEndWait; ++i) run->StepFrame();
  return run;
}

// Every entry of the sample's page seen.
void SeeAll(CGame& game) {
  const char* seen[][2] = {{"市場", "朝"},       {"公園", "昼"},     {"駅前", "昼"},   {"商店街", "昼"},
                           {"厨房", "仕込み"},   {"厨房", "片付け"}, {"屋上", "星空"}, {"夜の店", "乾杯"},
                           {"看板", "昼"},       {"夕焼け", "空"}};
  // The literals are UTF-8, while the game is given its names in Shift-JIS, so both halves of each
  // pair are converted first.
  for (const auto& s : seen) game.AddSeenEvent(host::Utf8ToSjis(s[0]), host::Utf8ToSjis(s[1]));
}

// Steps until the state is reached, 100 frames at most. The state is tested before each step, so
// one already reached costs no frame.
bool Until(player::CHeadlessPlayer& run, StateHandler state) {
  for (int i = 0; i < 100 && run.Game().CurrentState != state; ++i) run.StepFrame();
  return run.Game().CurrentState == state;
}

// Only queues the move, stamped with the current frame number; the caller has to step a frame
// afterwards for it to be played.
void MoveTo(player::CHeadlessPlayer& run, POINT p) {
  player::InputEvent e;
  e.frame = run.FrameNumber();
  e.kind = player::InputKind::Move;
  e.x = p.x;
  e.y = p.y;
  player::InputScript input;
  input.Add(e);
  run.Schedule(input);
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Frames with the pointer on a and on b by turns.
void Frames(benchmark::State& state, player::CHeadlessPlayer& run, StateHandler loop, POINT a, POINT b) {
  bool onA = false;
  for (auto _ : state) {
    // Flipped before use, so the first timed frame goes to a, the second to b, and no two frames
    // in a row share a target.
    onA = !onA;
    MoveTo(run, onA ? a : b);
    run.StepFrame();
  }
  // Checked once after the loop, so the timing is rejected if the run ended on some other screen.
  if (run.Game().CurrentState != loop) state.SkipWithError("the screen was left");
}

void BM_GalleryBuildTenThumbnails(benchmark::State& state) {
  auto run = Start(state);
  if (!run) return;
  CGame& game = run->Game();
  // The seen list has to be filled before the build, which takes it as an argument; the check
  // after the loop relies on it.
  SeeAll(game);
  for (auto _ : state) {
    game.Screen.BuildGallery(run->Window(), game.EventSeenList, game.CharacterSeenList, game.CurrentTrack, 0,
                             game.StartMode, 10);
  }
  for (uint32_t e = 0; e < 10; ++e) {
    if (game.Screen.Extras.entries[e].state != GALLERY_ENTRY_UNLOCKED) state.SkipWithError("an entry stayed locked");
  }
}
// CPU time is counted for the whole process, so work done on other threads is included.
BENCHMARK(BM_GalleryBuildTenThumbnails)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_GalleryFrame(benchmark::State& state) {
  auto run = Start(state);
  if (!run) return;
  CGame& game = run->Game();
  SeeAll(game);
  game.EnterGalleryFromExtras(run->Window());
  if (!Until(*run, &CGame::StateGallery)) return state.SkipWithError("no gallery");
  const ExtrasScreenState& x = game.Screen.Extras;
  // The two centres are copied before the first frame, so the targets stay fixed while the screen
  // is redrawn.
  Frames(state, *run, &CGame::StateGallery, Centre(x.entries[1].selectRect), Centre(x.entries[6].selectRect));
}
BENCHMARK(BM_GalleryFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_MusicRoomFrame(benchmark::State& state) {
  auto run = Start(state);
  if (!run) return;
  CGame& game = run->Game();
  game.EnterGalleryFromExtras(run->Window());
  if (!Until(*run, &CGame::StateGallery)) return state.SkipWithError("no gallery");
  // The music room is opened from the gallery, so that state must have been reached first.
  game.OpenMusicRoom(run->Window());
  if (!Until(*run, &CGame::StateMusicRoom)) return state.SkipWithError("no music room");
  const ExtrasScreenState& x = game.Screen.Extras;
  Frames(state, *run, &CGame::StateMusicRoom, Centre(x.tracks[0].hitRect), Centre(x.tracks[3].hitRect));
}
BENCHMARK(BM_MusicRoomFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_ReplayListFrame(benchmark::State& state) {
  auto run = Start(state);
  if (!run) return;
  CGame& game = run->Game();
  // Written straight into the settings before the list is entered, instead of being earned by
  // playing the story.
  for (uint32_t flag : {40u, 41u, 47u, 10u, 11u}) game.Settings.PersistentFlags[flag] = 1;
  game.EnterReplayList(run->Window());
  if (!Until(*run, &CGame::StateReplayList)) return state.SkipWithError("no replay list");
  const ExtrasScreenState& x = game.Screen.Extras;
  Frames(state, *run, &CGame::StateReplayList, Centre(x.scenes[0].selectRect), Centre(x.endings[1].normal.Image.rect));
}
BENCHMARK(BM_ReplayListFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

template <size_t N>
void Put(char (&field)[N], const std::string& utf8) {
  const std::string sjis = host::Utf8ToSjis(utf8);
  // Copies at most N - 1 bytes, so 31 for a field of 32, and writes no terminator: the rest of the
  // field must already be zero.
  std::memcpy(field, sjis.data(), std::min(sjis.size(), N - 1));
}

void BM_MapFrame(benchmark::State& state) {
  auto run = Start(state);
  if (!run) return;
  CGame& game = run->Game();
  // Emptied first, so nothing from an earlier record remains behind the shorter names copied in
  // next.
  game.MapMoveRec = MapMoveRecord{};
  Put(game.MapMoveRec.group, "マップ");
  Put(game.MapMoveRec.name, "町");
  game.MapMoveRec.period = 10;
  for (const char* place : {"市場", "公園", "駅前", "商店街"}) {
    MapPointRecord p;
    Put(p.group, "マップ");
    Put(p.normalImage, place);
    // The picture names derive from the place: 市場 gives 市場_sct, 市場_clc and 市場_hit.
    Put(p.hoverImage, std::string(place) + "_sct");
    Put(p.pressedImage, std::string(place) + "_clc");
    Put(p.hitImage, std::string(place) + "_hit");
    Put(p.nameGroup, "マップ名");
    Put(p.nameImage, place);
    p.label = 201;
    game.MapPoints.push_back(p);
  }
  // Enters the map directly, without a story command, so the move record and the points must be
  // complete by now.
  game.CurrentState = &CGame::StateMapScreenStart;
  if (!Until(*run, &CGame::StateMapScreen)) return state.SkipWithError("no map");
  // The pin's head, a little above the middle of its picture.
  const RECT& market = game.Screen.Map.points[0].Image.rect;
  // 駅前 is the third place added, index 2, yet is read at index 8: the screen's list advances by
  // four for each place.
  const RECT& station = game.Screen.Map.points[8].Image.rect;
  Frames(state, *run, &CGame::StateMapScreen, POINT{Centre(market).x, market.top + 22},
         POINT{Centre(station).x, station.top + 22});
}
BENCHMARK(BM_MapFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
