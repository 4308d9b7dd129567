// The backlog screen: the pages already read, eight rows at a time over a full-screen
// picture, each row the speaker's name and the text, a voice icon on rows that had a
// voice, and seven buttons. The backlog states choose the first row and act on the ids.
#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint32_t kBaseLayer = 1000;
constexpr uint32_t kHoverLayer = 1001;  // button faces and voice icons
constexpr uint32_t kLineLayer = 1100;
constexpr uint32_t kBacklogFont = 6;
constexpr int32_t kBacklogLineSpacing = 4;
constexpr int32_t kNormalLineSpacing = 10;

constexpr uint32_t kButtonCount = 7;
constexpr int32_t kFirstButtonHit = 200;  // back three, two, one, forward one, two, three, close
constexpr int32_t kFirstLineHit = 207;    // + row
constexpr uint32_t kIconPart = 15;        // and its pressed face, 16

constexpr const char* kPartNames[CScreen::kBacklogPartCount] = {
    "backlog",  "sct_rew3", "clc_rew3", "sct_rew2", "clc_rew2", "sct_rew1", "clc_rew1", "sct_ff1",  "clc_ff1",
    "sct_ff2",  "clc_ff2",  "sct_ff3",  "clc_ff3",  "sct_X",    "clc_X",    "sct_spka", "clc_spka"};
constexpr const char* kLinePartNames[CScreen::kBacklogRows] = {"button01", "button02", "button03", "button04",
                                                               "button05", "button06", "button07", "button08"};

// Button b's hover face; its pressed face is the next part and keeps the hover sprite.
constexpr uint32_t HoverPart(uint32_t b) { return 1 + 2 * b; }
constexpr uint32_t PressedPart(uint32_t b) { return 2 + 2 * b; }

// Where row k's name and text are drawn, the same in every story.
RECT NameRectOfRow(uint32_t k) {
  const int32_t top = 15 + 72 * static_cast<int32_t>(k);
  return RECT{133, top, 232, top + 62};
}
RECT TextRectOfRow(uint32_t k) {
  const int32_t top = 15 + 72 * static_cast<int32_t>(k);
  return RECT{233, top, 597, top + 62};
}

// Whether every pixel of the picture is opaque.
bool IsOpaque(const CImage& image) {
  const uint32_t* p = image.GetBits();
  const size_t n = size_t(image.GetRectWidth()) * size_t(image.GetRectHeight());
  if (!p || n == 0) return false;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] < 0xFF000000u) return false;
  }
  return true;
}

// The name shown for a speaker: "・・・" for a name that begins with "・".
std::string ShownName(const std::string& speaker) {
  const std::string& dot = SJ("・");
  return speaker.compare(0, dot.size(), dot) == 0 ? SJ("・・・") : speaker;
}

}  // namespace

void CScreen::ForgetBacklogIds() {
  for (uint32_t& id : BacklogLineSpriteIds) id = kNoSpriteId;
  for (CImagePart& part : BacklogParts) part.SpriteId = kNoSpriteId;
  for (uint32_t& id : BacklogIconIds) id = kNoSpriteId;
}

void CScreen::TakeDownBacklogHovers() {
  for (uint32_t b = 0; b < kButtonCount; ++b) ReleaseSprite(&BacklogParts[PressedPart(b)].SpriteId);
  for (uint32_t& id : BacklogIconIds) ReleaseSprite(&id);
}

void CScreen::LoadBacklogScreen(host::Window* window, CInputState* input, uint32_t startMode) {
  RemoveSceneAnime();
  BacklogShownFirst = -1;
  for (CImagePart& part : BacklogParts) part.SpriteId = kNoSpriteId;
  for (uint32_t& id : BacklogIconIds) id = kNoSpriteId;

  const bool sized = TargetScreen && TargetScreen->HasPixels();
  BacklogImage.Create(window, sized ? TargetScreen->GetWidth() : 800, sized ? TargetScreen->GetHeight() : 600);
  for (uint32_t k = 0; k < kBacklogRows; ++k) {
    const RECT rects[2] = {NameRectOfRow(k), TextRectOfRow(k)};
    for (uint32_t j = 0; j < 2; ++j) {
      uint32_t& id = BacklogLineSpriteIds[2 * k + j];
      ReleaseSprite(&id);
      const RECT& r = rects[j];
      id = MainScene.AddSprite(kLineLayer, r.left, r.top, r.right - r.left, r.bottom - r.top, &BacklogImage, r.left,
                               r.top, 0, 255);
    }
  }

  // A part the layout lacks stays empty: it shows nothing and its hit area never hits.
  const char* group = LayoutGroup(LAYOUT_BACKLOG, startMode);
  for (uint32_t i = 0; i < kBacklogPartCount; ++i) {
    BacklogParts[i].EntryIndex = LoadPart(&SysArchive, group, kPartNames[i], &BacklogParts[i].Image);
  }
  for (uint32_t k = 0; k < kBacklogRows; ++k) {
    BacklogLineRects[k] = RECT{};
    if (group) SysArchive.GetRect(&BacklogLineRects[k], group, kLinePartNames[k]);
  }
  BacklogParts[0].SpriteId = MainScene.AddImageSprite(kBaseLayer, &BacklogParts[0].Image);
  // An opaque picture hides the game under it: the redraw of a page need not draw the game.
  if (IsOpaque(BacklogParts[0].Image)) MainScene.SetSpriteCovers(BacklogParts[0].SpriteId, true);

  if (!input) return;
  for (uint32_t b = 0; b < kButtonCount; ++b) {
    input->AddHitImage(static_cast<uint32_t>(kFirstButtonHit) + b, &BacklogParts[PressedPart(b)].Image, false);
  }
  for (uint32_t k = 0; k < kBacklogRows; ++k) {
    const RECT& r = BacklogLineRects[k];
    input->AddHitRect(static_cast<uint32_t>(kFirstLineHit) + k, r.left, r.top, r.right, r.bottom);
  }
}

bool CScreen::DrawBacklogPage(host::Window* window, CInputState* input, const std::vector<BacklogRecord>& backlog,
                              int32_t firstLine, uint32_t) {
  const int32_t id = input ? input->GetSelectedId() : 0;
  const bool pressed = input && input->HeldBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
  TakeDownBacklogHovers();

  if (id >= kFirstButtonHit && id < kFirstButtonHit + static_cast<int32_t>(kButtonCount)) {
    const uint32_t b = static_cast<uint32_t>(id - kFirstButtonHit);
    CImagePart& face = BacklogParts[pressed ? PressedPart(b) : HoverPart(b)];
    BacklogParts[PressedPart(b)].SpriteId = MainScene.AddImageSprite(kHoverLayer, &face.Image);
  }

  // Row 0 shows record firstLine, the rows below the older ones; rows past either end of
  // the backlog stay empty.
  const int32_t n = static_cast<int32_t>(backlog.size());
  auto recordOfRow = [&](uint32_t k) -> const BacklogRecord* {
    const int64_t i = int64_t{firstLine} - k;
    return i >= 0 && i < n ? &backlog[static_cast<size_t>(i)] : nullptr;
  };
  if (n == 0) {
    TextRenderer.SetLineSpacing(kNormalLineSpacing);
    MainScene.Render(window);
    return false;
  }
  for (uint32_t k = 0; k < kBacklogRows; ++k) {
    const BacklogRecord* record = recordOfRow(k);
    if (!record || record->voiceName.empty()) continue;
    const RECT& r = BacklogLineRects[k];
    const bool down = pressed && id == kFirstLineHit + static_cast<int32_t>(k);
    CImagePart& icon = BacklogParts[kIconPart + (down ? 1 : 0)];
    BacklogIconIds[k] = MainScene.AddSprite(kHoverLayer, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                            &icon.Image, 0, 0, 0, 255);
  }

  if (firstLine != BacklogShownFirst) {
    BacklogShownFirst = firstLine;
    SelectFont(kBacklogFont);
    TextRenderer.SetFontColor(BacklogTextColor);
    TextRenderer.SetLineSpacing(kBacklogLineSpacing);
    for (uint32_t k = 0; k < kBacklogRows; ++k) {
      // Drawing a text clears its rectangle first; a row without a record is only cleared.
      const RECT nameRect = NameRectOfRow(k), textRect = TextRectOfRow(k);
      const BacklogRecord* record = recordOfRow(k);
      DrawTextInRect(record ? ShownName(record->speaker).c_str() : "", nameRect, 0, nullptr, &BacklogImage);
      DrawTextInRect(record ? record->text.c_str() : "", textRect, 0, nullptr, &BacklogImage);
    }
  }
  TextRenderer.SetLineSpacing(kNormalLineSpacing);
  MainScene.Render(window);
  return false;
}

void CScreen::ReleaseBacklogScreen() {
  for (uint32_t& id : BacklogLineSpriteIds) ReleaseSprite(&id);
  for (uint32_t& id : BacklogIconIds) ReleaseSprite(&id);
  for (CImagePart& part : BacklogParts) {
    ReleaseSprite(&part.SpriteId);
    part.Image.Release();
  }
  BacklogImage.Release();
}
