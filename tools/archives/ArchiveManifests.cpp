/*
 * Turns a text manifest into a packed archive of pictures, animations or masks. PackArchive picks
 * a reader by kind; the reader separates the format lines, turns the remaining lines into records
 * in file order, and a builder makes the archive's bytes from them. Order matters inside a
 * manifest, because lines such as size, steps, cel and at add to the newest record and so must
 * follow the one they belong to. A failure returns false with a message, to which PackArchive adds
 * the manifest's path, and the output is written only when reading and building have both
 * succeeded.
 */
#include "tools/archives/ArchiveManifests.h"

#include <cmath>

#include "host/Files.h"
#include "host/Png.h"
#include "host/ProgramFolder.h"
#include "host/Text.h"
#include "tools/archives/Manifest.h"

namespace archives {
namespace {

// File names count from the manifest's folder, not from the working directory: a.png in a manifest
// in folder art becomes art/a.png. A name starting with a slash is kept as it is.
std::string Beside(const std::string& manifest, const std::string& file) {
  if (!file.empty() && file[0] == '/') return file;
  const std::string folder = host::FolderOf(manifest);
  return folder.empty() ? file : folder + "/" + file;
}

bool ReadFormat(const ManifestLine& line, container::Format& format, std::string* error) {
  // The word count is tested first, so words[1] is read only when it exists.
  if (line.words.size() != 2 || !container::ParseFormat(line.words[1], format)) {
    return LineError(line, "format must be stored, zlib or bzip2", error);
  }
  return true;
}

// The manifest's entry lines; its "format" lines (zlib when there is none) go to format.
bool ReadEntryLines(const std::string& path, std::vector<ManifestLine>& entries, container::Format& format,
                    std::string* error) {
  std::vector<ManifestLine> lines;
  if (!ReadManifest(path, lines, error)) return false;
  // The default is set before the loop, so a format line may stand anywhere in the manifest; with
  // several, the last one counts.
  format = container::Format::Zlib;
  for (ManifestLine& line : lines) {
    // Relies on ReadManifest handing over only lines with at least one word.
    if (line.words[0] != "format") {
      entries.push_back(std::move(line));
    } else if (!ReadFormat(line, format, error)) {
      return false;
    }
  }
  return true;
}

bool LoadPng(const ManifestLine& line, const std::string& manifest, const std::string& file, host::PngPicture& out,
             std::string* error) {
  std::string why;
  // The PNG reader's own reason becomes the message for this line.
  if (!host::ReadPng(Beside(manifest, file), out, &why)) return LineError(line, why, error);
  return true;
}

// The count includes the keyword, so Need(line, 5) asks for 4 values and says so. It has to match
// exactly: extra words are refused as well. Callers run it before they read words by index.
bool Need(const ManifestLine& line, size_t words, std::string* error) {
  if (line.words.size() != words) return LineError(line, line.words[0] + " needs " + std::to_string(words - 1) + " values", error);
  return true;
}

// A w x h block of one colour.
bool Filled(const ManifestLine& line, size_t at, int32_t& w, int32_t& h, std::vector<uint32_t>& pixels,
            std::string* error) {
  uint32_t colour = 0;
  if (!ParseInt(line, at, w, error) || !ParseInt(line, at + 1, h, error) || !ParseColour(line, at + 2, colour, error)) {
    return false;
  }
  // The product is taken in 64 bits, since 70000 x 70000 would overflow 32. The limit is on the
  // area, 16777216 pixels, not on either side. Negative sizes are refused before the casts to
  // size_t below; a size of 0 passes and gives no pixels.
  if (w < 0 || h < 0 || int64_t{w} * h > 4096 * 4096) return LineError(line, "bad size", error);
  pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  return true;
}

// Pixels from a PNG ("<file> <left> <top>") or one colour ("<w> <h> <AARRGGBB> <left> <top>"),
// starting at word `at`, and the rectangle they fill.
bool ReadPlacedPixels(const ManifestLine& line, const std::string& manifest, bool fromPng, size_t at, RECT& rect,
                      std::vector<uint32_t>& pixels, std::string* error) {
  int32_t left = 0, top = 0, w = 0, h = 0;
  if (fromPng) {
    host::PngPicture png;
    // Need comes first, so that words[at] exists when the file is loaded. A picture line has its
    // file at word 3 and takes 6 words; a cel line has it at word 1 and takes 4.
    if (!Need(line, at + 3, error) || !LoadPng(line, manifest, line.words[at], png, error) ||
        !ParseInt(line, at + 1, left, error) || !ParseInt(line, at + 2, top, error)) {
      return false;
    }
    w = static_cast<int32_t>(png.width);
    h = static_cast<int32_t>(png.height);
    pixels = std::move(png.pixels);
  } else if (!Need(line, at + 5, error) || !Filled(line, at, w, h, pixels, error) ||
             !ParseInt(line, at + 3, left, error) || !ParseInt(line, at + 4, top, error)) {
    return false;
  }
  // Right and bottom are exclusive: a block 100 wide placed at left 10 ends at 110.
  rect = RECT{left, top, left + w, top + h};
  return true;
}

}  // namespace

// After a failure the pictures read so far stay in the vector, so its content counts only when the
// result is true.
bool ReadPictureManifest(const std::string& path, std::vector<Picture>& pictures, container::Format& format,
                         std::string* error) {
  std::vector<ManifestLine> lines;
  if (!ReadEntryLines(path, lines, format, error)) return false;
  for (const ManifestLine& line : lines) {
    const std::string& kind = line.words[0];
    if (kind == "picture" || kind == "fill") {
      Picture p;
      if (!ReadPlacedPixels(line, path, kind == "picture", 3, p.rect, p.pixels, error)) return false;
      // Words 1 and 2 are read only now, after ReadPlacedPixels has checked the number of words.
      p.group = host::Utf8ToSjis(line.words[1]);
      p.item = host::Utf8ToSjis(line.words[2]);
      // Until a size line says otherwise, the picture is as large as its pixels, wherever they are
      // placed.
      p.width = static_cast<uint32_t>(RectWidth(p.rect));
      p.height = static_cast<uint32_t>(RectHeight(p.rect));
      pictures.push_back(std::move(p));
    } else if (kind == "size") {
      int32_t w = 0, h = 0;
      // Keeps back() from being called on an empty vector. A size line changes the newest picture
      // only, and a second one replaces the first.
      if (pictures.empty()) return LineError(line, "size before any picture", error);
      if (!Need(line, 3, error) || !ParseInt(line, 1, w, error) || !ParseInt(line, 2, h, error)) return false;
      pictures.back().width = static_cast<uint32_t>(w);
      pictures.back().height = static_cast<uint32_t>(h);
    } else {
      return LineError(line, "unknown entry '" + kind + "'", error);
    }
  }
  return true;
}

bool ReadAnimationManifest(const std::string& path, std::vector<Animation>& animations, container::Format& format,
                           std::string* error) {
  std::vector<ManifestLine> lines;
  if (!ReadEntryLines(path, lines, format, error)) return false;
  for (const ManifestLine& line : lines) {
    const std::string& kind = line.words[0];
    if (kind == "animation") {
      Animation a;
      int32_t w = 0, h = 0, mark = 0;
      if (!Need(line, 5, error) || !ParseInt(line, 2, w, error) || !ParseInt(line, 3, h, error) ||
          !ParseInt(line, 4, mark, error)) {
        return false;
      }
      a.name = host::Utf8ToSjis(line.words[1]);
      a.width = static_cast<uint32_t>(w);
      a.height = static_cast<uint32_t>(h);
      a.markStep = static_cast<uint32_t>(mark);
      animations.push_back(std::move(a));
      // An animation line is finished here; the kinds below all need an animation that already
      // exists.
      continue;
    }
    // Comes before the kind is looked at, so an unknown word at the top of the manifest gets this
    // message too.
    if (animations.empty()) return LineError(line, kind + " before any animation", error);
    // Taken anew for each line, because adding an animation can move the vector's elements and
    // leave an older reference dangling.
    Animation& a = animations.back();
    if (kind == "steps") {
      // Takes any number of times, and several steps lines add up to one list.
      for (size_t i = 1; i < line.words.size(); ++i) {
        int32_t t = 0;
        if (!ParseInt(line, i, t, error)) return false;
        a.stepTimes.push_back(static_cast<uint32_t>(t));
      }
    } else if (kind == "cel" || kind == "cel-fill") {
      Cel c;
      if (!ReadPlacedPixels(line, path, kind == "cel", 1, c.rect, c.pixels, error)) return false;
      a.cels.push_back(std::move(c));
    } else if (kind == "at") {
      // A track record belongs to the newest cel, so one must exist before back() is called on the
      // cels.
      if (a.cels.empty()) return LineError(line, "at before any cel", error);
      int32_t visible = 0, x = 0, y = 0, opacity = 0;
      if (!Need(line, 5, error) || !ParseInt(line, 1, visible, error) || !ParseInt(line, 2, x, error) ||
          !ParseInt(line, 3, y, error) || !ParseInt(line, 4, opacity, error)) {
        return false;
      }
      PartRec p;
      p.visible = static_cast<uint32_t>(visible);
      p.x = x;
      p.y = y;
      p.opacity = static_cast<uint32_t>(opacity);
      a.cels.back().track.push_back(p);
    } else {
      return LineError(line, "unknown entry '" + kind + "'", error);
    }
  }
  return true;
}

bool ReadMaskManifest(const std::string& path, std::vector<Mask>& masks, container::Format& format,
                      std::string* error) {
  std::vector<ManifestLine> lines;
  if (!ReadEntryLines(path, lines, format, error)) return false;
  for (const ManifestLine& line : lines) {
    const std::string& kind = line.words[0];
    if (kind == "mask") {
      host::PngPicture png;
      if (!Need(line, 3, error) || !LoadPng(line, path, line.words[2], png, error)) return false;
      Mask m;
      m.name = host::Utf8ToSjis(line.words[1]);
      m.levels.reserve(png.pixels.size());
      for (uint32_t p : png.pixels) m.levels.push_back(static_cast<uint8_t>(p));  // a grey picture's blue level
      masks.push_back(std::move(m));
    } else if (kind == "blinds") {
      // Strips of the given width, each a ramp from 0 at its left edge.
      int32_t w = 0, h = 0, strip = 0;
      if (!Need(line, 5, error) || !ParseInt(line, 2, w, error) || !ParseInt(line, 3, h, error) ||
          !ParseInt(line, 4, strip, error)) {
        return false;
      }
      // Zero is refused here, unlike in Filled: a mask needs at least one pixel in each direction.
      if (w <= 0 || h <= 0 || int64_t{w} * h > 4096 * 4096) return LineError(line, "bad size", error);
      // A strip of at least 1 keeps the remainder and the division below from dividing by zero.
      if (strip <= 0 || strip > w) return LineError(line, "strip width is 1 to the width", error);
      Mask m;
      m.name = host::Utf8ToSjis(line.words[1]);
      for (int32_t y = 0; y < h; ++y) {
        // Evaluated from left to right: with strips of 32, x = 40 is 8 into its strip and gives 8
        // * 256 / 32 = 64. The last column of a strip gives 31 * 256 / 32 = 248, so the ramp stays
        // below 256 and starts again at 0.
        for (int32_t x = 0; x < w; ++x) m.levels.push_back(static_cast<uint8_t>(x % strip * 256 / strip));
      }
      masks.push_back(std::move(m));
    } else if (kind == "gradient") {
      int32_t w = 0, h = 0;
      if (!Need(line, 5, error) || !ParseInt(line, 2, w, error) || !ParseInt(line, 3, h, error)) return false;
      if (w <= 0 || h <= 0 || int64_t{w} * h > 4096 * 4096) return LineError(line, "bad size", error);
      const std::string& shape = line.words[4];
      // Checked before the loops, so the last branch of the choice below can only mean radial.
      if (shape != "horizontal" && shape != "vertical" && shape != "radial") {
        return LineError(line, "gradient is horizontal, vertical or radial", error);
      }
      Mask m;
      m.name = host::Utf8ToSjis(line.words[1]);
      // Half the diagonal, the distance from the centre to a corner. For 800 x 600 it is 500, so
      // the pixel at (400, 0) has t = 300 / 500 = 0.6 and level 153.
      const double maxRadius = std::sqrt(double(w) * w + double(h) * h) / 2;
      for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
          double t = shape == "horizontal" ? double(x) / w : shape == "vertical" ? double(y) / h
                     : std::sqrt((x - w / 2.0) * (x - w / 2.0) + (y - h / 2.0) * (y - h / 2.0)) / maxRadius;
          // The cap is needed where t reaches 1, as in the top left corner of a radial mask: 256
          // does not fit a byte.
          m.levels.push_back(static_cast<uint8_t>(std::min(255.0, t * 256.0)));
        }
      }
      masks.push_back(std::move(m));
    } else {
      return LineError(line, "unknown entry '" + kind + "'", error);
    }
  }
  return true;
}

bool PackArchive(const std::string& kind, const std::string& manifest, const std::string& output,
                 std::string* error) {
  container::Format format = container::Format::Zlib;
  std::vector<uint8_t> bytes;
  bool ok = false;
  std::string why;
  if (kind == "images") {
    std::vector<Picture> pictures;
    // The && keeps the builder from running on a failed read, and makes sure that the reader has
    // set format before the builder uses it.
    ok = ReadPictureManifest(manifest, pictures, format, &why) && BuildImageArchive(pictures, format, bytes, &why);
  } else if (kind == "anime") {
    std::vector<Animation> animations;
    ok = ReadAnimationManifest(manifest, animations, format, &why) &&
         BuildAnimeArchive(animations, format, bytes, &why);
  } else if (kind == "masks") {
    std::vector<Mask> masks;
    ok = ReadMaskManifest(manifest, masks, format, &why) && BuildMaskArchive(masks, format, bytes, &why);
  } else {
    // ok stays false for an unknown kind, so nothing is written.
    why = "the kind is images, anime or masks";
  }
  // Reached with ok only after a complete build, so a bad manifest leaves an existing output file
  // untouched.
  if (ok && !host::WriteFileAtomically(output, bytes.data(), bytes.size())) {
    ok = false;
    why = "cannot write " + output;
  }
  // The caller may pass no error string; the steps above write to the local one, so only this line
  // has to test for null.
  if (!ok && error) *error = manifest + ": " + why;
  return ok;
}

}  // namespace archives
