// The title screens before a game: what the three layouts share (building, button faces,
// hit areas, release) and the five-button title of StartMode 0 and 1.
#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Random.h"
#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint8_t kTitleFadeFrames = 10;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// The title pictures the script may ask for (persistent flag 1000), and the persistent
// flag that lets each be drawn at random; picture 0 is always allowed.
constexpr uint32_t kTitlePictureCount = 10;
constexpr const char* kTitlePictures[kTitlePictureCount] = {"start0", "start0", "start0", "start0", "start0",
                                                            "start0", "start0", "start0", "start0", "start0"};
constexpr uint32_t kTitleUnlockFlags[kTitlePictureCount] = {0, 14, 10, 12, 16, 17, 11, 15, 13, 18};

constexpr const char* kTitleButtonNames[kTitlePartCount] = {
    nullptr,       "sct_start", "clc_start", "sct_load", "clc_load", "sct_sys", "clc_sys", "sct_gallery",
    "clc_gallery", nullptr,     nullptr,     "sct_exit", "clc_exit"};

constexpr TitleButton kTitleButtons[] = {
    {HIT_TITLE_START, TITLE_PART_START},   {HIT_TITLE_LOAD, TITLE_PART_LOAD},
    {HIT_TITLE_CONFIG, TITLE_PART_CONFIG}, {HIT_TITLE_EXTRAS, TITLE_PART_GALLERY},
    {HIT_TITLE_EXIT, TITLE_PART_EXIT},
};
constexpr uint32_t kTitleButtonCount = sizeof kTitleButtons / sizeof kTitleButtons[0];

// i = r * 10 / 32767 for a fresh draw, 9 at most.
uint32_t DrawPictureIndex() {
  const int64_t i = int64_t{host::Random()} * kTitlePictureCount / host::kRandomMax;
  return static_cast<uint32_t>(i < 0 ? 0 : (i > 9 ? 9 : i));
}

uint32_t ChooseTitlePicture(int32_t pictureIndex, const int32_t* flags) {
  if (pictureIndex >= 1 && pictureIndex <= 9) return static_cast<uint32_t>(pictureIndex);
  // A picture drawn at random stands only when its flag is set; 0 ends the draws.
  for (uint32_t i = DrawPictureIndex(); i != 0; i = DrawPictureIndex()) {
    if (flags && flags[kTitleUnlockFlags[i]] != 0) return i;
  }
  return 0;
}

}  // namespace

// ---- Shared by the three layouts ----

void CScreen::ForgetTitleSpriteIds() {
  for (CImagePart& part : TitleParts) part.SpriteId = kNoSpriteId;
  for (CImagePart& part : StartSelectParts) part.SpriteId = kNoSpriteId;
}

void CScreen::ReleaseTitleParts() {
  for (CImagePart& part : TitleParts) {
    ReleaseSprite(&part.SpriteId);
    part.Image.Release();
    part.EntryIndex = -1;
  }
  for (CImagePart& part : StartSelectParts) {
    ReleaseSprite(&part.SpriteId);
    part.Image.Release();
    part.EntryIndex = -1;
  }
}

void CScreen::BeginTitleBuild(const char* group, const char* const* names, uint32_t count, CImagePart* parts) {
  ClearScenes();
  ReleaseTitleParts();
  for (uint32_t i = 0; group && i < count; ++i) {
    if (names[i]) parts[i].EntryIndex = LoadPart(&SysArchive, group, names[i], &parts[i].Image);
  }
  CopyScreenInto(OldImage);
  CImagePart& picture = parts[0];
  if (picture.EntryIndex != -1) {
    picture.SpriteId = MainScene.AddImageSprite(kTitlePictureLayer, &picture.Image);
  } else {
    // Without its picture the screen would fade to whatever the last fade left in the
    // new image: black, and the player told.
    NewImage.ClearOpaque(kOpaqueBlack);
    host::GetBackend().ShowMessageBox(nullptr, SJ("画像読み込みエラー"), SJ("確認"), host::MB_OK);
  }
}

void CScreen::FinishTitleBuild() {
  MainScene.SetTarget(TargetScreen);
  if (BaseSpriteId != kNoSpriteId) MainScene.SetSpriteBlend(BaseSpriteId, 0, 255);
  MainScene.ComposeTo(&NewImage);
  FadeFrames = kTitleFadeFrames;
  FadeCounter = 0;
}

void CScreen::RegisterButtons(CInputState* input, CImagePart* parts, const TitleButton* buttons, uint32_t count) {
  MainScene.ClearAnims();
  AnimeId = kNoSpriteId;
  if (!input) return;
  // The hover part's rectangle, not its pixels, is the area.
  for (uint32_t i = 0; i < count; ++i) input->AddHitImage(buttons[i].hitId, &parts[buttons[i].hoverPart].Image, false);
}

void CScreen::DrawButtonFaces(CImagePart* parts, const TitleButton* buttons, uint32_t count, uint32_t layer,
                              CInputState* input) {
  // Pressed while the decide code is held, and in the frame it is let go.
  const bool pressed = input && (input->HeldBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE ||
                                 input->ReleasedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE);
  const int32_t selected = input ? input->GetSelectedId() : 0;
  for (uint32_t i = 0; i < count; ++i) {
    ReleaseSprite(&parts[buttons[i].hoverPart].SpriteId);
    ReleaseSprite(&parts[buttons[i].hoverPart + 1].SpriteId);
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (static_cast<int32_t>(buttons[i].hitId) != selected) continue;
    CImagePart& face = parts[buttons[i].hoverPart + (pressed ? 1 : 0)];
    face.SpriteId = MainScene.AddImageSprite(layer, &face.Image);
  }
}

void CScreen::ReleaseTitleLayout(CInputState* input, uint32_t firstHit, uint32_t lastHit) {
  // Nothing is marked: the screen keeps its last picture for the fade that follows.
  MainScene.ClearAll();
  ForgetMainSceneIds();
  ReleaseTitleParts();
  if (!input) return;
  for (uint32_t id = firstHit; id <= lastHit; ++id) input->RemoveHitArea(id);
}

// ---- Five-button title ----

void CScreen::BuildTitleScreen(host::Window*, int32_t pictureIndex, const int32_t* persistentFlags,
                               uint32_t startMode) {
  const char* names[kTitlePartCount] = {};
  for (uint32_t i = 0; i < sizeof kTitleButtonNames / sizeof kTitleButtonNames[0]; ++i) names[i] = kTitleButtonNames[i];
  names[TITLE_PART_PICTURE] = kTitlePictures[ChooseTitlePicture(pictureIndex, persistentFlags)];
  BeginTitleBuild(LayoutGroup(LAYOUT_TITLE, startMode), names, kTitlePartCount, TitleParts);
  FinishTitleBuild();
}

void CScreen::RegisterTitleHits(host::Window*, CInputState* input) {
  RegisterButtons(input, TitleParts, kTitleButtons, kTitleButtonCount);
}

bool CScreen::UpdateTitleHover(host::Window* window, CInputState* input) {
  DrawButtonFaces(TitleParts, kTitleButtons, kTitleButtonCount, kTitleHoverLayer, input);
  MainScene.Render(window);
  return false;
}

void CScreen::ReleaseTitleScreen(host::Window*, CInputState* input) {
  ReleaseTitleLayout(input, HIT_TITLE_START, HIT_TITLE_EXIT);
}

// ---- Start select ----

namespace {

const char* StartSelectGroup() { return SJ("スタート").c_str(); }

const char* const* StartSelectNames() {
  static const std::string background = SJ("レイヤー 1");  // an ASCII space in the name
  static const char* const names[kStartSelectPartCount] = {
      background.c_str(), "sct_1",  "clc_1",  "sct_1.8", "clc_1.8", "sct_2",
      "clc_2",            "sct_exit", "clc_exit", "logo1",  "logo1.8", "logo2"};
  return names;
}

constexpr TitleButton kStartSelectButtons[] = {
    {HIT_SELECT_STORY_1, SELECT_PART_STORY_1},
    {HIT_SELECT_STORY_1_8, SELECT_PART_STORY_1_8},
    {HIT_SELECT_STORY_2, SELECT_PART_STORY_2},
    {HIT_SELECT_EXIT, SELECT_PART_EXIT},
};
constexpr uint32_t kStartSelectButtonCount = sizeof kStartSelectButtons / sizeof kStartSelectButtons[0];
constexpr uint32_t kStoryCount = 3;

}  // namespace

void CScreen::BuildStartSelect(host::Window*) {
  BeginTitleBuild(StartSelectGroup(), StartSelectNames(), kStartSelectPartCount, StartSelectParts);
  FinishTitleBuild();
}

void CScreen::RegisterStartSelectHits(host::Window*, CInputState* input) {
  RegisterButtons(input, StartSelectParts, kStartSelectButtons, kStartSelectButtonCount);
  TitleLastShown = 0;
}

bool CScreen::UpdateStartSelectHover(host::Window* window, CInputState* input) {
  DrawButtonFaces(StartSelectParts, kStartSelectButtons, kStartSelectButtonCount, kTitleHoverLayer, input);
  // The hovered story's logo; none over the exit or nothing.
  const int32_t selected = input ? input->GetSelectedId() : 0;
  if (static_cast<uint32_t>(selected) != TitleLastShown) {
    for (uint32_t k = 0; k < kStoryCount; ++k) ReleaseSprite(&StartSelectParts[SELECT_PART_FIRST_LOGO + k].SpriteId);
    const int32_t story = selected - static_cast<int32_t>(HIT_SELECT_STORY_1);
    if (story >= 0 && story < static_cast<int32_t>(kStoryCount)) {
      CImagePart& logo = StartSelectParts[SELECT_PART_FIRST_LOGO + static_cast<uint32_t>(story)];
      logo.SpriteId = MainScene.AddImageSprite(kTitleHoverLayer, &logo.Image);
    }
    TitleLastShown = static_cast<uint32_t>(selected);
  }
  MainScene.Render(window);
  return false;
}

void CScreen::ReleaseStartSelect(host::Window*, CInputState* input) {
  ReleaseTitleLayout(input, HIT_SELECT_STORY_1, HIT_SELECT_EXIT);
}
