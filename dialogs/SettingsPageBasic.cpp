/*
 * Moves the text settings between the dialog's copy and the controls, and draws three sample lines
 * in the chosen font. Font, glyph format and shadow changes go into the copy at once, because
 * OnPaint draws from the copy and not from the controls; each such change ends in Invalidate,
 * which brings the repaint. The speeds and confirmations have no effect on the sample and are read
 * back only in OnDestroy. Create must set the record pointer before the window exists, since
 * OnInitDialog fills the controls from it.
 */
#include "dialogs/SettingsPageBasic.h"

#include <cstring>

#include "dialogs/SettingsSample.h"
#include "host/Backend.h"
#include "host/Text.h"
#include "platform/DialogControls.h"
#include "records/SettingsRecords.h"

namespace {
constexpr uint32_t kMessageSpeed = 1017;
constexpr uint32_t kEffectSpeed = 1018;
constexpr uint32_t kAntiAliasing = 1019;
constexpr uint32_t kFaceList = 1012;
constexpr uint32_t kChooseFont = 1011;
constexpr uint32_t kSample = 1013;
constexpr uint32_t kDropShadow = 1014;
constexpr uint32_t kConfirmClose = 1015;
constexpr uint32_t kConfirmStartOver = 1016;

// The three sample fonts: id and height, drawn in the order given at the rows given.
struct SampleFont {
  uint32_t id;
  int32_t height;
  int32_t y;
};
constexpr SampleFont kSampleFonts[] = {{4, 17, 2}, {3, 21, 20}, {0, 28, 40}};

// The size the font chooser offers, the only one.
constexpr int32_t kChooserPoints = 10;

}  // namespace

// Position 3 and anything outside 0..3 give format 6.
int32_t GlyphFormatOfPosition(int32_t position) {
  switch (position) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 5;
    default: return 6;
  }
}

// A format other than 1, 4 or 5 is shown at position 3, so closing the page stores it as 6: a
// stored 2 comes back as 6.
int32_t PositionOfGlyphFormat(uint32_t format) {
  switch (format) {
    case 1: return 0;
    case 4: return 1;
    case 5: return 2;
    default: return 3;
  }
}

// Adding 36, half of 72, rounds to the nearest pixel: 10 points give (960 + 36) / 72 = 13,
// returned as -13. In a Windows font record a negative height means the character height, not the
// cell height.
int32_t FontHeightOfPoints(int32_t points) { return -((points * 96 + 36) / 72); }

intptr_t CSettingsPageBasic::Create(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y,
                                    int32_t w, int32_t h, CInputState* input, TextSettingsRec* text) {
  text_ = text;
  return CreatePage(parent, templateId, x, y, w, h, input);
}

void CSettingsPageBasic::OnCommand(host::Dialog* dialog, uint32_t id, uint32_t) {
  if (id == kDropShadow) OnGlyphOptionChange(dialog);
  else if (id == kFaceList) OnFaceSelected(dialog);
  else if (id == kChooseFont) OnChooseFont(dialog);
}

void CSettingsPageBasic::AddSampleFonts() {
  // The same three ids are added again after each change of face, so the old fonts go first.
  renderer_.ReleaseFonts();
  for (const SampleFont& f : kSampleFonts) renderer_.AddFont(text_->font, f.height, f.id);
}

void CSettingsPageBasic::OnInitDialog(host::Dialog* dialog) {
  DlgSetTrackbar(dialog, kMessageSpeed, 0, 9, text_->messageSpeed);
  DlgSetTrackbar(dialog, kEffectSpeed, 0, 9, text_->effectSpeed);
  DlgSetTrackbar(dialog, kAntiAliasing, 0, 3, PositionOfGlyphFormat(text_->glyphFormat));
  if (text_->dropShadow) DlgSetChecked(dialog, kDropShadow);
  if (text_->confirmClose) DlgSetChecked(dialog, kConfirmClose);
  if (text_->confirmStartOver) DlgSetChecked(dialog, kConfirmStartOver);
  sample_.Create(nullptr, kSampleImageSize, kSampleImageSize);
  AddSampleFonts();
  const std::string stored = host::FieldText(text_->faceName);
  faces_ = {SJ("ＭＳ ゴシック"), SJ("ＭＳ 明朝")};
  bool listed = false;
  // A listed face counts as a match when it begins with the stored name. An empty stored name
  // therefore matches the first face, and no blank entry is added.
  for (const std::string& face : faces_) listed = listed || face.compare(0, stored.size(), stored) == 0;
  if (!listed) faces_.push_back(stored);
  for (const std::string& face : faces_) DlgComboInsert(dialog, kFaceList, face, -1);
  DlgComboSelectString(dialog, kFaceList, stored);
}

void CSettingsPageBasic::OnPaint(host::Dialog* dialog) {
  // Without pixels there is nothing to draw into, and the sample is left out.
  if (!sample_.HasPixels()) return;
  sample_.ClearOpaque(kSampleBackground);
  for (const SampleFont& f : kSampleFonts) {
    renderer_.SetGlyphFormat(static_cast<int32_t>(text_->glyphFormat));
    renderer_.SetShadow(text_->dropShadow);
    DrawSampleLine(renderer_, f.id, f.y, sample_);
  }
  ShowSample(dialog, kSample, sample_);
}

// Also runs for the two speed sliders, because OnScroll is not told which slider moved; it reads
// just the two options that the sample shows.
void CSettingsPageBasic::OnGlyphOptionChange(host::Dialog* dialog) {
  text_->glyphFormat = static_cast<uint32_t>(GlyphFormatOfPosition(dialog->GetPosition(kAntiAliasing)));
  text_->dropShadow = DlgIsChecked(dialog, kDropShadow) ? 1 : 0;
  dialog->Invalidate();
}

void CSettingsPageBasic::OnFaceSelected(host::Dialog* dialog) {
  if (DlgComboGetSel(dialog, kFaceList) == host::CB_ERR) return;
  std::string face;
  dialog->GetItemText(kFaceList, face);
  host::SetFieldText(text_->faceName, face);
  // The name is read back from the field, so the font record is built from exactly what was
  // stored. Height 0 does not matter to the sample: AddSampleFonts passes its own height for each
  // line.
  MakeLogFont(&text_->font, 0, host::FieldText(text_->faceName).c_str(), 400);
  AddSampleFonts();
  dialog->Invalidate();
}

void CSettingsPageBasic::OnChooseFont(host::Dialog* dialog) {
  if (DlgComboGetSel(dialog, kFaceList) != host::CB_ERR) {
    host::FontChoice choice;
    dialog->GetItemText(kFaceList, choice.faceSjis);
    choice.points = kChooserPoints;
    choice.weight = 400;
    // Cancelling the chooser leaves the copy, the list and the fonts as they were.
    if (host::GetBackend().ChooseFont(dialog, choice)) {
      host::SetFieldText(text_->faceName, choice.faceSjis);
      const std::string face = host::FieldText(text_->faceName);
      MakeLogFont(&text_->font, FontHeightOfPoints(choice.points), face.c_str(), choice.weight);
      faces_.push_back(face);
      // The insertion returns the index of the new entry, which is then selected so that the list
      // shows the face just stored.
      DlgComboSetSel(dialog, kFaceList, static_cast<int32_t>(DlgComboInsert(dialog, kFaceList, face, -1)));
      AddSampleFonts();
    }
  }
  dialog->Invalidate();
}

// Reads every control while the window still exists, then frees the sample, fonts and face list.
// The page object outlives its window, and OnInitDialog builds them again at the next opening.
void CSettingsPageBasic::OnDestroy(host::Dialog* dialog) {
  text_->messageSpeed = static_cast<uint8_t>(dialog->GetPosition(kMessageSpeed));
  text_->effectSpeed = static_cast<uint8_t>(dialog->GetPosition(kEffectSpeed));
  text_->glyphFormat = static_cast<uint32_t>(GlyphFormatOfPosition(dialog->GetPosition(kAntiAliasing)));
  text_->dropShadow = DlgIsChecked(dialog, kDropShadow) ? 1 : 0;
  text_->confirmClose = DlgIsChecked(dialog, kConfirmClose) ? 1 : 0;
  text_->confirmStartOver = DlgIsChecked(dialog, kConfirmStartOver) ? 1 : 0;
  sample_.Release();
  renderer_.ReleaseFonts();
  faces_.clear();
}
