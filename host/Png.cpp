/*
 * Reads PNG pictures from disk or memory into 32-bit pixels, alpha in the top byte, and writes
 * such pixels back. Both readers open a FILE and share one decoder. libpng reports errors by
 * jumping back to a setjmp point, where its structures are freed and the call returns false; the
 * decoder fills the picture only after everything has been read.
 */
#include "host/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace host {
namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Reads the PNG that file holds; path names it in the errors.
bool ReadPngFile(FILE* file, const std::string& path, PngPicture& out, std::string* error) {
  png_byte signature[8];
  if (fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    SetError(error, path + " is not a PNG file");
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, "out of memory");
    return false;
  }
  // Declared ahead of setjmp, so a jump back from libpng does not leap over their construction.
  std::vector<png_bytep> rows;
  std::vector<uint8_t> rgba;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, path + " is damaged");
    return false;
  }
  png_init_io(png, file);
  // The signature check has already consumed these eight bytes, so libpng must not look for them
  // again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // Everything becomes 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Applies only to pictures that still have no alpha after the expansion; they become fully
  // opaque.
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // The transformations take effect in the row layout here, which gives the four bytes per pixel
  // the buffer below counts on.
  png_read_update_info(png, info);
  rgba.resize(static_cast<size_t>(width) * height * 4);
  rows.resize(height);
  // Taken after the resize, which may move the buffer. libpng needs all rows at once because an
  // interlaced picture is filled in several passes.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    // Bytes 11 22 33 FF in file order become 0xFF112233.
    out.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                    static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  return true;
}

}  // namespace

bool ReadPng(const std::string& path, PngPicture& out, std::string* error) {
  File file(fopen(path.c_str(), "rb"));
  if (!file) {
    SetError(error, "cannot open " + path);
    return false;
  }
  return ReadPngFile(file.get(), path, out, error);
}

bool ReadPngData(std::string_view data, PngPicture& out, std::string* error) {
  // fmemopen takes a non-const pointer, but the "rb" mode only reads. Empty data skips the call
  // and is reported as an error.
  File file(data.empty() ? nullptr : fmemopen(const_cast<char*>(data.data()), data.size(), "rb"));
  if (!file) {
    SetError(error, "no picture data");
    return false;
  }
  return ReadPngFile(file.get(), "the picture", out, error);
}

// Without keepAlpha the top byte is dropped and not blended: 0x80112233 is stored as 11 22 33.
bool WritePng(const std::string& path, const uint32_t* pixels, uint32_t width, uint32_t height, bool keepAlpha) {
  File file(fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const int channels = keepAlpha ? 4 : 3;
  std::vector<uint8_t> row(static_cast<size_t>(width) * channels);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, keepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t* src = pixels + static_cast<size_t>(y) * width;
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* d = &row[static_cast<size_t>(x) * channels];
      d[0] = static_cast<uint8_t>(src[x] >> 16);
      d[1] = static_cast<uint8_t>(src[x] >> 8);
      d[2] = static_cast<uint8_t>(src[x]);
      if (keepAlpha) d[3] = static_cast<uint8_t>(src[x] >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a full disk can show up here. release() keeps
  // the deleter from closing the file a second time.
  return fclose(file.release()) == 0;
}

}  // namespace host
