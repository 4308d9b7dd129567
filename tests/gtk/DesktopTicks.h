#pragma once
#include <glib.h>

// A game with no state waits in its idle pass until the desktop has something for it; a
// test that runs such passes in a loop keeps a tick going, so that each pass returns.
class DesktopTicks {
 public:
  explicit DesktopTicks(guint intervalMs = 5)
      : source_(g_timeout_add(intervalMs, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr)) {}
  ~DesktopTicks() { g_source_remove(source_); }
  DesktopTicks(const DesktopTicks&) = delete;
  DesktopTicks& operator=(const DesktopTicks&) = delete;

 private:
  guint source_;
};
