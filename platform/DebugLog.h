#pragma once
#include <string>

// A plain text log that is emptied when logging starts. Every line opens and closes the
// file, so the log is complete up to the last line even when the program ends abruptly.
class CDebugLog {
 public:
  // Deletes an earlier file of that name and turns logging on.
  void Start(const std::string& name);
  // One line: the printf-style text, cut to 255 bytes, then a line feed. Dropped while
  // logging is off or when the file cannot be opened.
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  bool IsOn() const { return !fileName_.empty(); }
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};
