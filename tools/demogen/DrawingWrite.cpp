// The drawing manifest's output: painted PNG files and the manifests that
// corvanel-pack-archive packs into picture and animation archives.
#include <cmath>
#include <fstream>

#include "host/Png.h"
#include "host/ProgramFolder.h"
#include "tools/demogen/Drawing.h"

namespace demogen {
namespace {

// Group, item and animation names may hold spaces; the quotes keep each as one word in the written
// manifest.
std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

bool WritePicture(const Drawing& drawing, const DrawnPart& part, const std::string& folder, const std::string& file,
                  std::string* error) {
  Canvas canvas(0, 0);
  if (!PaintPart(drawing, part, canvas, error)) return false;
  // An empty folder must not add a slash, or the file would go to the root. The manifests name the
  // bare file, since they stand in the same folder.
  const std::string path = folder.empty() ? file : folder + "/" + file;
  if (!host::WritePng(path, canvas.Pixels().data(), uint32_t(canvas.Width()), uint32_t(canvas.Height()))) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
  // Binary mode keeps the line ends as they are on every platform. A failed open also makes the
  // stream false, so the one test below covers it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

// "out/pics.v2.txt" in folder "out" gives "pics": the folder and its slash go, then everything
// from the first dot.
std::string Stem(const std::string& manifest, const std::string& folder) {
  std::string stem = manifest.substr(folder.empty() ? 0 : folder.size() + 1);
  return stem.substr(0, stem.find('.'));
}

// Rounds to the nearest whole number, so 10 to 20 at 0.25 is 12.5 and gives 13.
int Lerp(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

// The cel's record of one step: where it stands and how opaque, or hidden.
std::string AtLine(const DrawnCel& cel, int step) {
  for (const CelTrack& t : cel.tracks) {
    if (step < t.first || step > t.last) continue;
    // Both end steps count, so in a track over steps 0 to 4, step 1 is a quarter of the way. A
    // track of one step would divide by zero and takes its first values instead.
    const double f = t.last == t.first ? 0.0 : double(step - t.first) / (t.last - t.first);
    return "at 1 " + std::to_string(Lerp(t.x0, t.x1, f)) + " " + std::to_string(Lerp(t.y0, t.y1, f)) + " " +
           std::to_string(Lerp(t.opacity0, t.opacity1, f)) + "\n";
  }
  return "at 0 0 0 0\n";
}

}  // namespace

// Pictures are written before the manifest that names them, so a part that fails to paint leaves
// that manifest unwritten, though earlier PNG files remain.
bool WriteArchiveSources(const Drawing& drawing, const std::string& outManifest, std::string* error,
                         const std::string& animeManifest) {
  const std::string folder = host::FolderOf(outManifest);
  const std::string stem = Stem(outManifest, folder);
  std::string text = "# Written by corvanel-demogen from the drawing manifest; edit that instead.\n";
  text += "format " + drawing.format + "\n";
  for (size_t i = 0; i < drawing.parts.size(); ++i) {
    const DrawnPart& part = drawing.parts[i];
    const std::string place = std::to_string(part.rect.left) + " " + std::to_string(part.rect.top);
    if (part.rectOnly) {
      // Only the rectangle is read: transparent pixels, which pack to almost nothing.
      for (const std::string& group : part.groups) {
        text += "fill " + Quoted(group) + " " + Quoted(part.item) + " " + std::to_string(part.rect.Width()) + " " +
                std::to_string(part.rect.Height()) + " 00000000 " + place + "\n";
      }
      continue;
    }
    // The number is the part's place in the whole list, rect-only parts included, so file numbers
    // can have gaps. One file serves all the part's groups.
    const std::string file = stem + "-" + std::to_string(i) + ".png";
    if (!WritePicture(drawing, part, folder, file, error)) return false;
    for (const std::string& group : part.groups) {
      text += "picture " + Quoted(group) + " " + Quoted(part.item) + " " + file + " " + place + "\n";
    }
  }
  if (!WriteText(outManifest, text, error)) return false;
  // Without a second path the animations are not painted, so errors in their painters' arguments
  // do not show up.
  if (animeManifest.empty()) return true;

  const std::string animeFolder = host::FolderOf(animeManifest);
  const std::string animeStem = Stem(animeManifest, animeFolder);
  std::string anime = "# Written by corvanel-demogen from the drawing manifest; edit that instead.\n";
  anime += "format " + drawing.format + "\n";
  for (size_t a = 0; a < drawing.animes.size(); ++a) {
    const DrawnAnime& an = drawing.animes[a];
    anime += "animation " + Quoted(an.name) + " 800 600 " + std::to_string(an.markStep) + "\nsteps";
    for (int t : an.stepTimes) anime += " " + std::to_string(t);
    anime += "\n";
    for (size_t c = 0; c < an.cels.size(); ++c) {
      // Two numbers after the stem keep these names apart from the parts' files when both
      // manifests share a folder and stem.
      const std::string file = animeStem + "-" + std::to_string(a) + "-" + std::to_string(c) + ".png";
      if (!WritePicture(drawing, an.cels[c].picture, animeFolder, file, error)) return false;
      anime += "cel " + file + " 0 0\n";
      // Each cel gets one record per step, hidden steps included, so a record's position tells its
      // step.
      for (size_t step = 0; step < an.stepTimes.size(); ++step) anime += AtLine(an.cels[c], static_cast<int>(step));
    }
  }
  return WriteText(animeManifest, anime, error);
}

}  // namespace demogen
