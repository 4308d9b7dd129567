#pragma once
#include <string>

#include "host/InstanceLock.h"

// The program's single-instance lock: while one process holds the lock of a name, a
// second start that asks for it is refused at once.
class CInstanceMutex {
 public:
  CInstanceMutex() = default;
  ~CInstanceMutex() { Release(); }
  CInstanceMutex(const CInstanceMutex&) = delete;
  CInstanceMutex& operator=(const CInstanceMutex&) = delete;

  // Gives up any lock held, then takes the lock `name`; false when another instance holds
  // it. The lock lives in `folder`, the user's runtime folder when empty.
  bool Create(const std::string& name, const std::string& folder = {});
  // Gives the lock back when one is held.
  void Release();

 private:
  host::InstanceLock lock_;
};
