// The message window: fonts and colours, window base and name plate, the typewriter, the
// eight buttons, the click-wait icon and the view of the pictures without the window.
#include <cstring>
#include <string>

#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "resources/Cast.h"
#include "screens/Screen.h"

namespace {

// Null text becomes an empty string here, so the draw helpers hand the renderer a valid pointer
// even when they were given none.
const uint8_t* Bytes(const char* text) { return reinterpret_cast<const uint8_t*>(text ? text : ""); }

// An empty prefix matches any string, so callers must rule it out themselves where that matters.
bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// The byte number picks eight bits of the flags: byte 2 tests bits 16 to 23, and any set bit
// allows the button. kAlwaysAllowed has to be tested first, because shifting by 8 * 255 would be
// undefined.
bool Allowed(WindowButtonFlags flags, uint8_t byte) {
  return byte == kAlwaysAllowed || ((flags >> (8 * byte)) & 0xFF) != 0;
}

}  // namespace

// ---- Fonts and colours ----

bool CScreen::CreateFonts(host::Window*, LogFont font) {
  // Checked before anything is released, so a failed call leaves the old fonts in place.
  if (!TextImage.HasPixels()) return false;
  TextRenderer.ReleaseFonts();
  MessageFont = font;
  // The fonts share one description and differ in height alone; the id is the index into
  // kFontHeights, so id 2 is 68 high.
  for (uint32_t id = 0; id < kFontCount; ++id) TextRenderer.AddFont(MessageFont, kFontHeights[id], id);
  TextRenderer.SetCurrentFont(0);
  return true;
}

void CScreen::SelectFont(uint32_t id) { TextRenderer.SetCurrentFont(id); }
void CScreen::SetTextColor(ColorRef colour) { TextColor = colour; }
void CScreen::SetBacklogTextColor(ColorRef colour) { BacklogTextColor = colour; }
void CScreen::SetTextShadow(bool shadow) { TextRenderer.SetShadow(shadow ? 1 : 0); }
void CScreen::SetGlyphFormat(uint32_t format) { TextRenderer.SetGlyphFormat(static_cast<int32_t>(format)); }
void CScreen::ClearTextImage() { TextImage.ClearBGRA(0, 0, 0, 0); }

// ---- Window ----

bool CScreen::LoadMessageWindow(uint32_t windowSet) {
  // The set comes from a script flag and from save files: keep the current window for
  // one that has no layout.
  const char* group = MessageGroup(windowSet);
  if (!group) return false;
  // Sprites of the images about to be replaced go first.
  ReleaseSprite(&NameFramePart.SpriteId);
  for (CImagePart& part : WindowBaseParts) ReleaseSprite(&part.SpriteId);
  for (uint32_t& id : WindowButtonHoverIds) ReleaseSprite(&id);
  // The icon's sprite id sits in part 0 whichever frame is showing, so this one release covers the
  // whole cycle.
  ReleaseSprite(&ClickWaitParts[0].SpriteId);

  NameFramePart.EntryIndex = LoadPart(&SysArchive, group, NameFramePartName(), &NameFramePart.Image);
  for (uint32_t i = 0; i < kWindowBaseCount; ++i) {
    WindowBaseParts[i].EntryIndex = LoadPart(&SysArchive, group, WindowBasePartName(i), &WindowBaseParts[i].Image);
  }
  // Two images per button, the pressed one directly after its hover one; UpdateWindowButtons
  // relies on that pairing.
  for (uint32_t i = 0; i < 2 * kWindowButtonCount; ++i) {
    LoadPart(&SysArchive, group, WindowButtonPartName(i), &WindowButtonImages[i]);
  }
  for (uint32_t slot = 0; slot < kClickWaitSlotCount; ++slot) {
    const char* frame = ClickWaitFrameName(windowSet, slot);
    // A null name ends the row, and the slots after it are not loaded.
    if (!frame) break;
    ClickWaitParts[slot].EntryIndex =
        LoadPart(&SysArchive, ClickWaitGroup(windowSet), frame, &ClickWaitParts[slot].Image);
  }
  ClickWaitFrame = 0;
  return true;
}

void CScreen::SetWindowBaseMode(uint32_t mode) { WindowBaseMode = mode; }

// Starts a new message: rewinds the typewriter, empties the text box, then puts up the base that
// suits the speaker. DrawMessageTypewriter counts on this reset, since it continues from the
// counters it finds.
void CScreen::SelectWindowBase(const char* speaker, uint32_t startMode) {
  TypewriterTicks = 0;
  TypewriterChars = 0;
  // No text position is -1, so the first draw of a message cannot be mistaken for one that has
  // stopped advancing.
  TypewriterStop = -1;
  const RECT& textRect = TextRect(startMode);
  ClearImageRect(textRect, &TextImage);
  ReleaseSprite(&TextSpriteId);
  TextSpriteId = AddTextSprite(Z_MESSAGE_TEXT, textRect);

  ReleaseSprite(&WindowBaseParts[0].SpriteId);
  CImagePart* base = nullptr;
  switch (WindowBaseMode) {
    // Mode 0 chooses by speaker: the second base if the character on screen is talking, the first
    // otherwise. Modes 1 to 3 force a base, and any other value shows none.
    case 0: base = &WindowBaseParts[IsSameSpeaker(speaker) ? 1 : 0]; break;
    case 1: base = &WindowBaseParts[0]; break;
    case 2: base = &WindowBaseParts[1]; break;
    case 3: base = &WindowBaseParts[2]; break;
    default: break;
  }
  // Part 0 holds the sprite id even when the image is that of part 1 or 2. The release code and
  // UpdateWindowButtons look only there.
  if (base) WindowBaseParts[0].SpriteId = MainScene.AddImageSprite(Z_WINDOW_BASE, &base->Image);
  // The script's choice of base lasts one message.
  WindowBaseMode = 0;
  MessageWindowUp = 1;
}

// Compares the speaker with the start of the character picture's group name, so a group may carry
// more text after the name. An event picture stands in front of the character, so while one is up
// the answer is false.
bool CScreen::IsSameSpeaker(const char* speaker) const {
  if (!speaker || !*speaker) return false;
  if (EventPart.SpriteId != kNoSpriteId && EventPart.SpriteId != 0) return false;
  if (ChrPart.Group.empty()) return false;
  const std::string& dot = SJ("・");
  std::string s = speaker;
  // "・name・1" names the speaker "name".
  if (StartsWith(s, dot)) {
    s.erase(0, dot.size());
    // The suffix is the dot and exactly one byte. "name・1" loses it, while "name・12" stays whole
    // because the dot is not where it is looked for.
    if (s.size() >= dot.size() + 1 && s.compare(s.size() - dot.size() - 1, dot.size(), dot) == 0) {
      s.resize(s.size() - dot.size() - 1);
    }
  }
  // Nothing left names nobody (an empty name would begin every alias and every group).
  if (s.empty()) return false;
  for (const cast::SpeakerAlias& alias : cast::SpeakerAliasTable()) {
    // The key has to begin with the name, not the reverse, so a shortened name still finds its
    // alias. The first match wins, which makes the table's order matter.
    if (StartsWith(alias.key, s)) {
      s = alias.replacement;
      break;
    }
  }
  return StartsWith(ChrPart.Group, s);
}

void CScreen::ShowNamePlate(const char* name, uint32_t startMode) {
  if (NameSpriteId != kNoSpriteId && NameSpriteId != 0) {
    RECT shown;
    // The old rectangle is read from the sprite while it still exists; it may differ from the new
    // one if the StartMode changed.
    ClearImageRect(*MainScene.GetSpriteRect(&shown, NameSpriteId), &TextImage);
  }
  ReleaseSprite(&NameFramePart.SpriteId);
  ReleaseSprite(&NameSpriteId);
  const RECT& nameRect = NameRect(startMode);
  NameSpriteId = AddTextSprite(Z_MESSAGE_TEXT, nameRect);
  // Without a name the text sprite stays ready but no frame is shown.
  if (!name || !*name) return;

  const std::string& dot = SJ("・");
  // A name that begins with the dot is shown as three dots, whatever follows it: "・name・1" appears
  // as "・・・".
  const char* shownName = std::strncmp(name, dot.c_str(), dot.size()) == 0 ? SJ("・・・").c_str() : name;
  TextRenderer.SetFontColor(TextColor);
  NameFramePart.SpriteId = MainScene.AddImageSprite(Z_NAME_FRAME, &NameFramePart.Image);
  DrawTextInRect(shownName, nameRect, 2, nullptr, &TextImage);
}

// ---- Text ----

bool CScreen::AdvanceTypewriter(bool drew, int32_t stop, const char* text, uint8_t speed) {
  // The tick runs from 0 to speed and back, and text is drawn at 0. Speed 3 gives 0, 1, 2, 3, 0,
  // one character every four calls; speed 0 draws on every call.
  if (TypewriterTicks < speed) {
    ++TypewriterTicks;
  } else {
    TypewriterTicks = 0;
  }
  // A call that drew nothing carries a stop of 0, which must not be compared or stored.
  if (!drew) return false;
  // The renderer stops at the text's length after its last character, or one past it once
  // the layout ran to the end; a box that is full stops it advancing.
  const int32_t length = static_cast<int32_t>(std::strlen(text ? text : ""));
  // With 10 bytes of text, a stop of 10 completes it. In a full box the stop may stay at 7, and
  // the second draw that returns 7 completes it.
  const bool complete = stop >= length || stop == TypewriterStop;
  TypewriterStop = stop;
  return complete;
}

// Each draw clears the box and lays out the text again from its start with one more character, so
// the same text must be passed until this returns true.
bool CScreen::DrawMessageTypewriter(host::Window* window, const char* text, uint8_t speed, uint32_t startMode) {
  TextRenderer.SetFontColor(TextColor);
  // Taken before AdvanceTypewriter moves the tick.
  const bool draw = TypewriterTicks == 0;
  int32_t stop = 0;
  if (draw) {
    ++TypewriterChars;
    stop = DrawTextUpToInRect(text, TypewriterChars, TextRect(startMode), nullptr, &TextImage);
  }
  const bool complete = AdvanceTypewriter(draw, stop, text, speed);
  MainScene.Render(window);
  return complete;
}

// Draws the whole text in one call and reports it complete, leaving the typewriter's counters
// alone.
bool CScreen::DrawMessage(host::Window* window, const char* text, uint32_t startMode) {
  TextRenderer.SetFontColor(TextColor);
  DrawTextInRect(text, TextRect(startMode), 0, nullptr, &TextImage);
  MainScene.Render(window);
  return true;
}

// Mode 0 wraps, 1 centres and 2 justifies. Any other mode just clears the rectangle and returns 0.
int32_t CScreen::DrawTextInRect(const char* text, RECT rect, uint8_t mode, uint32_t*, CImage* image) {
  if (!image) return 0;
  ClearImageRect(rect, image);
  const int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
  // The one-line layouts take the box in the image's own pixels.
  const int32_t x = rect.left - image->rect.left, y = rect.top - image->rect.top;
  int32_t result = 0;
  switch (mode) {
    case 0: result = TextRenderer.DrawTextWrapped(rect.left, rect.top, w, h, Bytes(text), image); break;
    case 1: result = TextRenderer.DrawTextCentered(x, y, w, h, Bytes(text), image); break;
    case 2: result = TextRenderer.DrawTextJustified(x, y, w, h, Bytes(text), image); break;
    default: break;
  }
  MarkDirty(rect);
  return result;
}

int32_t CScreen::DrawTextUpToInRect(const char* text, int32_t n, RECT rect, uint32_t*, CImage* image) {
  if (!image) return 0;
  ClearImageRect(rect, image);
  const int32_t stop = TextRenderer.DrawTextUpTo(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                                 Bytes(text), image, n, 1);
  MarkDirty(rect);
  return stop;
}

// Takes down the sprites and hit areas but leaves the loaded images, so the window can come back
// without another LoadMessageWindow.
void CScreen::ReleaseMessageWindow(CInputState* input) {
  ReleaseSprite(&NameFramePart.SpriteId);
  ReleaseSprite(&WindowBaseParts[0].SpriteId);
  for (uint32_t& id : WindowButtonHoverIds) ReleaseSprite(&id);
  ReleaseSprite(&NameSpriteId);
  ReleaseSprite(&TextSpriteId);
  UnregisterWindowButtons(input);
  MessageWindowUp = 0;
}

// ---- Buttons ----

void CScreen::RegisterWindowButtons(host::Window*, CInputState* input, WindowButtonFlags flags) {
  if (!input) return;
  for (uint32_t hitId : kWindowButtonRegisterOrder) {
    const WindowButton& button = WindowButtonOf(hitId - kFirstWindowButtonHit);
    if (Allowed(flags, button.registerByte)) {
      // The hit area keeps a pointer to the hover image, so that image must stay where it is while
      // the button is registered.
      input->AddHitImage(hitId, &WindowButtonImages[button.hoverImage], true);
    } else {
      // A button registered while it was allowed must not stay behind.
      input->RemoveHitArea(hitId);
    }
  }
}

void CScreen::UnregisterWindowButtons(CInputState* input) {
  if (!input) return;
  for (uint32_t i = 0; i < kWindowButtonCount; ++i) input->RemoveHitArea(kFirstWindowButtonHit + i);
}

bool CScreen::UpdateWindowButtons(host::Window*, CInputState* input, WindowButtonFlags flags) {
  // The buttons belong to the window base, so without its sprite none is hovered.
  if (!input || WindowBaseParts[0].SpriteId == kNoSpriteId || WindowBaseParts[0].SpriteId == 0) return false;
  const int32_t id = input->GetSelectedId();
  const bool pressed = input->HeldBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
  // Released before the id is looked at, so a button the cursor has left loses its picture.
  for (uint32_t& hover : WindowButtonHoverIds) ReleaseSprite(&hover);
  if (id < static_cast<int32_t>(kFirstWindowButtonHit) ||
      id >= static_cast<int32_t>(kFirstWindowButtonHit + kWindowButtonCount)) {
    return false;
  }
  const uint32_t slot = static_cast<uint32_t>(id) - kFirstWindowButtonHit;
  const WindowButton& button = WindowButtonOf(slot);
  if (!Allowed(flags, button.showByte)) return false;
  CMemImage* image = &WindowButtonImages[button.hoverImage + (pressed ? 1 : 0)];
  WindowButtonHoverIds[slot] = MainScene.AddImageSprite(Z_WINDOW_BUTTON_HOVER, image);
  return false;
}

// ---- Click-wait icon ----

void CScreen::StepClickWaitIcon(uint32_t startMode) {
  // Rows of every window set hold the same frames; the row only marks where the cycle ends.
  const uint32_t row = startMode < kWindowSetCount ? startMode : 0;
  // ClickWaitFrame is the next frame to show, so it is wrapped before use: the step after the last
  // named frame shows frame 0 again.
  if (ClickWaitFrame >= kClickWaitSlotCount || !ClickWaitFrameName(row, ClickWaitFrame)) ClickWaitFrame = 0;
  ReleaseSprite(&ClickWaitParts[0].SpriteId);
  ClickWaitParts[0].SpriteId = MainScene.AddImageSprite(Z_CLICK_WAIT, &ClickWaitParts[ClickWaitFrame].Image);
  ++ClickWaitFrame;
}

void CScreen::HideClickWaitIcon(host::Window*) {
  ReleaseSprite(&ClickWaitParts[0].SpriteId);
  // The next wait starts from the first frame.
  ClickWaitFrame = 0;
}

// ---- Hidden-window view ----

void CScreen::OpenHiddenWindowView(host::Window*) {
  OverlayScene.ClearAll();
  OverlayScene.SetTarget(TargetScreen);
  // The base image holds the pictures alone. The main scene keeps its window and text sprites, so
  // closing this view has nothing to rebuild.
  OverlayScene.AddImageSprite(Z_BACKGROUND, &BaseImage);
}

bool CScreen::RenderHiddenWindowView(host::Window* window) { return OverlayScene.Render(window); }

void CScreen::CloseHiddenWindowView(host::Window*) {
  OverlayScene.ClearAll();
  // The whole screen is repainted from the main scene on its next render.
  MainScene.SetSpriteBlend(BaseSpriteId, 0, 255);
}
