// The extras menu, the gallery and its viewer with the sample game's pictures: which
// entries the seen lists unlock and register, the page button, the viewer's paging and
// its way back, and a golden frame of a page with locked and unlocked entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/tools/ExtrasGame.h"

using extras_game::Centre;
using extras_game::ExtrasGame;

namespace {

constexpr uint32_t kSampleEntries = 10;
constexpr uint32_t kFrameColour = 0xFFFFE080u;  // the hover frame "sct"

bool Has(const std::vector<uint32_t>& ids, uint32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The archive's index of the picture (the loader's answer).
int32_t EventIndex(ExtrasGame& game, const char* group, const char* item) {
  CMemImage image;
  return image.LoadFromArchive(game.Screen().EventArchive, host::Utf8ToSjis(group).c_str(),
                               host::Utf8ToSjis(item).c_str());
}

int32_t SysIndex(ExtrasGame& game, const NamedPart& part) {
  CMemImage image;
  return image.LoadFromArchive(game.Screen().SysArchive, part.group.c_str(), part.name.c_str());
}

// Steps of the running fade until the state changes to the one given.
uint32_t FramesUntil(ExtrasGame& game, StateHandler state) {
  uint32_t n = 0;
  while (game.State() != state && n < 100) {
    game.Step();
    ++n;
  }
  return n;
}

}  // namespace

TEST(ExtrasMenu, ItsButtonsLeadToTheGalleryAndTheReplayList) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.Open(&CGame::EnterExtrasMenu, &CGame::StateExtrasMenu));
  const std::vector<uint32_t> hits = game.HitIds();
  EXPECT_EQ(hits, (std::vector<uint32_t>{3000, 3001, 3002}));
  // The pointer on the gallery's button shows its hover face.
  CImagePart& hover = game.Extras().menu[EXTRAS_MENU_GALLERY];
  game.Move(Centre(hover.Image.rect).x, Centre(hover.Image.rect).y);
  game.Step();
  EXPECT_NE(hover.SpriteId, kNoSpriteId);
  game.ExpectPart(hover, hover.Image.rect.left + 20, Centre(hover.Image.rect).y);
  game.Click(hover.Image.rect);
  EXPECT_TRUE(game.UntilState(&CGame::StateGallery));
  EXPECT_EQ(game.Sounds().back(), "sys_002");

  ASSERT_TRUE(game.Open(&CGame::EnterExtrasMenu, &CGame::StateExtrasMenu));
  game.Click(game.Extras().menu[EXTRAS_MENU_REPLAY].Image.rect);
  EXPECT_TRUE(game.UntilState(&CGame::StateReplayList));
}

TEST(ExtrasMenu, OpeningItEndsAReplay) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Game().ReplayMode = 1;
  game.Game().NormalFlags[31] = 1;
  ASSERT_TRUE(game.Open(&CGame::EnterExtrasMenu, &CGame::StateExtrasMenu));
  EXPECT_EQ(game.Game().ReplayMode, 0);
  EXPECT_EQ(game.Game().NormalFlags[31], 0);
}

TEST(Gallery, WithNothingSeenEveryEntryIsLockedAndNoneReacts) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  const GalleryEntryRec* recs = game.Extras().gallery->pages[0].entries;
  for (uint32_t e = 0; e < kSampleEntries; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(game.Extras().entries[e].state, GALLERY_ENTRY_LOCKED);
    EXPECT_EQ(game.Extras().entries[e].thumbnail.EntryIndex, SysIndex(game, recs[e].locked));
  }
  EXPECT_EQ(game.Extras().entries[kSampleEntries].state, GALLERY_ENTRY_NONE);
  // Only the page button, the return button and the music room's.
  EXPECT_EQ(game.HitIds(), (std::vector<uint32_t>{4000, 5000, 5200}));
  game.Click(game.Extras().entries[0].selectRect);
  EXPECT_EQ(game.State(), &CGame::StateGallery);
  EXPECT_TRUE(game.Sounds().empty());
}

TEST(Gallery, SeenPicturesUnlockTheirEntriesAtTheNextVisit) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  // The market's second picture alone, the station's later one after its first (the same
  // group, another label), a picture of an entry that takes any label.
  game.See("市場", "笑顔");
  game.See("駅前", "昼");
  game.See("駅前", "夕");
  game.See("看板", "夜");
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  const GalleryEntrySlot* entries = game.Extras().entries;
  const GalleryEntryRec* recs = game.Extras().gallery->pages[0].entries;
  for (uint32_t e : {0u, 2u, 8u}) {
    SCOPED_TRACE(e);
    EXPECT_EQ(entries[e].state, GALLERY_ENTRY_UNLOCKED);
    EXPECT_EQ(entries[e].thumbnail.EntryIndex, SysIndex(game, recs[e].unlocked));
    EXPECT_TRUE(Has(game.HitIds(), HIT_GALLERY_FIRST_ENTRY + e));
  }
  EXPECT_EQ(entries[0].variantSeen[0], 0);
  EXPECT_EQ(entries[0].variantSeen[1], 1);
  EXPECT_EQ(entries[2].variantSeen[0], 1);
  EXPECT_EQ(entries[2].variantSeen[1], 1);
  EXPECT_EQ(entries[1].state, GALLERY_ENTRY_LOCKED);
  EXPECT_FALSE(Has(game.HitIds(), HIT_GALLERY_FIRST_ENTRY + 1));
}

TEST(Gallery, TheCurrentPagesButtonDoesNothing) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  const CImagePart& page = game.Extras().pages[0].normal;
  const size_t sprites = game.Screen().MainScene.GetSprites().size();
  game.Click(page.Image.rect);
  EXPECT_EQ(game.State(), &CGame::StateGallery);
  EXPECT_TRUE(game.Sounds().empty());
  EXPECT_EQ(game.Screen().MainScene.GetSprites().size(), sprites);
}

TEST(Gallery, ReturnAndCancelLeadBackToTheExtrasMenu) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  game.Click(game.Extras().returnHover.Image.rect);
  EXPECT_TRUE(game.UntilState(&CGame::StateExtrasMenu));
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  game.Cancel();
  EXPECT_TRUE(game.UntilState(&CGame::StateExtrasMenu));
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_003", "sys_003"}));
}

TEST(GalleryViewer, PagesThroughTheSeenPicturesInTableOrderThenReturns) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  // Seen the other way round: the viewer keeps the table's order.
  game.See("夜の店", "記念写真");
  game.See("夜の店", "乾杯");
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  game.Click(game.Extras().entries[7].selectRect);
  ASSERT_EQ(game.State(), &CGame::StateCgViewerIntro);
  EXPECT_EQ(game.Extras().viewerPicture.EntryIndex, EventIndex(game, "夜の店", "乾杯"));
  // Five frames of cross-fade to each picture.
  EXPECT_EQ(FramesUntil(game, &CGame::StateCgViewer), 5u);
  EXPECT_EQ(game.Pixel(400, 300), game.Extras().viewerPicture.Image.GetBits()[300 * 800 + 400] | 0xFF000000u);
  game.Click(400, 300);
  ASSERT_EQ(game.State(), &CGame::StateCgViewerIntro);
  EXPECT_EQ(game.Extras().viewerPicture.EntryIndex, EventIndex(game, "夜の店", "記念写真"));
  EXPECT_EQ(FramesUntil(game, &CGame::StateCgViewer), 5u);
  // None left: the gallery again, at its page, with a fade of ten frames (255 / 10 a
  // step: eleven steps, the first in the frame that builds the page).
  game.Click(400, 300);
  ASSERT_EQ(game.State(), &CGame::StateOpenGallery);
  EXPECT_EQ(FramesUntil(game, &CGame::StateGallery), 11u);
  EXPECT_EQ(game.Game().GalleryPage, 0u);
  // The viewer plays nothing; the gallery played its decision.
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_002"}));
}

TEST(GalleryViewer, ShowsOnlyTheSeenVariantAndCancelReturns) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.See("市場", "笑顔");
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  game.Click(game.Extras().entries[0].selectRect);
  ASSERT_TRUE(game.UntilState(&CGame::StateCgViewer));
  EXPECT_EQ(game.Extras().viewerPicture.EntryIndex, EventIndex(game, "市場", "笑顔"));
  game.Cancel();
  EXPECT_TRUE(game.UntilState(&CGame::StateGallery));
  EXPECT_EQ(game.Extras().entries[0].state, GALLERY_ENTRY_UNLOCKED);
}

TEST(GalleryViewer, AnEntryOfAnyLabelShowsItsGroupsFirstPicture) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.See("看板", "夜");
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  game.Click(game.Extras().entries[8].selectRect);
  ASSERT_TRUE(game.UntilState(&CGame::StateCgViewer));
  EXPECT_EQ(game.Extras().viewerPicture.EntryIndex, EventIndex(game, "看板", "昼"));
}

// A page with three entries unlocked and seven locked, the pointer on the station's.
TEST(GalleryGolden, APageOfLockedAndUnlockedEntries) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.See("市場", "朝");
  game.See("駅前", "夕");
  game.See("夜の店", "乾杯");
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  const RECT station = game.Extras().entries[2].selectRect;
  game.Move(Centre(station).x, Centre(station).y);
  game.Step();
  game.ExpectGolden("gallery-page.png");
  // The hover frame is a ring of its colour four pixels wide, drawn into the entry's place.
  EXPECT_EQ(game.Pixel(station.left + 1, Centre(station).y), kFrameColour);
  EXPECT_EQ(game.Pixel(Centre(station).x, station.bottom - 2), kFrameColour);
  // Inside the ring, the thumbnail of the unlocked entry; another shows its locked face.
  const GalleryEntrySlot* entries = game.Extras().entries;
  game.ExpectPart(entries[2].thumbnail, Centre(station).x, Centre(station).y);
  game.ExpectPart(entries[0].thumbnail, Centre(entries[0].selectRect).x, Centre(entries[0].selectRect).y);
  game.ExpectPart(entries[1].thumbnail, entries[1].thumbnail.Image.rect.left + 10, Centre(entries[1].selectRect).y);
  EXPECT_EQ(entries[1].state, GALLERY_ENTRY_LOCKED);
  // The current page's button in its selected face.
  game.ExpectPart(game.Extras().pages[0].selected, Centre(game.Extras().pages[0].selected.Image.rect).x - 20,
                  Centre(game.Extras().pages[0].selected.Image.rect).y);
}

// A second page whose button is the first page's tenth locked face (a place of its own):
// its button turns the page with a decision sound and a fade of three frames, and the
// first page's button turns it back.
TEST(Gallery, APageButtonTurnsThePage) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  auto table = std::make_unique<GalleryTable>(*game.Extras().gallery);
  table->pages[1] = table->pages[0];
  table->pages[1].button = table->pages[0].entries[9].locked;
  table->pages[1].selected = table->pages[0].entries[9].locked;
  for (GalleryEntryRec& entry : table->pages[1].entries) entry = GalleryEntryRec{};
  table->pages[1].entries[0] = table->pages[0].entries[2];
  game.Extras().gallery = table.get();
  game.See("駅前", "夕");
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  EXPECT_TRUE(Has(game.HitIds(), 4001));
  game.Click(game.Extras().pages[1].normal.Image.rect);
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"sys_002"}));
  EXPECT_EQ(game.Game().GalleryPage, 1u);
  EXPECT_EQ(FramesUntil(game, &CGame::StateGallery), 3u);
  EXPECT_EQ(game.Extras().entries[0].state, GALLERY_ENTRY_UNLOCKED);
  EXPECT_EQ(game.Extras().entries[1].state, GALLERY_ENTRY_NONE);
  game.Step();
  EXPECT_TRUE(game.HasSprite(game.Extras().pages[1].selected.SpriteId));
  EXPECT_FALSE(game.HasSprite(game.Extras().pages[0].selected.SpriteId));
  game.Click(game.Extras().pages[0].normal.Image.rect);
  EXPECT_EQ(game.Game().GalleryPage, 0u);
  EXPECT_TRUE(game.UntilState(&CGame::StateGallery));
  EXPECT_EQ(game.Extras().entries[2].state, GALLERY_ENTRY_UNLOCKED);
  game.Extras().gallery = &GameGalleryTable();
}

// The extras menu with the pointer on the gallery's button.
TEST(ExtrasGolden, TheMenuWithAButtonHovered) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.Open(&CGame::EnterExtrasMenu, &CGame::StateExtrasMenu));
  const CImagePart& hover = game.Extras().menu[EXTRAS_MENU_GALLERY];
  game.Move(Centre(hover.Image.rect).x, Centre(hover.Image.rect).y);
  game.Step();
  game.ExpectGolden("extras-menu.png");
  // The hover face over its button, the base around it and on the other buttons.
  game.ExpectPart(hover, hover.Image.rect.left + 20, Centre(hover.Image.rect).y);
  const CImagePart& base = game.Extras().menu[EXTRAS_MENU_BASE];
  const RECT& replay = game.Extras().menu[EXTRAS_MENU_REPLAY].Image.rect;
  game.ExpectPart(base, replay.left + 20, Centre(replay).y);
  game.ExpectPart(base, 10, 10);
}

// The viewer at the second of two seen pictures, its fade done.
TEST(ExtrasGolden, TheViewerShowsTheWholePicture) {
  ExtrasGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.See("夜の店", "乾杯");
  game.See("夜の店", "記念写真");
  ASSERT_TRUE(game.Open(&CGame::EnterGalleryFromExtras, &CGame::StateGallery));
  game.Click(game.Extras().entries[7].selectRect);
  ASSERT_TRUE(game.UntilState(&CGame::StateCgViewer));
  game.Click(400, 300);
  ASSERT_TRUE(game.UntilState(&CGame::StateCgViewer));
  game.ExpectGolden("viewer-picture.png");
  for (const POINT p : {POINT{0, 0}, POINT{400, 300}, POINT{799, 599}}) game.ExpectPart(game.Extras().viewerPicture, p.x, p.y);
}
