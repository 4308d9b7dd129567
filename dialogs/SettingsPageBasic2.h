#pragma once
#include <cstdint>

#include "graphics/Image.h"
#include "graphics/TextRenderer.h"
#include "dialogs/SettingsPage.h"

class CInputState;
struct OptionSettingsRec;
struct TextSettingsRec;

// The page "基本２": skipping unread text, the window mode at the next start, the stored
// play-thread priority, and the colours of the message and backlog text with live
// samples. It edits the dialog's copy of the text and option settings.
class CSettingsPageBasic2 : public CSettingsPage {
 public:
  intptr_t Create(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y, int32_t w,
                  int32_t h, CInputState* input, TextSettingsRec* text, OptionSettingsRec* options);

 private:
  void OnInitDialog(host::Dialog* dialog) override;
  void OnPaint(host::Dialog* dialog) override;
  void OnScroll(host::Dialog* dialog) override { OnColourChange(dialog); }
  void OnDestroy(host::Dialog* dialog) override;
  void OnColourChange(host::Dialog* dialog);
  void PaintSample(CDibImage& image, uint32_t colour);

  TextSettingsRec* text_ = nullptr;
  OptionSettingsRec* options_ = nullptr;
  CDibImage textSample_;
  CDibImage backlogSample_;
  CTextRenderer renderer_;
};

constexpr uint16_t kSettingsPageBasic2Template = 123;

// ColorRef from its red, green and blue bytes, and back.
uint32_t MakeColour(int32_t red, int32_t green, int32_t blue);
int32_t ColourByte(uint32_t colour, int shift);
