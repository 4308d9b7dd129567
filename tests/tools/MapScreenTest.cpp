// The map screen with the sample game's town and its four points: the points registered
// for 0, 1, 4, 21 and 22 points, hover with the name plate, the arrows going round, a
// decision only on a point that can be chosen, the point's label called and the story
// going on there, the fade's and the wipe's lengths, masks that cannot drive a wipe, and
// names without terminators from a damaged save; a golden frame of the hovered map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/tools/ExtrasGame.h"
#include "tools/archives/ArchiveWriters.h"

using extras_game::ExtrasGame;
using extras_game::GameFolder;

namespace {

const char* const kPlaces[4] = {"市場", "公園", "駅前", "商店街"};
constexpr uint32_t kFirstLabel = 201;  // the story's places: labels 201 to 204 set flags 401 to 404

template <size_t N>
void Put(char (&field)[N], const std::string& utf8) {
  const std::string sjis = host::Utf8ToSjis(utf8);
  std::memset(field, 0, N);
  std::memcpy(field, sjis.data(), std::min(sjis.size(), N - 1));
}

// Point i: the sample's place i % 4, calling that place's label.
MapPointRecord Point(uint32_t i) {
  const std::string place = kPlaces[i % 4];
  MapPointRecord p;
  Put(p.group, "マップ");
  Put(p.normalImage, place);
  Put(p.hoverImage, place + "_sct");
  Put(p.pressedImage, place + "_clc");
  Put(p.hitImage, place + "_hit");
  Put(p.nameGroup, "マップ名");
  Put(p.nameImage, place);
  p.label = kFirstLabel + i % 4;
  return p;
}

std::vector<MapPointRecord> Points(uint32_t count) {
  std::vector<MapPointRecord> points;
  for (uint32_t i = 0; i < count; ++i) points.push_back(Point(i));
  return points;
}

MapMoveRecord Move(uint32_t period, uint8_t active = 0, const char* mask = "", uint8_t effect = 0) {
  MapMoveRecord m;
  m.active = active;
  Put(m.group, "マップ");
  Put(m.name, "町");
  Put(m.maskName, mask);
  m.effectType = effect;
  m.period = period;
  return m;
}

// What the map-move command does: the records filled, the map's first state installed.
void StartMap(ExtrasGame& game, const MapMoveRecord& move, const std::vector<MapPointRecord>& points) {
  game.Game().MapMoveRec = move;
  game.Game().MapPoints = points;
  game.Game().CurrentState = &CGame::StateMapScreenStart;
}

// Frames until the map takes input (at most 100).
uint32_t FramesToMap(ExtrasGame& game) {
  uint32_t n = 0;
  for (; game.State() != &CGame::StateMapScreen && n < 100; ++n) game.Step();
  return n;
}

CImagePart& Picture(ExtrasGame& game, uint32_t point, MapPointPicture which) {
  return game.Screen().Map.points[size_t{point} * MAP_POINT_PICTURE_COUNT + which];
}

// A pixel of the point's hit shape where its hover picture is opaque too.
POINT OnPoint(ExtrasGame& game, uint32_t point) {
  const CMemImage& hit = Picture(game, point, MAP_POINT_HIT).Image;
  const CMemImage& hover = Picture(game, point, MAP_POINT_HOVER).Image;
  const int32_t w = static_cast<int32_t>(hit.GetWidth()), h = static_cast<int32_t>(hit.GetHeight());
  for (int32_t y = h / 2; y >= 0; --y) {
    for (int32_t x = w / 2; x < w; ++x) {
      const size_t at = size_t(y) * size_t(w) + size_t(x);
      if ((hit.GetBits()[at] >> 24) == 0xFF && (hover.GetBits()[at] >> 24) == 0xFF) {
        return POINT{hit.rect.left + x, hit.rect.top + y};
      }
    }
  }
  ADD_FAILURE() << "no opaque pixel on point " << point;
  return POINT{0, 0};
}

std::string Text(ExtrasGame& game) {
  const MessageBuffersRecord& m = game.Game().MessageBuffers;
  return std::string(m.text, strnlen(m.text, sizeof m.text));
}

}  // namespace

TEST(MapScreen, EveryPointIsRegisteredAndTheMusicIsTheModes) {
  for (uint32_t count : {0u, 1u, 4u, 21u, 22u}) {
    SCOPED_TRACE(count);
    ExtrasGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    StartMap(game, Move(10), Points(count));
    FramesToMap(game);
    ASSERT_EQ(game.State(), &CGame::StateMapScreen);
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < count; ++i) expected.push_back(1000 + i);
    EXPECT_EQ(game.HitIds(), expected);
    EXPECT_EQ(game.Screen().Map.pointCount, count);
    EXPECT_EQ(game.Music(), "BGM/M55.dat");
    // The map picture shows where no point stands.
    game.ExpectPart(game.Screen().Map.picture, 40, 40);
  }
  ExtrasGame story0(nullptr, 0);
  ASSERT_TRUE(story0.Started()) << story0.Error();
  StartMap(story0, Move(10), Points(4));
  FramesToMap(story0);
  EXPECT_EQ(story0.Music(), "BGM/M01.dat");
}

TEST(MapScreen, APointChosenWithTheMouseCallsItsLabelAndTheStoryGoesOnThere) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  const std::string before = Text(game);
  StartMap(game, Move(10), Points(4));
  ASSERT_EQ(FramesToMap(game), 11u);  // 255 / 10 a frame
  const POINT station = OnPoint(game, 2);
  game.Click(station.x, station.y);
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_002"}));
  EXPECT_EQ(game.State(), &CGame::StateMapScreenExit);
  ASSERT_TRUE(game.UntilState(&CGame::StateMessageEndWait));
  EXPECT_EQ(game.Game().NormalFlags[403], 1);
  EXPECT_EQ(game.Game().NormalFlags[401] + game.Game().NormalFlags[402] + game.Game().NormalFlags[404], 0);
  EXPECT_EQ(Text(game), host::Utf8ToSjis("駅前に着いた。"));
  EXPECT_EQ(game.Game().CallStack.size(), 1u);
  EXPECT_TRUE(game.HitIds().empty() || game.HitIds().front() < 1000 || game.HitIds().front() > 1021);
  // The place returns: the story goes on after the point where the map was asked for.
  game.Click(400, 300);
  ASSERT_TRUE(game.UntilState(&CGame::StateMessageEndWait));
  EXPECT_EQ(Text(game), before);
  EXPECT_TRUE(game.Game().CallStack.empty());
}

TEST(MapScreen, TheArrowsGoRoundThePointsAndReturnDecidesOnTheCursor) {
  const struct {
    int32_t from;  // 0: nothing selected
    const char* key;
    int32_t to;
  } cases[] = {
      {0, "down", 1000}, {0, "up", 1003},    {1000, "up", 1003}, {1000, "down", 1001},
      {1003, "down", 1000}, {1003, "right", 1000}, {1002, "left", 1001},
  };
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  StartMap(game, Move(10), Points(4));
  FramesToMap(game);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.key);
    game.Game().InputState.SetCursorId(c.from);
    game.Key(c.key);
    EXPECT_EQ(game.Game().InputState.GetSelectedId(), c.to);
  }
  game.Game().InputState.SetCursorId(1001);
  game.Step();
  EXPECT_TRUE(game.HasSprite(Picture(game, 1, MAP_POINT_NORMAL).SpriteId));
  EXPECT_TRUE(game.HasSprite(game.Screen().Map.names[1].SpriteId));
  game.Key("return");
  ASSERT_TRUE(game.UntilState(&CGame::StateMessageEndWait));
  EXPECT_EQ(game.Game().NormalFlags[402], 1);
}

// The keyboard's cursor may name an id no point has: such a decision is none.
TEST(MapScreen, OnlyAPointThatCanBeChosenIsDecided) {
  const struct {
    uint32_t count;
    const char* key;  // from nothing selected
    bool chosen;
    int32_t flag;  // of the place called
  } cases[] = {
      {0, "down", false, 0}, {0, "up", false, 0},
      {21, "up", true, 401},     // point 20, the market's fifth
      {22, "up", false, 0},      // point 21: drawn and reachable, never chosen
      {22, "down", true, 401},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + c.key);
    ExtrasGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    StartMap(game, Move(10), Points(c.count));
    FramesToMap(game);
    game.Key(c.key);
    game.Key("return");
    if (c.chosen) {
      EXPECT_EQ(game.State(), &CGame::StateMapScreenExit);
      ASSERT_TRUE(game.UntilState(&CGame::StateMessageEndWait));
      EXPECT_EQ(game.Game().NormalFlags[c.flag], 1);
      EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_002"}));
    } else {
      game.Frames(3);
      EXPECT_EQ(game.State(), &CGame::StateMapScreen);
      EXPECT_TRUE(game.Sounds().empty());
      EXPECT_TRUE(game.Game().CallStack.empty());
    }
  }
}

TEST(MapScreen, TheFadeTakesThePeriodsLowByteAndZeroShowsTheMapAtOnce) {
  const struct {
    uint32_t period;
    uint32_t frames;
  } cases[] = {{10, 11}, {5, 5}, {0, 1}, {256, 1}, {0x103, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period);
    ExtrasGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    StartMap(game, Move(c.period), Points(4));
    EXPECT_EQ(FramesToMap(game), c.frames);
    game.ExpectPart(game.Screen().Map.picture, 40, 40);
  }
}

// The wipe runs on a mask of one byte per screen pixel; a mask of another size, a name the
// archive lacks and an unknown effect leave it none, and it ends at once.
TEST(MapScreen, AWipeRunsOnlyOnAMaskOfTheScreensSize) {
  std::vector<archives::Mask> masks(2);
  masks[0].name = host::Utf8ToSjis("横ワイプ");
  masks[0].levels.resize(800 * 600);
  for (size_t i = 0; i < masks[0].levels.size(); ++i) masks[0].levels[i] = static_cast<uint8_t>(i % 800 * 255 / 799);
  masks[1].name = host::Utf8ToSjis("小");
  masks[1].levels.assign(100 * 100, 128);
  std::vector<uint8_t> archive;
  ASSERT_TRUE(archives::BuildMaskArchive(masks, container::Format::Zlib, archive));
  const struct {
    const char* what;
    const char* mask;
    uint8_t effect;
    bool masked;
    bool box;
  } cases[] = {
      {"the screen's size", "横ワイプ", 3, true, false},
      {"a small mask", "小", 3, false, false},
      {"a name the archive lacks, after a mask that loaded", "無い", 0, false, false},
      {"an unknown effect", "横ワイプ", 6, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExtrasGame game(std::make_unique<GameFolder>(std::set<std::string>{},
                                                 std::map<std::string, std::vector<uint8_t>>{{"Image/mask_c.dat", archive}}));
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.Screen().LoadTransitionMask(masks[0].name));
    StartMap(game, Move(20, 1, c.mask, c.effect), Points(4));
    game.Step();
    const CTransition& t = game.Screen().Transition;
    EXPECT_EQ(t.mask != nullptr, c.masked);
    if (c.masked) {
      EXPECT_EQ(t.kind, 17 + c.effect);
    }
    const uint32_t frames = 1 + FramesToMap(game);
    if (c.masked) {
      EXPECT_GT(frames, 5u);
    } else {
      EXPECT_LE(frames, 2u);
    }
    const std::vector<std::string>& trace = game.Run().Trace();
    const bool box = std::any_of(trace.begin(), trace.end(),
                                 [](const std::string& l) { return l.find("box \"エフェクトタイプ不良\" \"確認\"") != std::string::npos; });
    EXPECT_EQ(box, c.box);
    game.ExpectPart(game.Screen().Map.picture, 40, 40);
  }
}

// Names that fill their fields with no terminator, as a damaged save may hold them: each
// is read to its size and names no picture; nothing is read beyond the record.
TEST(MapScreen, NamesWithoutTerminatorsLoadNothing) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  MapPointRecord bad;
  std::memset(static_cast<void*>(&bad), 0x8A, sizeof bad);
  bad.label = kFirstLabel;
  MapMoveRecord move = Move(1);
  std::memset(move.maskName, 'x', sizeof move.maskName);
  std::vector<MapPointRecord> points = {Point(0), bad};
  StartMap(game, move, points);
  FramesToMap(game);
  ASSERT_EQ(game.State(), &CGame::StateMapScreen);
  EXPECT_TRUE(Picture(game, 0, MAP_POINT_NORMAL).Image.HasPixels());
  for (uint32_t k = 0; k < MAP_POINT_PICTURE_COUNT; ++k) EXPECT_FALSE(game.Screen().Map.points[4 + k].Image.HasPixels());
  EXPECT_FALSE(game.Screen().Map.names[1].Image.HasPixels());
  // The point without a hit picture cannot be chosen with the mouse.
  game.Click(5, 5);
  EXPECT_EQ(game.State(), &CGame::StateMapScreen);
}

// A damaged save: a count of points beyond its twenty places is refused with nothing
// changed; twenty points with a map picture's name without a terminator load, and the map
// shows the points over a black screen.
TEST(MapScreen, MapRecordsOfADamagedSaveStayInTheirBounds) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Game().BuildSaveImage(game.Window(), "t");
  auto image = std::make_unique<SaveImageRecord>(game.Game().SaveImage);
  for (uint32_t i = 0; i < kSavedMapPointCount; ++i) image->mapPoints[i] = Point(i);
  image->mapMove = Move(1);
  std::memset(image->mapMove.name, 0x8A, sizeof image->mapMove.name);
  image->mapPointCount = kSavedMapPointCount + 1;
  EXPECT_FALSE(game.Game().LoadSaveImage(game.Window(), *image));
  EXPECT_TRUE(game.Game().MapPoints.empty());
  image->mapPointCount = kSavedMapPointCount;
  ASSERT_TRUE(game.Game().LoadSaveImage(game.Window(), *image));
  ASSERT_EQ(game.Game().MapPoints.size(), kSavedMapPointCount);
  game.Game().CurrentState = &CGame::StateMapScreenStart;
  FramesToMap(game);
  ASSERT_EQ(game.State(), &CGame::StateMapScreen);
  EXPECT_EQ(game.Screen().Map.pointCount, kSavedMapPointCount);
  EXPECT_FALSE(game.Screen().Map.picture.Image.HasPixels());
  EXPECT_EQ(game.Pixel(40, 40), 0xFF000000u);
  game.ExpectPart(Picture(game, 2, MAP_POINT_NORMAL), OnPoint(game, 2).x, OnPoint(game, 2).y);
}

// The story's own map: its data and move commands open the map, the market chosen with
// the keyboard runs its label, and the story goes on after the move.
TEST(MapScreen, TheStorysMoveOpensTheMapAndGoesOnAfterIt) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.Game().Script.JumpToLabel(50));
  game.Game().FetchNextOpcode();
  ASSERT_EQ(FramesToMap(game), 11u);
  EXPECT_EQ(game.HitIds(), (std::vector<uint32_t>{1000, 1001, 1002, 1003}));
  game.Key("down");
  game.Key("return");
  ASSERT_TRUE(game.UntilState(&CGame::StateMessageEndWait));
  EXPECT_EQ(Text(game), host::Utf8ToSjis("市場に着いた。"));
  game.Click(400, 300);
  ASSERT_TRUE(game.UntilState(&CGame::StateMessageEndWait));
  EXPECT_EQ(Text(game), host::Utf8ToSjis("町の散策を終えた。"));
  EXPECT_EQ(game.Game().NormalFlags[401], 1);
}

// The pointer on the station: its hover picture and its name plate.
TEST(MapScreenGolden, TheTownWithAPointHovered) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  StartMap(game, Move(10), Points(4));
  FramesToMap(game);
  const POINT station = OnPoint(game, 2);
  game.Move(station.x, station.y);
  game.Step();
  EXPECT_EQ(game.Game().InputState.GetSelectedId(), 1002);
  game.ExpectGolden("map-hover.png");
  game.ExpectPart(Picture(game, 2, MAP_POINT_HOVER), station.x, station.y);
  // Another point in its normal face.
  const POINT market = OnPoint(game, 0);
  const CImagePart& normal = Picture(game, 0, MAP_POINT_NORMAL);
  const uint32_t own = normal.Image.GetBits()[(market.y - normal.Image.rect.top) * int32_t(normal.Image.GetWidth()) +
                                              (market.x - normal.Image.rect.left)];
  ASSERT_EQ(own >> 24, 0xFFu);
  EXPECT_EQ(game.Pixel(market.x, market.y), own);
  EXPECT_TRUE(game.HasSprite(game.Screen().Map.names[2].SpriteId));
  EXPECT_FALSE(game.HasSprite(game.Screen().Map.names[0].SpriteId));
}
