// Containers from damaged archive entries: every input must end in the decoded bytes or
// one of the container's two errors, never in a crash, a hang or an out-of-bounds access.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/Compression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const uint32_t n = static_cast<uint32_t>(size);
  for (bool inPlace : {true, false}) {
    CBuffer<uint8_t> in, out;
    if (!in.Allocate(n)) return 0;
    if (n) std::memcpy(in.data, data, n);
    try {
      compression::uncompress(in, inPlace ? in : out);
      const CBuffer<uint8_t>& result = inPlace ? in : out;
      if (result.size != result.capacity) __builtin_trap();
    } catch (const compression::compression_error&) {
    } catch (const std::invalid_argument&) {
    }
  }
  return 0;
}
