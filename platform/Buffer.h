#pragma once
#include <cstdint>
#include <cstdlib>
#include <utility>

// The largest block any buffer may hold. Sizes often come from file data, so a wild value
// must be refused, not handed to the heap (or wrapped around in 32 bits).
constexpr uint64_t kMaxBufferBytes = uint64_t{1} << 31;

// The capacity that grows `capacity` by capacity * 2 + 16 until it holds n elements of
// elementSize bytes, computed in 64 bits; a growth step past the ceiling stops at the
// ceiling. False when n itself is beyond it.
bool GrowBufferCapacity(uint32_t capacity, uint32_t n, size_t elementSize, uint32_t& grown);
// False when n elements of elementSize bytes are beyond the ceiling.
bool FitsBufferCeiling(uint32_t n, size_t elementSize);

// A growable array of plain elements on the C heap: file images and decoded data.
// Failures (a size beyond the ceiling, an exhausted heap) return false and leave the
// buffer as it was.
template <typename T>
struct CBuffer {
  T* data = nullptr;
  uint32_t size = 0;
  uint32_t capacity = 0;

  CBuffer() = default;
  CBuffer(const CBuffer&) = delete;
  CBuffer& operator=(const CBuffer&) = delete;
  CBuffer(CBuffer&& other) noexcept { Swap(other); }
  CBuffer& operator=(CBuffer&& other) noexcept {
    if (this != &other) {
      Free();
      Swap(other);
    }
    return *this;
  }
  ~CBuffer() { std::free(data); }

  // size := n; the block grows (contents kept) when n is above the capacity, never shrinks.
  bool Resize(uint32_t n) {
    if (n > capacity) {
      uint32_t grown = 0;
      if (!GrowBufferCapacity(capacity, n, sizeof(T), grown)) return false;
      void* block = std::realloc(data, size_t{grown} * sizeof(T));
      if (!block) return false;
      data = static_cast<T*>(block);
      capacity = grown;
    }
    size = n;
    return true;
  }

  // A fresh block of n elements (contents not kept); size := capacity := n.
  bool Allocate(uint32_t n) { return Fresh(n, false); }
  // The same, zeroed: the heap's own zeroing leaves a block it maps fresh untouched, so
  // its pages cost no memory until they are written.
  bool AllocateZeroed(uint32_t n) { return Fresh(n, true); }

  void Swap(CBuffer& other) noexcept {
    std::swap(data, other.data);
    std::swap(size, other.size);
    std::swap(capacity, other.capacity);
  }

  // Gives the block back; the buffer is empty afterwards.
  void Free() {
    std::free(data);
    data = nullptr;
    size = capacity = 0;
  }

 private:
  bool Fresh(uint32_t n, bool zeroed) {
    if (n == 0) {
      Free();
      return true;
    }
    if (!FitsBufferCeiling(n, sizeof(T))) return false;
    void* block = zeroed ? std::calloc(n, sizeof(T)) : std::malloc(size_t{n} * sizeof(T));
    if (!block) return false;
    std::free(data);
    data = static_cast<T*>(block);
    size = capacity = n;
    return true;
  }
};
