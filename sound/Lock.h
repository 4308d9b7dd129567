#pragma once
#include <mutex>

// A critical section shared by the main thread and a play thread.
class CLock {
 public:
  CLock() = default;
  virtual ~CLock() = default;
  CLock(const CLock&) = delete;
  CLock& operator=(const CLock&) = delete;

  virtual void Lock() { mutex_.lock(); }
  virtual void Unlock() { mutex_.unlock(); }

 private:
  std::mutex mutex_;
};

// Holds a CLock for one scope.
class CLockGuard {
 public:
  explicit CLockGuard(CLock& lock) : lock_(lock) { lock_.Lock(); }
  ~CLockGuard() { lock_.Unlock(); }
  CLockGuard(const CLockGuard&) = delete;
  CLockGuard& operator=(const CLockGuard&) = delete;

 private:
  CLock& lock_;
};
