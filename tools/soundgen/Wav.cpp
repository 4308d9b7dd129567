/*
 * Builds a whole WAV file in memory: the RIFF header, a 16-byte format chunk and the samples, with
 * numbers stored low byte first.
 */
#include "tools/soundgen/SoundGen.h"

namespace soundgen {
namespace {

void PutU16(std::string* out, uint32_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::string* out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

std::string MakeWav(const Pcm& pcm, uint16_t bits) {
  const uint16_t blockAlign = static_cast<uint16_t>(pcm.channels * bits / 8);
  const uint32_t dataSize = static_cast<uint32_t>(pcm.samples.size() * (bits / 8));
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes but counts the pad byte that follows odd data;
  // the data chunk's size doesn't count it.
  PutU32(&out, 36 + dataSize + (dataSize & 1));
  out += "WAVEfmt ";
  PutU32(&out, 16);
  PutU16(&out, 1);
  PutU16(&out, pcm.channels);
  PutU32(&out, pcm.rate);
  PutU32(&out, pcm.rate * blockAlign);
  PutU16(&out, blockAlign);
  PutU16(&out, bits);
  out += "data";
  PutU32(&out, dataSize);
  for (int16_t s : pcm.samples) {
    if (bits == 8) {
      // Signed to unsigned: -32768 becomes 0, silence 128 and 32767 becomes 255.
      out.push_back(static_cast<char>((s >> 8) + 128));
    } else {
      PutU16(&out, static_cast<uint16_t>(s));
    }
  }
  if (dataSize & 1) out.push_back('\0');
  return out;
}

}  // namespace soundgen
