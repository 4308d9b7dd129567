// The text area: the story's lines written one after another into a rectangle over a tint
// of the whole screen.
#include "host/Text.h"
#include "screens/Screen.h"

namespace {

const uint8_t* Bytes(const char* text) { return reinterpret_cast<const uint8_t*>(text ? text : ""); }

// to - from, held to 32 bits: the area's edges come from the script and from save files,
// and its width or height need not fit.
int32_t Extent(int32_t from, int32_t to) {
  const int64_t d = int64_t{to} - from;
  return d > INT32_MAX ? INT32_MAX : (d < INT32_MIN ? INT32_MIN : static_cast<int32_t>(d));
}

}  // namespace

void CScreen::SetTextArea(host::Window*, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb,
                          CInputState* input) {
  ClearTextImage();
  ReleaseMessageWindow(input);
  TextAreaColor = argb;
  TextAreaRect = RECT{left, top, right, bottom};
  // The tint comes back with the fade-in of the first line.
  ReleaseSprite(&TextAreaFillSpriteId);
  TypewriterTicks = 0;
  TypewriterChars = 0;
  TypewriterStop = -1;
}

void CScreen::EndTextArea() {
  ReleaseSprite(&TextAreaFillSpriteId);
  MessageWindowUp = 1;
}

bool CScreen::HasTextArea() const { return TextAreaFillSpriteId != kNoSpriteId && TextAreaFillSpriteId != 0; }

void CScreen::BeginTextAreaFade(host::Window*, uint8_t frames) {
  FadeCounter = 0;
  FadeFrames = frames == 0 ? 1 : frames;
}

bool CScreen::StepTextAreaFade(host::Window* window) {
  const uint32_t frames = FadeFrames == 0 ? 1 : FadeFrames;
  const bool done = FadeCounter >= static_cast<int32_t>(frames);
  uint32_t colour = TextAreaColor;
  if (!done) {
    const double alpha = static_cast<double>(FadeCounter) / frames * static_cast<double>(TextAreaColor >> 24);
    colour = static_cast<uint32_t>(alpha) << 24 | (TextAreaColor & 0x00FFFFFFu);
  }
  ReleaseSprite(&TextAreaFillSpriteId);
  TextAreaFillSpriteId = MainScene.AddColorSprite(Z_TEXT_AREA_TINT, colour);
  MainScene.Render(window);
  if (done) return true;
  ++FadeCounter;
  return false;
}

void CScreen::CreateTextAreaSprite(const char*) {
  ReleaseSprite(&TextSpriteId);
  TextSpriteId = AddTextSprite(Z_TEXT_AREA_TEXT, TextAreaRect);
  ReleaseSprite(&WindowBaseParts[0].SpriteId);
}

bool CScreen::DrawTextAreaTypewriter(host::Window* window, const char* text, uint8_t speed) {
  TextRenderer.SetFontColor(TextColor);
  const bool draw = TypewriterTicks == 0;
  int32_t stop = 0;
  if (draw) {
    // Only the new character: the ones before are still in the text image.
    ++TypewriterChars;
    stop = static_cast<int32_t>(DrawTextChar(text, static_cast<uint32_t>(TypewriterChars), TextAreaRect.left,
                                             TextAreaRect.top, TextAreaRect.right, TextAreaRect.bottom, &TextImage));
  }
  const bool complete = AdvanceTypewriter(draw, stop, text, speed);
  MainScene.Render(window);
  return complete;
}

bool CScreen::DrawTextAreaMessage(host::Window* window, const char* text) {
  TextRenderer.SetFontColor(TextColor);
  DrawTextCounted(text, TextAreaRect, &TextImage);
  MainScene.Render(window);
  return true;
}

void CScreen::DrawTextCounted(const char* text, RECT rect, CImage* image) {
  if (!image) return;
  ClearImageRect(rect, image);
  TypewriterChars = host::CountChars(Bytes(text));
  TypewriterStop = -1;
  TextRenderer.DrawTextWrapped(rect.left, rect.top, Extent(rect.left, rect.right), Extent(rect.top, rect.bottom),
                               Bytes(text), image);
  MarkDirty(rect);
}

void CScreen::ClearTextAreaText() {
  TypewriterTicks = 0;
  TypewriterChars = 0;
  TypewriterStop = -1;
  ClearImageRect(TextAreaRect, &TextImage);
  // The old page must leave the screen too, not only the text image.
  MarkDirty(TextAreaRect);
}

uint32_t CScreen::DrawTextChar(const char* text, uint32_t n, int32_t left, int32_t top, int32_t right, int32_t bottom,
                               CImage* image) {
  if (!image) return 0;
  RECT cell{};
  // The layout takes the box in the image's own pixels.
  const int32_t x = Extent(image->rect.left, left), y = Extent(image->rect.top, top);
  const int32_t stop = TextRenderer.DrawTextCharAt(x, y, Extent(left, right), Extent(top, bottom), Bytes(text), image,
                                                   static_cast<int32_t>(n), &cell);
  if (cell.right > cell.left && cell.bottom > cell.top) {
    MarkDirty(RECT{cell.left + image->rect.left, cell.top + image->rect.top, cell.right + image->rect.left,
                   cell.bottom + image->rect.top});
  }
  return static_cast<uint32_t>(stop);
}
