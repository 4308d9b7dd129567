/*
 * Draws one line of mixed Latin and Japanese sample text into a memory image and copies that
 * image's pixels to a dialog control. Drawing alone does not update the control, so ShowSample
 * must follow DrawSampleLine.
 */
#include "dialogs/SettingsSample.h"

#include "host/Dialog.h"
#include "host/Text.h"

namespace {
constexpr int32_t kSampleX = 5;
constexpr int32_t kSampleLineWidth = 200;
constexpr int32_t kSampleLineHeight = 20;
}  // namespace

void DrawSampleLine(CTextRenderer& renderer, uint32_t fontId, int32_t y, CDibImage& image) {
  renderer.SetCurrentFont(fontId);
  const std::string& text = SJ("Aaあぁアァ亜以宇江尾");
  renderer.DrawTextWrapped(kSampleX, y, kSampleLineWidth, kSampleLineHeight,
                           reinterpret_cast<const uint8_t*>(text.c_str()), &image);
}

void ShowSample(host::Dialog* dialog, uint32_t controlId, CDibImage& image) {
  const uint32_t* bits = image.GetBits();
  // An image without pixels leaves the control untouched.
  if (!bits) return;
  dialog->SetItemPixels(controlId, bits, image.GetRectWidth(), image.GetRectHeight());
}
