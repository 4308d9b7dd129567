#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A picture in the engine's pixel format: 0xAARRGGBB per pixel, rows top-down, no gaps.
struct PngPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Reads any PNG (grey, palette, RGB, with or without alpha) as 32-bit pixels; false with a
// reason in *error when the file is missing or not a PNG.
bool ReadPng(const std::string& path, PngPicture& out, std::string* error = nullptr);
// The same for a PNG held in memory.
bool ReadPngData(std::string_view data, PngPicture& out, std::string* error = nullptr);
// Writes 32-bit pixels as an RGBA PNG (keepAlpha false writes RGB, alpha dropped).
bool WritePng(const std::string& path, const uint32_t* pixels, uint32_t width, uint32_t height,
              bool keepAlpha = true);

}  // namespace host
