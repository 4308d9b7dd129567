#pragma once
#include <string>

namespace host {

// A per-user lock that one process at a time can hold; the second gets a refusal at once.
class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock named `name` in `folder` (the user's runtime folder when empty).
  bool TryAcquire(const std::string& name, const std::string& folder = {});
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// $XDG_RUNTIME_DIR, else a private folder under /tmp made for this user.
std::string UserRuntimeFolder();

}  // namespace host
