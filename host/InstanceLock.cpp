/*
 * Guards a named lock file with flock, which belongs to the open descriptor and not to the file's
 * existence, so a file left on disk does not block the next start.
 */
#include "host/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace host {

std::string UserRuntimeFolder() {
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
  std::string folder = "/tmp/corvanel3-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  return folder;
}

bool InstanceLock::TryAcquire(const std::string& name, const std::string& folder) {
  // An object holds one lock at a time, so even a failed attempt gives up the earlier one.
  Release();
  std::string path = (folder.empty() ? UserRuntimeFolder() : folder) + "/corvanel3-" + name + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
}

}  // namespace host
