#include "tools/demogen/Drawing.h"

#include <fstream>

#include "host/Png.h"
#include "host/ProgramFolder.h"
#include "tools/archives/Manifest.h"
#include "tools/demogen/DrawingArgs.h"

namespace demogen {
namespace {

using archives::LineError;
using archives::ManifestLine;

bool ParseState(const std::string& word, ButtonState& state) {
  if (word == "idle") state = ButtonState::Idle;
  else if (word == "hover") state = ButtonState::Hover;
  else if (word == "pressed") state = ButtonState::Pressed;
  else return false;
  return true;
}

bool ShareGroup(const DrawnPart& a, const DrawnPart& b) {
  for (const std::string& g : a.groups) {
    for (const std::string& h : b.groups) {
      if (g == h) return true;
    }
  }
  return false;
}

std::vector<std::string> SplitGroups(const std::string& word) {
  std::vector<std::string> groups;
  size_t start = 0;
  for (;;) {
    const size_t comma = word.find(',', start);
    groups.push_back(word.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return groups;
    start = comma + 1;
  }
}

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

}  // namespace

bool ReadDrawing(const std::string& path, Drawing& out, std::string* error) {
  std::vector<ManifestLine> lines;
  if (!archives::ReadManifest(path, lines, error)) return false;
  out = Drawing();
  for (const ManifestLine& line : lines) {
    const std::string& kind = line.words[0];
    if (kind == "format") {
      if (line.words.size() != 2) return LineError(line, "format takes one word", error);
      out.format = line.words[1];
      continue;
    }
    if (kind != "part") return LineError(line, "unknown entry '" + kind + "'", error);
    if (line.words.size() < 8) return LineError(line, "part needs groups, item, rectangle and painter", error);
    DrawnPart part;
    part.line = line.number;
    part.groups = SplitGroups(line.words[1]);
    part.item = line.words[2];
    int32_t* corners[] = {&part.rect.left, &part.rect.top, &part.rect.right, &part.rect.bottom};
    for (size_t i = 0; i < 4; ++i) {
      if (!archives::ParseInt(line, 3 + i, *corners[i], error)) return false;
    }
    if (part.rect.Width() <= 0 || part.rect.Height() <= 0 || part.rect.Width() > 4096 || part.rect.Height() > 4096) {
      return LineError(line, "empty or oversized rectangle", error);
    }
    part.painter = line.words[7];
    part.args.assign(line.words.begin() + 8, line.words.end());
    out.parts.push_back(std::move(part));
  }
  return true;
}

bool PaintPart(const Drawing& drawing, const DrawnPart& part, Canvas& out, std::string* error) {
  out = Canvas(part.rect.Width(), part.rect.Height());
  if (part.painter == "window") {
    Colour top, bottom, border;
    if (!NeedArgs(part, 3, error) || !ColourArg(part, 0, top, error) || !ColourArg(part, 1, bottom, error) ||
        !ColourArg(part, 2, border, error)) {
      return false;
    }
    std::vector<ButtonFace> faces;
    for (const DrawnPart& other : drawing.parts) {
      ButtonFace face;
      if (other.painter != "button" || other.args.size() != 3 || other.args[1] != "hover" || !ShareGroup(part, other) ||
          !ColourArg(other, 2, face.face, error)) {
        continue;
      }
      face.rect = other.rect;
      face.glyph = other.args[0];
      faces.push_back(face);
    }
    PaintWindow(out, part.rect, top, bottom, border, faces);
  } else if (part.painter == "plate") {
    Colour fill, border;
    if (!NeedArgs(part, 2, error) || !ColourArg(part, 0, fill, error) || !ColourArg(part, 1, border, error)) return false;
    PaintPlate(out, fill, border);
  } else if (part.painter == "button") {
    ButtonState state;
    Colour face;
    if (!NeedArgs(part, 3, error) || !ColourArg(part, 2, face, error)) return false;
    if (!IsGlyph(part.args[0])) return PartError(part, "unknown glyph '" + part.args[0] + "'", error);
    if (!ParseState(part.args[1], state)) return PartError(part, "a button is idle, hover or pressed", error);
    PaintButton(out, part.args[0], state, face);
  } else if (part.painter == "waiticon") {
    Colour colour;
    const int frame = part.args.empty() ? 0 : std::atoi(part.args[0].c_str());
    if (!NeedArgs(part, 2, error) || !ColourArg(part, 1, colour, error)) return false;
    if (frame < 1 || frame > 9) return PartError(part, "the click-wait frame is 1..9", error);
    PaintWaitIcon(out, frame, colour);
  } else if (part.painter == "character") {
    if (!NeedArgs(part, 3, error)) return false;
    if (!PaintCharacter(out, part.args[0], part.args[1], part.args[2])) {
      return PartError(part, "unknown character, costume or face", error);
    }
  } else if (part.painter == "logo") {
    if (!NeedArgs(part, 1, error)) return false;
    if (!PaintLogo(out, part.args[0])) return PartError(part, "a letter the logo cannot draw", error);
  } else if (part.painter == "scene") {
    if (!NeedArgs(part, 1, error)) return false;
    if (!PaintScene(out, part.args[0])) return PartError(part, "unknown scene '" + part.args[0] + "'", error);
  } else if (part.painter == "webbanner") {
    PaintWebBanner(out);
  } else {
    bool known = false;
    if (PaintScreenPart(part, out, known, error)) return true;
    if (known) return false;
    return PartError(part, "unknown painter '" + part.painter + "'", error);
  }
  return true;
}

bool WritePictures(const Drawing& drawing, const std::string& folder, std::string* error) {
  for (const DrawnPart& part : drawing.parts) {
    Canvas canvas(0, 0);
    if (!PaintPart(drawing, part, canvas, error)) return false;
    const std::string path = folder + "/" + part.item + ".png";
    if (!host::WritePng(path, canvas.Pixels().data(), uint32_t(canvas.Width()), uint32_t(canvas.Height()))) {
      if (error) *error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

bool WriteArchiveSources(const Drawing& drawing, const std::string& outManifest, std::string* error) {
  const std::string folder = host::FolderOf(outManifest);
  std::string stem = outManifest.substr(folder.empty() ? 0 : folder.size() + 1);
  stem = stem.substr(0, stem.find('.'));
  std::string text = "# Written by corvanel-demogen from the drawing manifest; edit that instead.\n";
  text += "format " + drawing.format + "\n";
  for (size_t i = 0; i < drawing.parts.size(); ++i) {
    const DrawnPart& part = drawing.parts[i];
    Canvas canvas(0, 0);
    if (!PaintPart(drawing, part, canvas, error)) return false;
    const std::string file = stem + "-" + std::to_string(i) + ".png";
    const std::string path = folder.empty() ? file : folder + "/" + file;
    if (!host::WritePng(path, canvas.Pixels().data(), uint32_t(canvas.Width()), uint32_t(canvas.Height()))) {
      if (error) *error = "cannot write " + path;
      return false;
    }
    for (const std::string& group : part.groups) {
      text += "picture " + Quoted(group) + " " + Quoted(part.item) + " " + file + " " + std::to_string(part.rect.left) +
              " " + std::to_string(part.rect.top) + "\n";
    }
  }
  std::ofstream out(outManifest, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    if (error) *error = "cannot write " + outManifest;
    return false;
  }
  return true;
}

}  // namespace demogen
