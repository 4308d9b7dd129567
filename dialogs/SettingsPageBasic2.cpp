/*
 * Shows the option settings in check boxes, a priority group and six colour sliders, and draws one
 * sample for the message colour and one for the backlog colour. Moving a slider writes both
 * colours into the copy and asks for a repaint, which draws from the copy. The check boxes and the
 * priority are stored only in OnDestroy. The font, glyph format and shadow of the samples come
 * from the text settings, which this page reads but does not change.
 */
#include "dialogs/SettingsPageBasic2.h"

#include "dialogs/SettingsSample.h"
#include "platform/DialogControls.h"
#include "records/SettingsRecords.h"

namespace {
constexpr uint32_t kSkipUnread = 1016;
constexpr uint32_t kKeepWindowMode = 1015;
constexpr uint32_t kFirstPriority = 1029;  // 1029..1034: -2..3
constexpr int32_t kLowestPriority = -2;
constexpr int32_t kHighestPriority = 3;
// The button that stands for priority 1: 1029 + (1 - (-2)) = 1032. This constant and the next must
// change together.
constexpr uint32_t kShownForOutOfRange = 1032;
constexpr int32_t kPriorityForOutOfRange = 1;
constexpr uint32_t kTextRed = 1017;     // then green, blue
constexpr uint32_t kBacklogRed = 1020;  // then green, blue
constexpr uint32_t kTextSample = 1035;
constexpr uint32_t kBacklogSample = 1036;

// The three sliders need consecutive ids in the order red, green, blue, matching the shifts 0, 8
// and 16.
void SetColourTrackbars(host::Dialog* dialog, uint32_t red, uint32_t colour) {
  for (int k = 0; k < 3; ++k) DlgSetTrackbar(dialog, red + k, 0, 255, ColourByte(colour, 8 * k));
}

uint32_t ColourOfTrackbars(host::Dialog* dialog, uint32_t red) {
  return MakeColour(dialog->GetPosition(red), dialog->GetPosition(red + 1), dialog->GetPosition(red + 2));
}
}  // namespace

// Red is the lowest byte: 255, 128, 0 gives (0 * 256 + 128) * 256 + 255 = 33023, or 0x0080FF. The
// masks keep one channel from spilling into the next.
uint32_t MakeColour(int32_t red, int32_t green, int32_t blue) {
  return (static_cast<uint32_t>(blue & 0xFF) * 256 + static_cast<uint32_t>(green & 0xFF)) * 256 +
         static_cast<uint32_t>(red & 0xFF);
}

int32_t ColourByte(uint32_t colour, int shift) { return static_cast<int32_t>((colour >> shift) & 0xFF); }

intptr_t CSettingsPageBasic2::Create(host::Dialog* parent, uint16_t templateId, int32_t x,
                                     int32_t y, int32_t w, int32_t h, CInputState* input, TextSettingsRec* text,
                                     OptionSettingsRec* options) {
  text_ = text;
  options_ = options;
  return CreatePage(parent, templateId, x, y, w, h, input);
}

void CSettingsPageBasic2::OnInitDialog(host::Dialog* dialog) {
  textSample_.Create(nullptr, kSampleImageSize, kSampleImageSize);
  backlogSample_.Create(nullptr, kSampleImageSize, kSampleImageSize);
  // PaintSample selects these fonts by their ids, 0 and 3, so the ids must stay the same in both
  // places.
  renderer_.AddFont(text_->font, 28, 0);
  renderer_.AddFont(text_->font, 21, 3);
  if (options_->skipUnread) DlgSetChecked(dialog, kSkipUnread);
  if (options_->keepWindowMode) DlgSetChecked(dialog, kKeepWindowMode);
  const int32_t priority = options_->playThreadPriority;
  // Priority 0 checks button 1029 + 2 = 1031. A value outside -2..3 has no button, so the copy is
  // set to 1 at once and agrees with the button shown.
  if (priority >= kLowestPriority && priority <= kHighestPriority) {
    DlgSetChecked(dialog, kFirstPriority + static_cast<uint32_t>(priority - kLowestPriority));
  } else {
    DlgSetChecked(dialog, kShownForOutOfRange);
    options_->playThreadPriority = kPriorityForOutOfRange;
  }
  SetColourTrackbars(dialog, kTextRed, options_->textColour);
  SetColourTrackbars(dialog, kBacklogRed, options_->backlogColour);
}

// Both samples share one renderer, so the colour is set again on every call; otherwise the second
// sample would keep the first one's.
void CSettingsPageBasic2::PaintSample(CDibImage& image, uint32_t colour) {
  image.ClearOpaque(kSampleBackground);
  renderer_.SetGlyphFormat(static_cast<int32_t>(text_->glyphFormat));
  renderer_.SetShadow(text_->dropShadow);
  renderer_.SetCurrentFont(3);
  renderer_.SetFontColor(colour);
  DrawSampleLine(renderer_, 3, 2, image);
  renderer_.SetCurrentFont(0);
  renderer_.SetFontColor(colour);
  DrawSampleLine(renderer_, 0, 20, image);
}

void CSettingsPageBasic2::OnPaint(host::Dialog* dialog) {
  // Both images are needed; if either has no pixels, neither sample is drawn.
  if (!textSample_.HasPixels() || !backlogSample_.HasPixels()) return;
  PaintSample(textSample_, options_->textColour);
  PaintSample(backlogSample_, options_->backlogColour);
  ShowSample(dialog, kTextSample, textSample_);
  ShowSample(dialog, kBacklogSample, backlogSample_);
}

// Reads all six sliders, since the scroll handler does not learn which one moved.
void CSettingsPageBasic2::OnColourChange(host::Dialog* dialog) {
  options_->textColour = ColourOfTrackbars(dialog, kTextRed);
  options_->backlogColour = ColourOfTrackbars(dialog, kBacklogRed);
  dialog->Invalidate();
}

void CSettingsPageBasic2::OnDestroy(host::Dialog* dialog) {
  options_->skipUnread = DlgIsChecked(dialog, kSkipUnread) ? 1 : 0;
  options_->keepWindowMode = DlgIsChecked(dialog, kKeepWindowMode) ? 1 : 0;
  for (int32_t k = 0; k <= kHighestPriority - kLowestPriority; ++k) {
    // The offset k turns back into a priority: k = 3 is button 1032 and gives 1. If no button is
    // checked, the copy keeps its value.
    if (DlgIsChecked(dialog, kFirstPriority + static_cast<uint32_t>(k))) options_->playThreadPriority = kLowestPriority + k;
  }
  options_->textColour = ColourOfTrackbars(dialog, kTextRed);
  options_->backlogColour = ColourOfTrackbars(dialog, kBacklogRed);
  textSample_.Release();
  backlogSample_.Release();
  renderer_.ReleaseFonts();
}
