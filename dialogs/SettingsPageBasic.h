#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/TextRenderer.h"
#include "dialogs/SettingsPage.h"

class CInputState;
struct TextSettingsRec;

// The page "基本": message and effect speeds, the message font (a face list and the
// system's font chooser) with a live sample, anti-aliasing, the drop shadow and the two
// confirmations. It edits the dialog's copy of the text settings.
class CSettingsPageBasic : public CSettingsPage {
 public:
  intptr_t Create(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y, int32_t w,
                  int32_t h, CInputState* input, TextSettingsRec* text);

 private:
  void OnInitDialog(host::Dialog* dialog) override;
  void OnPaint(host::Dialog* dialog) override;
  void OnScroll(host::Dialog* dialog) override { OnGlyphOptionChange(dialog); }
  void OnCommand(host::Dialog* dialog, uint32_t id, uint32_t code) override;
  void OnDestroy(host::Dialog* dialog) override;
  void OnGlyphOptionChange(host::Dialog* dialog);
  void OnFaceSelected(host::Dialog* dialog);
  void OnChooseFont(host::Dialog* dialog);
  void AddSampleFonts();

  TextSettingsRec* text_ = nullptr;
  CDibImage sample_;
  CTextRenderer renderer_;
  std::vector<std::string> faces_;  // Shift-JIS
};

constexpr uint16_t kSettingsPageBasicTemplate = 120;

// The anti-aliasing slider's positions 0..3 and the glyph formats 1, 4, 5, 6.
int32_t GlyphFormatOfPosition(int32_t position);
int32_t PositionOfGlyphFormat(uint32_t format);
// A font record's height for a size in points on the game's 96-dot-per-inch screen.
int32_t FontHeightOfPoints(int32_t points);
