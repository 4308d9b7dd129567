#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Files named the way the game data names them: '\' separators, Shift-JIS names, and a
// case that may not match the files copied onto this system.
namespace host {

// The file-system path of a game path: Shift-JIS names become UTF-8 (a part that already
// is UTF-8 is kept) and '\' becomes '/'. No look-up.
std::string ToSystemPath(std::string_view gamePath);

// ToSystemPath, then, when that names nothing, each missing part looked up again in its
// folder without regard to (ASCII) case. Parts that match nothing stay as written, so
// the result can name a file still to be created.
std::string ResolvePath(std::string_view gamePath);
// ResolvePath for a game path inside a folder of the file system, such as the folder that
// was current at some moment: the folder is taken as it is, only the game path's parts are
// converted and looked up.
std::string ResolvePathIn(const std::string& systemFolder, std::string_view gamePath);

enum class OpenMode {
  Read,   // an existing file, shared, sequential
  Write,  // created when missing, opened at its start WITHOUT truncation
};

// One open file. Transfers loop over partial counts and interrupted calls.
class File {
 public:
  File() = default;
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  File& operator=(File&& other) noexcept;

  bool Open(std::string_view gamePath, OpenMode mode);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  // The number of bytes moved: n, or fewer at the end of the file or on an error.
  size_t Read(void* out, size_t n);
  size_t Write(const void* bytes, size_t n);
  // whence is SEEK_SET, SEEK_CUR or SEEK_END; the new position, or -1 on failure.
  int64_t Seek(int64_t offset, int whence);
  // The size in bytes, or -1 on failure.
  int64_t Size() const;
  bool Sync();

 private:
  int fd_ = -1;
};

bool FileExists(std::string_view gamePath);

// A moment in the local time of this system.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
// The file's last-write time in local time; false when the file has none to read.
bool FileLastWriteTime(std::string_view gamePath, LocalTime& out);
bool FolderExists(std::string_view gamePath);
// mkdir of one folder; an existing folder is no error.
bool CreateFolder(std::string_view gamePath);
bool RemoveFile(std::string_view gamePath);
// The whole file; false when it cannot be opened or read in full.
bool ReadWholeFile(std::string_view gamePath, std::string& bytes);
// The same for a path of the file system, taken as it is (no conversion, no look-up).
bool ReadWholeSystemFile(const std::string& systemPath, std::string& bytes);

enum class AtomicWrite {
  Replace,   // the file becomes exactly the new bytes
  KeepTail,  // an old file longer than the new bytes keeps its tail (as an overwrite in place would)
};

// Writes a whole file so that it replaces the old one only when complete: a temporary
// file in the same folder, flushed to the disk, then renamed over the old one. On any
// failure the old file is left intact, the temporary file is removed and false returned.
bool WriteFileAtomically(std::string_view gamePath, const void* bytes, size_t n,
                         AtomicWrite mode = AtomicWrite::Replace);
// A test seam: the next atomic write fails as a full disk (nothing written), a write cut
// short (half the bytes), or a crash after the temporary file was flushed and before the
// rename (which leaves that file behind) would make it fail.
enum class WriteFault { None, DiskFull, ShortWrite, CrashBeforeRename };
void InjectWriteFault(WriteFault fault);

inline bool WriteFileAtomically(std::string_view gamePath, std::string_view bytes,
                                AtomicWrite mode = AtomicWrite::Replace) {
  return WriteFileAtomically(gamePath, bytes.data(), bytes.size(), mode);
}

}  // namespace host
