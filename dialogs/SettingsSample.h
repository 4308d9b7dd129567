#pragma once
// The text samples of the settings pages: the sample text drawn with the game's own text
// renderer into a memory image, shown in a framed control.
#include <cstdint>

#include "graphics/Image.h"
#include "graphics/TextRenderer.h"

namespace host {
class Dialog;
}

constexpr uint32_t kSampleImageSize = 200;
// Opaque olive, as a pixel.
constexpr uint32_t kSampleBackground = 0xFF808000;

// One line of the sample text with the renderer's font `fontId`, in the box (5, y, 200, 20).
void DrawSampleLine(CTextRenderer& renderer, uint32_t fontId, int32_t y, CDibImage& image);
// The image into the sample control (which shows it inset by one pixel).
void ShowSample(host::Dialog* dialog, uint32_t controlId, CDibImage& image);
