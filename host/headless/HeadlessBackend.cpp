/*
 * Stands in for a desktop: waits go to the process's clock, message boxes are recorded and
 * answered from a queue, and GetBackend falls back to this one shared instance while no other
 * backend is set.
 */
#include "host/Backend.h"
#include "host/Clock.h"

namespace host {
namespace {
Backend* g_backend = nullptr;
}

HeadlessBackend& GetHeadlessBackend() {
  static HeadlessBackend backend;
  return backend;
}

Backend& GetBackend() {
  if (g_backend) return *g_backend;
  return GetHeadlessBackend();
}

void SetBackend(Backend* backend) { g_backend = backend; }

void HeadlessBackend::PumpEvents(double waitMs) {
  if (waitMs == kWaitForEvent) {
    ++eventWaits;
  } else if (waitMs > 0) {
    GetClock().SleepFor(waitMs);
    waitedMs += waitMs;
  }
}

void HeadlessBackend::WaitUntil(double targetMs) { GetClock().SleepUntil(targetMs); }

int32_t HeadlessBackend::ShowMessageBox(Window* owner, const std::string& textSjis,
                                        const std::string& captionSjis, uint32_t flags) {
  boxes.push_back(Box{owner, textSjis, captionSjis, flags});
  // Queued answers go first, in order; otherwise the box type decides: flags 0x24 & 0xF is 4,
  // MB_YESNO, giving IDYES.
  if (!boxAnswers.empty()) {
    int32_t answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
  }
  return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
}

}  // namespace host
