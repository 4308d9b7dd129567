/*
 * Turns file names written in game data into paths of this system, and opens, reads, queries and
 * replaces the files behind them. A name is converted by ToSystemPath, tried as it stands, and
 * only if nothing is there searched part by part in LookUpParts; the system call then gets the
 * resolved path. File keeps one descriptor, with -1 meaning closed, and hands its transfers to the
 * ReadAll and WriteAll loops. WriteFileAtomically builds a temporary file beside the target and
 * renames it as its last change, taking and clearing the one pending fault when it starts.
 */
#include "host/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "host/Text.h"

namespace host {
namespace {

// Strict check that decides between keeping bytes and converting them from Shift-JIS. Pure ASCII
// and the empty string pass, so they are kept unchanged.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      min = 0x10000;
    } else {
      return false;
    }
    // The last continuation byte is at i + extra, so a sequence cut off by the end of the string
    // is refused before the loop reads it.
    if (i + extra >= s.size()) return false;
    // Keeps the payload bits of the lead byte: mask 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
    // bytes. E3 81 82 gives 0x3, then 0xC1, then 0x3042.
    uint32_t cp = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below min 0x800), values past U+10FFFF (F4 90
    // 80 80) and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string ConvertPart(std::string_view part) {
  return IsValidUtf8(part) ? std::string(part) : SjisToUtf8(part);
}

// lstat does not follow links, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name without regard to ASCII case; the exact
// name wins, then the first in byte order, so the choice does not depend on the folder's
// listing order.
bool FindIgnoringCase(const std::string& folder, const std::string& name, std::string& found) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool any = false;
  while (const dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
    // Several entries can differ only in case; the smallest in byte order is kept, so "DATA" beats
    // "Data", which beats "data".
    if (!any || std::string_view(entry->d_name) < found) found = entry->d_name;
    any = true;
  }
  closedir(dir);
  return any;
}

std::string FolderPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Loops over partial counts and interrupted calls; the bytes moved (fewer at the end of a
// file or on an error).
size_t ReadAll(int fd, void* out, size_t n) {
  char* dst = static_cast<char*>(out);
  size_t total = 0;
  while (total < n) {
    const ssize_t done = ::read(fd, dst + total, n - total);
    if (done < 0 && errno == EINTR) continue;
    // 0 is the end of the file and a negative count a real error; both end the loop, and the
    // caller sees them as a short total.
    if (done <= 0) break;
    total += static_cast<size_t>(done);
  }
  return total;
}

size_t WriteAll(int fd, const void* bytes, size_t n) {
  const char* src = static_cast<const char*>(bytes);
  size_t total = 0;
  while (total < n) {
    const ssize_t done = ::write(fd, src + total, n - total);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) break;
    total += static_cast<size_t>(done);
  }
  return total;
}

// Larger files than this are not read whole.
constexpr int64_t kMaxWholeFile = int64_t{1} << 31;

// A regular file opened by its file-system path; -1 on failure.
int OpenSystemPath(const std::string& path, OpenMode mode) {
  if (path.empty()) return -1;
  const int flags = mode == OpenMode::Read ? O_RDONLY | O_CLOEXEC : O_WRONLY | O_CREAT | O_CLOEXEC;
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st;
  // The check is made on the open descriptor, so it describes the very file that was opened;
  // folders and devices are refused.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  if (mode == OpenMode::Read) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return fd;
}

}  // namespace

std::string ToSystemPath(std::string_view gamePath) {
  // In UTF-8 the bytes of a multi-byte character are all 0x80 or above, so a plain byte-wise
  // replacement of '\' cannot hit the middle of one.
  if (IsValidUtf8(gamePath)) {
    std::string out(gamePath);
    for (char& c : out) {
      if (c == '\\') c = '/';
    }
    return out;
  }
  // Shift-JIS: a '\' may be the second byte of a double-byte character, so the
  // separators are found character by character and each part converted on its own.
  std::string out;
  size_t start = 0;
  size_t i = 0;
  while (i < gamePath.size()) {
    const unsigned char c = static_cast<unsigned char>(gamePath[i]);
    // The bytes 95 5C form one character although 5C alone is '\'; stepping over both keeps the
    // name whole. A lead byte without a valid trail byte is stepped over alone.
    if (IsSjisLeadByte(c) && i + 1 < gamePath.size() && IsSjisTrailByte(static_cast<unsigned char>(gamePath[i + 1]))) {
      i += 2;
    } else if (c == '\\' || c == '/') {
      out += ConvertPart(gamePath.substr(start, i - start));
      out += '/';
      start = ++i;
    } else {
      ++i;
    }
  }
  out += ConvertPart(gamePath.substr(start));
  return out;
}

namespace {

// The parts of path looked up one by one below resolved (empty: the current folder, else a
// folder ending in '/'); a missing part is looked up again without regard to case, and
// from the first part that matches nothing on, the rest stays as written.
std::string LookUpParts(std::string resolved, const std::string& path) {
  size_t pos = 0;
  bool matching = true;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(pos, slash - pos);
    const bool last = slash == path.size();
    pos = slash + 1;
    if (part.empty()) continue;
    std::string name = part;
    // Parts already found are fixed in resolved, so each search happens in the real folder. Once
    // matching is false no more lookups are made, since the folder to search does not exist.
    if (matching && !Exists(resolved + part)) {
      std::string found;
      if (part != "." && part != ".." && FindIgnoringCase(resolved, part, found)) {
        name = found;
      } else {
        matching = false;
      }
    }
    resolved += name;
    if (!last) resolved += '/';
  }
  if (!path.empty() && path.back() == '/' && (resolved.empty() || resolved.back() != '/')) resolved += '/';
  return resolved;
}

}  // namespace

std::string ResolvePath(std::string_view gamePath) {
  const std::string path = ToSystemPath(gamePath);
  // The exact path is tried first, so folders are listed only when it is missing.
  if (path.empty() || Exists(path)) return path;
  return LookUpParts(path[0] == '/' ? "/" : "", path);
}

std::string ResolvePathIn(const std::string& systemFolder, std::string_view gamePath) {
  if (systemFolder.empty()) return ResolvePath(gamePath);
  // The added '/' keeps the folder and the game path apart, and LookUpParts needs it to append the
  // first part. An empty game path yields this base itself.
  const std::string base = systemFolder.back() == '/' ? systemFolder : systemFolder + "/";
  const std::string path = ToSystemPath(gamePath);
  if (path.empty() || Exists(base + path)) return base + path;
  return LookUpParts(base, path);
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed before the new one is taken, and the source is then set
    // to -1, so one File alone closes it.
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool File::Open(std::string_view gamePath, OpenMode mode) {
  // Whatever was open is closed first, so after a failed Open the object is closed rather than
  // still on the old file.
  Close();
  fd_ = OpenSystemPath(ResolvePath(gamePath), mode);
  return fd_ >= 0;
}

void File::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Resetting to -1 makes a second Close, or the destructor after it, do nothing.
  fd_ = -1;
}

size_t File::Read(void* out, size_t n) { return fd_ < 0 ? 0 : ReadAll(fd_, out, n); }

size_t File::Write(const void* bytes, size_t n) { return fd_ < 0 ? 0 : WriteAll(fd_, bytes, n); }

int64_t File::Seek(int64_t offset, int whence) {
  if (fd_ < 0) return -1;
  return ::lseek(fd_, static_cast<off_t>(offset), whence);
}

int64_t File::Size() const {
  struct stat st;
  if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool File::Sync() { return fd_ >= 0 && fsync(fd_) == 0; }

bool FileExists(std::string_view gamePath) {
  struct stat st;
  return stat(ResolvePath(gamePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileLastWriteTime(std::string_view gamePath, LocalTime& out) {
  struct stat st;
  if (stat(ResolvePath(gamePath).c_str(), &st) != 0) return false;
  struct tm local;
  if (!localtime_r(&st.st_mtime, &local)) return false;
  // struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  return true;
}

bool FolderExists(std::string_view gamePath) {
  struct stat st;
  return stat(ResolvePath(gamePath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(std::string_view gamePath) {
  const std::string path = ResolvePath(gamePath);
  if (path.empty()) return false;
  if (mkdir(path.c_str(), 0777) == 0) return true;
  struct stat st;
  // EEXIST also comes back when a file has that name, so success further requires that the path is
  // a folder. errno is tested before stat can change it.
  return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(std::string_view gamePath) { return unlink(ResolvePath(gamePath).c_str()) == 0; }

bool ReadWholeSystemFile(const std::string& path, std::string& bytes) {
  const int fd = OpenSystemPath(path, OpenMode::Read);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && st.st_size <= kMaxWholeFile;
  if (ok) {
    std::string content(static_cast<size_t>(st.st_size), '\0');
    // A file that shrinks after its size was taken gives a short read and fails; bytes is swapped
    // in only on success, so the caller's string is otherwise untouched.
    ok = ReadAll(fd, content.data(), content.size()) == content.size();
    if (ok) bytes.swap(content);
  }
  ::close(fd);
  return ok;
}

bool ReadWholeFile(std::string_view gamePath, std::string& bytes) {
  return ReadWholeSystemFile(ResolvePath(gamePath), bytes);
}

namespace {
WriteFault g_nextWriteFault = WriteFault::None;
}  // namespace

void InjectWriteFault(WriteFault fault) { g_nextWriteFault = fault; }

bool WriteFileAtomically(std::string_view gamePath, const void* bytes, size_t n, AtomicWrite mode) {
  const WriteFault fault = g_nextWriteFault;
  // Cleared before any early return, so a fault affects one call even if that call fails for
  // another reason.
  g_nextWriteFault = WriteFault::None;
  // Resolving first makes a write to "SAVE.DAT" replace an existing "save.dat" instead of adding a
  // second file beside it.
  const std::string target = ResolvePath(gamePath);
  if (target.empty() || target.back() == '/') return false;
  const std::string folder = FolderPart(target);
  const std::string name = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);

  std::string tail;
  struct stat old;
  const bool hadOld = stat(target.c_str(), &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode)) return false;
  // With 10 old bytes and n = 4, the old bytes 4 to 9 become the tail and are written after the
  // new ones. An old file no longer than n has no tail to keep.
  if (hadOld && mode == AtomicWrite::KeepTail && static_cast<uint64_t>(old.st_size) > n) {
    std::string previous;
    if (!ReadWholeSystemFile(target, previous) || previous.size() <= n) return false;
    tail = previous.substr(n);
  }

  // The temporary file shares the target's folder because rename cannot cross file systems.
  // "dir/save.dat" gives "dir/.save.dat.XXXXXX", whose X's mkostemp replaces with a unique ending.
  std::string temp = (folder == "/" ? "/" : folder + "/") + "." + name + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file readable by its owner only, so the old file's permission bits, or
  // 0644 for a new file, must be set explicitly.
  const mode_t permissions = hadOld ? (old.st_mode & 07777) : 0644;
  // The count written is compared with the full n below, so with n = 101 ShortWrite writes 50
  // bytes and takes the ordinary failure path.
  const size_t writable = fault == WriteFault::DiskFull ? 0 : fault == WriteFault::ShortWrite ? n / 2 : n;
  bool ok = fchmod(fd, permissions) == 0 && WriteAll(fd, bytes, writable) == n &&
            WriteAll(fd, tail.data(), tail.size()) == tail.size() && fsync(fd) == 0;
  // close stands first so that it runs even when an earlier step failed; its own error also
  // prevents the rename.
  ok = (::close(fd) == 0) && ok;
  if (fault == WriteFault::CrashBeforeRename) return false;
  if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here, so failing to open or flush the folder does not change
  // the result.
  if (dirFd >= 0) {
    fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace host
