// The renderer's font list: records made, selected and released.
#include <cstring>

#include "graphics/TextRenderer.h"

void MakeLogFont(LogFont* out, int32_t height, const char* face, int32_t weight) {
  if (!out) return;
  std::memset(out, 0, sizeof *out);
  out->height = height;
  out->weight = weight;
  out->charSet = 1;         // default character set
  out->pitchAndFamily = 1;  // fixed pitch
  // The memset left the last byte 0, so a face cut to the field's size still ends inside it.
  if (face) std::strncpy(out->faceName, face, sizeof out->faceName - 1);
}

namespace {

host::FontRequest RequestFor(const LogFont& lf) {
  host::FontRequest request;
  request.faceSjis.assign(lf.faceName, strnlen(lf.faceName, sizeof lf.faceName));
  request.height = lf.height;
  request.weight = lf.weight;
  request.italic = lf.italic != 0;
  return request;
}

}  // namespace

void CFontRecord::Create(const LogFont& lf, int32_t height) {
  logfont = lf;
  // This height replaces the one in lf. Reselect reads the stored copy, so later selections make
  // the font at the same height.
  logfont.height = height;
  // The record may come from a settings file: its face must end inside the field.
  logfont.faceName[sizeof logfont.faceName - 1] = 0;
  Reselect();
}

void CFontRecord::Reselect() { font = host::CreateGlyphFont(RequestFor(logfont)); }

void CFontRecord::Deselect() { font.reset(); }

void CFontRecord::SetColor(ColorRef c) { colour = c; }

void CFontRecord::Destroy() { Deselect(); }

// Making a known id again reuses its slot and keeps its colour, because Create leaves colour and
// id alone; a new id is appended with the default colour. push_back may move the records, so a
// pointer from an earlier Current() must not be kept across this call.
void CFontList::Add(const LogFont& lf, int32_t height, uint32_t id) {
  if (CFontRecord* record = Current()) record->Deselect();
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].id != id) continue;
    records[i].Destroy();
    records[i].Create(lf, height);
    current = static_cast<uint32_t>(i + 1);
    return;
  }
  CFontRecord record;
  record.id = id;
  records.push_back(record);
  records.back().Create(lf, height);
  current = static_cast<uint32_t>(records.size());
}

void CFontList::Select(uint32_t id) {
  CFontRecord* was = Current();
  if (was) was->Deselect();
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].id == id) {
      records[i].Reselect();
      current = static_cast<uint32_t>(i + 1);
      return;
    }
  }
  // No id matched: current has not moved, so its font is made again from the stored description.
  if (was) was->Reselect();
}

void CFontList::SetColor(ColorRef c) {
  if (CFontRecord* record = Current()) record->SetColor(c);
}

ColorRef CFontList::GetColor() const {
  const CFontRecord* record = Current();
  return record ? record->colour : 0;
}

void CFontList::ReleaseAll() {
  records.clear();
  // Must go to 0 together with the records, or Current() would index into an empty vector.
  current = 0;
}
