#pragma once
#include <cstdint>

#include "host/Audio.h"

// The wave format record the decoders hand out and the buffers are made with.
using WAVEFORMATEX = host::WaveFormat;

// Result of every read step of the sound subsystem.
enum SoundReadResult : uint32_t {
  SOUND_READ_MORE = 0,   // data delivered, more follows
  SOUND_READ_END = 1,    // the end was reached; the decoder has rewound itself
  SOUND_READ_ERROR = 2,
};

// What a sound source holds.
enum SoundSourceKind : uint32_t {
  SOUND_SOURCE_NONE = 0,
  SOUND_SOURCE_WAV_FILE = 1,
  SOUND_SOURCE_OGG_FILE = 2,
  SOUND_SOURCE_WAV_MEMORY = 3,
  SOUND_SOURCE_OGG_MEMORY = 4,
  SOUND_SOURCE_ARCHIVE_INDEX = 5,
};
