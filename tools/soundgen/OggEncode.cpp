/*
 * Turns interleaved 16-bit PCM into a complete Ogg Vorbis stream in memory. libvorbis cuts the
 * samples into blocks and encodes them as packets, libogg gathers the packets into pages, and
 * AppendPage copies each page to the result. The three header packets must go in before the audio,
 * and the cleanup at the end runs in the reverse order of the setup.
 */
#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/soundgen/SoundGen.h"

namespace soundgen {
namespace {

// A page only points into libogg's own buffers, so its bytes are copied before the next call on
// the stream.
void AppendPage(const ogg_page& page, std::string* out) {
  out->append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out->append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeOggVorbis(const Pcm& pcm, float quality) {
  if (pcm.channels == 0 || pcm.rate == 0) return std::string();
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, pcm.channels, static_cast<long>(pcm.rate), quality) != 0) {
    vorbis_info_clear(&vi);
    return std::string();
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "corvanel soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x43565233);  // a fixed serial: the same input gives the same bytes

  std::string out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing here closes the header pages, so that the audio begins on a fresh page, as Vorbis in
  // Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) AppendPage(page, &out);

  const size_t frames = pcm.Frames();
  const size_t chunk = 4096;
  size_t done = 0;
  bool finished = false;
  while (!finished) {
    const size_t n = std::min(chunk, frames - done);
    // Writing zero frames tells libvorbis that the input has ended: 5000 frames take rounds of
    // 4096, 904 and 0.
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        for (uint16_t c = 0; c < pcm.channels; ++c) {
          buffer[c][i] = pcm.samples[(done + i) * pcm.channels + c] / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          AppendPage(page, &out);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    // Ends the loop even if pageout gave no end-of-stream page; the flush below writes what is
    // left.
    if (n == 0) finished = true;
  }
  while (ogg_stream_flush(&os, &page) != 0) AppendPage(page, &out);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace soundgen
