/*
 * Wraps one host lock; Create drops the held one before trying.
 */
#include "platform/InstanceMutex.h"

bool CInstanceMutex::Create(const std::string& name, const std::string& folder) {
  Release();
  return lock_.TryAcquire(name, folder);
}

void CInstanceMutex::Release() { lock_.Release(); }
