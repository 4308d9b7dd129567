#include <cmath>
#include <cstdio>

#include "host/Files.h"
#include "host/Text.h"
#include "tools/soundgen/SoundGen.h"
#include "tools/soundpack/SoundPack.h"

namespace soundgen {
namespace {

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A loop of bars: a chord pad and an arpeggio over a progression, ending where it began.
Pcm MusicLoop(const std::vector<std::vector<int>>& chords, double barSec, double level) {
  std::vector<Note> notes;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double start = bar * barSec;
    for (int n : chords[bar]) notes.push_back({start, barSec, Midi(n - 12), level * 0.35});
    for (int step = 0; step < 8; ++step) {
      const int n = chords[bar][step % chords[bar].size()] + (step >= 4 ? 12 : 0);
      notes.push_back({start + step * barSec / 8, barSec / 8 * 0.95, Midi(n), level * 0.3});
    }
  }
  return RenderNotes(notes, chords.size() * barSec, 44100, 2);
}

Pcm Chime(std::vector<int> notes, double stepSec, double level) {
  std::vector<Note> list;
  for (size_t i = 0; i < notes.size(); ++i) list.push_back({i * stepSec, 0.25, Midi(notes[i]), level});
  return RenderNotes(list, notes.size() * stepSec + 0.2, 44100, 2);
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string* error) {
  if (bytes.empty() || !host::WriteFileAtomically(path, bytes)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

bool WriteSampleSounds(const std::string& gameFolder, std::string* error) {
  const std::string bgm = gameFolder + "/BGM";
  const std::string data = gameFolder + "/SoundData";
  if (!host::CreateFolder(gameFolder) || !host::CreateFolder(bgm) || !host::CreateFolder(data)) {
    *error = "cannot create the folders of " + gameFolder;
    return false;
  }

  // Music: loose Ogg Vorbis files named ".dat", as the game names them.
  struct Tune {
    const char* file;
    std::vector<std::vector<int>> chords;
    double barSec;
  };
  const std::vector<Tune> tunes = {
      {"M_01.dat", {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, 1.6},  // title
      {"M_02.dat", {{62, 65, 69}, {60, 64, 67}, {58, 62, 65}, {57, 61, 64}}, 1.2},  // simulation
      {"M_03.dat", {{64, 67, 71}, {60, 64, 67}, {62, 65, 69}, {59, 62, 67}}, 1.4},
      {"M_04.dat", {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}}, 1.8},  // the endings
      {"M01.dat", {{65, 69, 72}, {62, 65, 69}, {60, 64, 67}, {65, 69, 72}}, 1.5},  // map
      {"M55.dat", {{57, 60, 64}, {55, 59, 62}, {53, 57, 60}, {52, 56, 59}}, 1.5},
  };
  for (const Tune& tune : tunes) {
    if (!WriteFile(bgm + "/" + tune.file, EncodeOggVorbis(MusicLoop(tune.chords, tune.barSec, 0.5), 0.2f), error)) {
      return false;
    }
  }

  // System sounds: short chimes and sweeps, in the system channel's memory cache.
  std::vector<soundpack::Entry> system;
  // Some names go on after the number (Shift-JIS in the archive); the game finds a sound
  // by the beginning of its name.
  auto addSystem = [&system](int number, const Pcm& pcm, const char* tailUtf8 = "") {
    char name[16];
    std::snprintf(name, sizeof name, "sys_%03d", number);
    system.push_back({name + host::Utf8ToSjis(tailUtf8), EncodeOggVorbis(pcm, 0.3f)});
  };
  addSystem(1, Chime({72, 76, 79, 84}, 0.12, 0.5));   // logo
  addSystem(2, Chime({79, 84}, 0.06, 0.5));           // decide
  addSystem(3, Chime({72, 67}, 0.06, 0.5));           // cancel
  addSystem(4, Chime({88}, 0.03, 0.3));               // hover
  addSystem(5, Chime({76, 81}, 0.05, 0.5));           // card chosen
  addSystem(6, Sweep(400, 900, 0.25, 0.4, 44100, 2));
  addSystem(7, Sweep(900, 400, 0.25, 0.4, 44100, 2));
  addSystem(8, Chime({67, 71, 74}, 0.08, 0.4), "ドル袋落下アクション");  // the proceeds drop in
  addSystem(9, Chime({84, 79, 76, 72}, 0.07, 0.4));
  addSystem(10, Sweep(300, 1200, 0.35, 0.35, 44100, 2));
  addSystem(11, Chime({74, 78}, 0.05, 0.45));         // choices
  addSystem(13, Chime({72, 79, 84, 91}, 0.07, 0.45), "プラスアクション");  // a good event
  addSystem(13, Sweep(500, 180, 0.4, 0.4, 44100, 2), "マイナスアクション");  // a bad one
  addSystem(17, Chime({72, 76, 79, 84, 88}, 0.09, 0.45));  // salary screens
  addSystem(18, Chime({79, 83, 86}, 0.08, 0.45));
  addSystem(19, Sweep(600, 300, 0.3, 0.4, 44100, 2));
  if (!soundpack::WriteArchive(data + "/System_b.vbd", system, error)) return false;

  // Effects, WAV and Ogg mixed (the loader tells them by content).
  std::vector<soundpack::Entry> effects;
  effects.push_back({"se_001", MakeWav(Sweep(1200, 200, 0.4, 0.5, 11025, 1), 8)});
  effects.push_back({"se_002", MakeWav(Chime({60, 48}, 0.1, 0.6), 16)});
  effects.push_back({"se_003", EncodeOggVorbis(Sweep(200, 2000, 0.6, 0.4, 22050, 1), 0.3f)});
  effects.push_back({"se_091", EncodeOggVorbis(Chime({81, 86}, 0.08, 0.5), 0.3f)});  // sample effect
  if (!soundpack::WriteArchive(data + "/SE_b.vbd", effects, error)) return false;

  // Voices: murmurs at two pitches, mono 22,050 Hz.
  std::vector<soundpack::Entry> voices;
  const struct {
    const char* name;
    double pitch;
    double seconds;
  } kVoices[] = {{"voice_001", 240, 1.4}, {"voice_002", 250, 2.0}, {"voice_003", 170, 1.6},
                 {"voice_004", 160, 1.1}, {"voice_sample", 230, 1.2}};
  uint32_t seed = 1;
  for (const auto& v : kVoices) {
    voices.push_back({v.name, EncodeOggVorbis(Murmur(v.pitch, v.seconds, seed++, 22050), 0.3f)});
  }
  return soundpack::WriteArchive(data + "/voice_b.vbd", voices, error);
}

}  // namespace soundgen
