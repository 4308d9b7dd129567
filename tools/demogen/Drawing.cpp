/*
 * Reads a drawing manifest into a Drawing and paints its parts. Lines such as draw, cel and track
 * attach to the last part, animation or cel read, so their order in the manifest matters.
 * PaintPart makes a canvas of the part's size, picks a painter by name and calls itself for the
 * draw entries of a compose part; names outside its own chain are offered to the screen, place,
 * simulation and config painters in turn. Some painters also look up other parts of the same
 * groups, so the whole manifest has to be read before painting starts.
 */
#include "tools/demogen/Drawing.h"

#include "host/Png.h"
#include "host/ProgramFolder.h"
#include "tools/archives/Manifest.h"
#include "tools/demogen/ConfigPainters.h"
#include "tools/demogen/DrawingArgs.h"
#include "tools/demogen/PlacePainters.h"
#include "tools/demogen/SimPainters.h"

namespace demogen {
namespace {

using archives::LineError;
using archives::ManifestLine;

// An unknown word leaves state unset, so the caller must test the result before using it.
bool ParseState(const std::string& word, ButtonState& state) {
  if (word == "idle") state = ButtonState::Idle;
  else if (word == "hover") state = ButtonState::Hover;
  else if (word == "pressed") state = ButtonState::Pressed;
  else return false;
  return true;
}

// One common name is enough: groups "a,b" and "b,c" share b. A part without groups shares with
// nothing, itself included.
bool ShareGroup(const DrawnPart& a, const DrawnPart& b) {
  for (const std::string& g : a.groups) {
    for (const std::string& h : b.groups) {
      if (g == h) return true;
    }
  }
  return false;
}

// Empty pieces are kept, so "a,,b" gives "a", "" and "b", and a word without a comma gives one
// group. The result therefore has at least one entry.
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

// Just the size is limited, to 1..4096 each way. The position is free, so corners may be negative,
// as for a drawing that starts left of its part.
bool ReadRect(const ManifestLine& line, size_t at, PartRect& rect, std::string* error) {
  int32_t* corners[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
  for (size_t i = 0; i < 4; ++i) {
    if (!archives::ParseInt(line, at + i, *corners[i], error)) return false;
  }
  if (rect.Width() <= 0 || rect.Height() <= 0 || rect.Width() > 4096 || rect.Height() > 4096) {
    return LineError(line, "empty or oversized rectangle", error);
  }
  return true;
}

// "<left> <top> <right> <bottom> <painter> <arguments...>" from word `at`.
bool ReadPainted(const ManifestLine& line, size_t at, DrawnPart& part, std::string* error) {
  // Four corners and the painter make the five words; arguments may be absent, and each painter
  // checks its own count later. For a draw line `at` is 1, so six words are the least.
  if (line.words.size() < at + 5) return LineError(line, "a rectangle and a painter are needed", error);
  part.line = line.number;
  if (!ReadRect(line, at, part.rect, error)) return false;
  part.painter = line.words[at + 4];
  part.args.assign(line.words.begin() + static_cast<long>(at) + 5, line.words.end());
  return true;
}

// "cel <width> <height> <painter> <arguments...>".
bool ReadCel(const ManifestLine& line, DrawnPart& picture, std::string* error) {
  int32_t w = 0, h = 0;
  if (line.words.size() < 4 || !archives::ParseInt(line, 1, w, error) || !archives::ParseInt(line, 2, h, error)) {
    return LineError(line, "cel takes a size and a painter", error);
  }
  picture.line = line.number;
  // The rectangle starts at the origin so that PaintPart can treat a cel like any part. Where the
  // cel stands on the screen comes from its tracks.
  picture.rect = PartRect{0, 0, w, h};
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return LineError(line, "empty or oversized cel", error);
  picture.painter = line.words[3];
  picture.args.assign(line.words.begin() + 4, line.words.end());
  return true;
}

// Step times: plain numbers, or "<count>x<time>" for a run of equal steps.
bool ReadStepTimes(const ManifestLine& line, std::vector<int>& times, std::string* error) {
  for (size_t i = 1; i < line.words.size(); ++i) {
    const std::string& w = line.words[i];
    const size_t x = w.find('x');
    // "3x10" adds the time 10 three times, while a plain "25" adds 25 once. A count that is not a
    // number becomes 0 and is refused below.
    const int count = x == std::string::npos ? 1 : std::atoi(w.substr(0, x).c_str());
    const int time = std::atoi(x == std::string::npos ? w.c_str() : w.substr(x + 1).c_str());
    if (count < 1 || count > 1000 || time < 0) return LineError(line, "bad step time '" + w + "'", error);
    // Times are appended, so several steps lines under one anime add up to one list.
    times.insert(times.end(), static_cast<size_t>(count), time);
  }
  return true;
}

// Counts include the word "track" itself: 6 words for a cel that stands still, 9 for one that
// moves or fades. Both step numbers belong to the track, so first may equal last.
bool ReadTrack(const ManifestLine& line, CelTrack& t, std::string* error) {
  const size_t n = line.words.size();
  if (n != 6 && n != 9) return LineError(line, "track takes two steps and one or two positions", error);
  int32_t v[8] = {};
  for (size_t i = 1; i < n; ++i) {
    if (!archives::ParseInt(line, i, v[i - 1], error)) return false;
  }
  t.first = v[0], t.last = v[1], t.x0 = v[2], t.y0 = v[3], t.opacity0 = v[4];
  // The short form copies the first values to the end: "track 0 5 10 20 255" holds the cel at (10,
  // 20) with opacity 255 through steps 0 to 5.
  t.x1 = n == 9 ? v[5] : v[2], t.y1 = n == 9 ? v[6] : v[3], t.opacity1 = n == 9 ? v[7] : v[4];
  if (t.first < 0 || t.last < t.first) return LineError(line, "the track's steps run backwards", error);
  return true;
}

// The places of the parts of the same groups whose item is prefix + "01".."10", relative
// to the part's own rectangle.
std::vector<PartRect> RowPlaces(const Drawing& drawing, const DrawnPart& part, const std::string& prefix) {
  // Places come in number order, whatever the order in the manifest. The first matching part wins
  // for each number, and a number without a match adds nothing, so an index in the result need not
  // be the item's number.
  std::vector<PartRect> places;
  for (int i = 1; i <= 10; ++i) {
    const std::string item = prefix + (i < 10 ? "0" : "") + std::to_string(i);
    for (const DrawnPart& other : drawing.parts) {
      if (other.item != item || !ShareGroup(part, other)) continue;
      const PartRect& r = other.rect;
      // With the part at (100, 50), a row at 120 80 220 110 becomes 20 30 120 60.
      places.push_back({r.left - part.rect.left, r.top - part.rect.top, r.right - part.rect.left, r.bottom - part.rect.top});
      break;
    }
  }
  return places;
}

// Reached from PaintPart for five painter names. The last branch takes whatever the others did
// not, which is "newmark", so a new name added to that list needs a branch of its own here.
bool PaintSaveScreenPart(const Drawing& drawing, const DrawnPart& part, Canvas& out, std::string* error) {
  Colour a, b, c;
  if (part.painter == "saveload") {
    if (!NeedArgs(part, 3, error) || !ColourArg(part, 0, a, error) || !ColourArg(part, 1, b, error) ||
        !ColourArg(part, 2, c, error)) {
      return false;
    }
    PaintSaveBase(out, a, b, c, RowPlaces(drawing, part, "data"), RowPlaces(drawing, part, "DataRect/DataRect"),
                  RowPlaces(drawing, part, "ImageRect/ImageRect"));
  } else if (part.painter == "heading" || part.painter == "slotpicture") {
    if (!NeedArgs(part, 2, error) || !ColourArg(part, 1, a, error)) return false;
    if (part.painter == "heading") PaintHeading(out, part.args[0], a);
    else PaintSlotPicture(out, part.args[0], a);
  } else if (part.painter == "tab") {
    // The number is read before the argument count is checked, hence the test for no arguments.
    // Text that is not a number gives 0, which the range check refuses.
    const int number = part.args.empty() ? 0 : std::atoi(part.args[0].c_str());
    if (!NeedArgs(part, 2, error) || !ColourArg(part, 1, a, error)) return false;
    if (number < 1 || number > 10) return PartError(part, "a tab is 1..10", error);
    PaintSelectedTab(out, number, a);
  } else {
    if (!NeedArgs(part, 1, error) || !ColourArg(part, 0, a, error)) return false;
    PaintNewMark(out, a);
  }
  return true;
}

}  // namespace

// Stops at the first bad line with its error. The drawing then holds the entries read up to that
// line, so the caller must not use it after a false result. If the file itself cannot be read, out
// is left as it was.
bool ReadDrawing(const std::string& path, Drawing& out, std::string* error) {
  std::vector<ManifestLine> lines;
  if (!archives::ReadManifest(path, lines, error)) return false;
  out = Drawing();
  // What the next "draw" line paints into: the last part, or the last animation's last cel.
  enum { NOTHING, LAST_PART, LAST_CEL } composing = NOTHING;
  for (const ManifestLine& line : lines) {
    const std::string& kind = line.words[0];
    if (kind == "format") {
      if (line.words.size() != 2) return LineError(line, "format takes one word", error);
      out.format = line.words[1];
    } else if (kind == "part" || kind == "rect") {
      // Eight words are the kind, groups, item, four corners and painter; a rect has no painter,
      // so seven. This check comes before words 1 and 2 are read, and the one below also refuses
      // extra words after a rect.
      if (line.words.size() < (kind == "part" ? 8u : 7u)) {
        return LineError(
            line,
            kind == "part" ? "part needs groups, item, rectangle and painter" : "rect needs groups, item and rectangle",
            error);
      }
      DrawnPart part;
      part.groups = SplitGroups(line.words[1]);
      part.item = line.words[2];
      part.rectOnly = kind == "rect";
      if (part.rectOnly) {
        if (line.words.size() != 7) return LineError(line, "rect needs groups, item and rectangle", error);
        if (!ReadRect(line, 3, part.rect, error)) return false;
        part.line = line.number;
      } else if (!ReadPainted(line, 3, part, error)) {
        return false;
      }
      out.parts.push_back(std::move(part));
      // Any other part closes the composition, so a draw line after it is an error instead of
      // going to an earlier compose part.
      composing = out.parts.back().painter == "compose" ? LAST_PART : NOTHING;
    } else if (kind == "draw") {
      if (composing == NOTHING) return LineError(line, "draw follows a compose part or cel", error);
      DrawnPart op;
      if (!ReadPainted(line, 1, op, error)) return false;
      // Looked up afresh for each line, because adding to the vectors can move their elements.
      // LAST_CEL is set just after a cel is added and cleared by the next anime, so back() has
      // something to return. A draw entry does not become the target itself, so composing goes one
      // level deep.
      DrawnPart& into = composing == LAST_PART ? out.parts.back() : out.animes.back().cels.back().picture;
      into.draws.push_back(std::move(op));
    } else if (kind == "anime") {
      DrawnAnime a;
      a.line = line.number;
      int32_t mark = 0;
      if (line.words.size() != 3 || !archives::ParseInt(line, 2, mark, error))
        return LineError(line, "anime takes a name and its mark step", error);
      a.name = line.words[1];
      a.markStep = mark;
      out.animes.push_back(std::move(a));
      composing = NOTHING;
    } else if (kind == "steps" || kind == "cel" || kind == "track") {
      // These lines belong to the last anime even when part lines stand between them.
      if (out.animes.empty()) return LineError(line, kind + " before any anime", error);
      DrawnAnime& a = out.animes.back();
      if (kind == "steps") {
        if (!ReadStepTimes(line, a.stepTimes, error)) return false;
      } else if (kind == "cel") {
        DrawnCel cel;
        if (!ReadCel(line, cel.picture, error)) return false;
        a.cels.push_back(std::move(cel));
        composing = a.cels.back().picture.painter == "compose" ? LAST_CEL : NOTHING;
      } else {
        if (a.cels.empty()) return LineError(line, "track before any cel", error);
        CelTrack t;
        if (!ReadTrack(line, t, error)) return false;
        // The order is kept, and it matters: where tracks overlap, the first one that covers a
        // step is used.
        a.cels.back().tracks.push_back(t);
      }
    } else {
      return LineError(line, "unknown entry '" + kind + "'", error);
    }
  }
  return true;
}

// The caller's canvas is replaced, so its size on entry does not matter. A rect-only part has no
// painter name, passes through the whole chain and returns the new canvas as it is. On a false
// result the canvas may be partly painted.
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
      // A button that does not fit, even one with a bad colour, is passed over here. It gets its
      // own error when it is painted as a part.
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
    if (!NeedArgs(part, 2, error) || !ColourArg(part, 0, fill, error) || !ColourArg(part, 1, border, error))
      return false;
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
    // This painter, like the logo and scene ones, answers just true or false, so the reason and
    // line number are added here.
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
  } else if (part.painter == "saveload" || part.painter == "heading" || part.painter == "tab" ||
             part.painter == "newmark" || part.painter == "slotpicture") {
    return PaintSaveScreenPart(drawing, part, out, error);
  } else if (part.painter == "compose") {
    // With a size, the drawing is laid out on a canvas of that size and shrunk to the part.
    const bool shrunk = part.args.size() == 2;
    const int w = shrunk ? std::atoi(part.args[0].c_str()) : part.rect.Width();
    const int h = shrunk ? std::atoi(part.args[1].c_str()) : part.rect.Height();
    // One argument, or more than two, is refused by the first test. Text that is not a number
    // gives 0, which is smaller than any part. For a 96 x 72 part, "compose 800 600" lays out at
    // 800 x 600 and shrinks the result, while "compose 80 60" is refused.
    if ((!part.args.empty() && !shrunk) || w < part.rect.Width() || h < part.rect.Height() || w > 4096 || h > 4096) {
      return PartError(part, "compose takes nothing, or a size at least the part's", error);
    }
    Canvas big(w, h);
    for (const DrawnPart& op : part.draws) {
      Canvas layer(0, 0);
      // Each entry is painted on a canvas of its own and then laid over the earlier ones, so
      // manifest order is stacking order. Entries have no groups, so a window or saveload drawn
      // this way finds no buttons or rows.
      if (!PaintPart(drawing, op, layer, error)) return false;
      big.Overlay(layer, op.rect.left, op.rect.top);
    }
    out = shrunk ? big.ShrunkTo(part.rect.Width(), part.rect.Height()) : big;
  } else if (!part.rectOnly) {
    bool known = false;
    // Three outcomes: true means painted, false with known set means bad arguments with the error
    // already written, and false without known means the name belongs to another painter.
    if (PaintScreenPart(part, out, known, error)) return true;
    if (known) return false;
    // From here the convention differs: false means bad arguments, and true with known false means
    // an unknown name. Each later painter is asked just while known is false, since it would
    // overwrite the flag. PartError puts the line number before the painter's reason; passing the
    // same string as text and target works because the new text is built before it is assigned.
    if (!PaintPlacePart(part.painter, part.args, out, &known, error)) return PartError(part, error ? *error : "", error);
    if (!known && !PaintSimPart(part.painter, part.args, out, &known, error)) {
      return PartError(part, error ? *error : "", error);
    }
    if (!known && !PaintConfigPart(part.painter, part.args, out, &known, error)) {
      return PartError(part, error ? *error : "", error);
    }
    if (!known) return PartError(part, "unknown painter '" + part.painter + "'", error);
  }
  return true;
}

// Groups play no part here, so two parts with the same item write to the same path. Rect-only
// parts get a file too. A failure stops the run and leaves the files already written.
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

}  // namespace demogen
