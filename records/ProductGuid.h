#pragma once
// The product identity of a game controller as the settings store it (16 bytes): the
// form in which the controller's USB vendor and product ids are kept.
#include <cstdint>
#include <cstring>

struct ProductGuid {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};

static_assert(sizeof(ProductGuid) == 16, "product identity layout");

inline bool operator==(const ProductGuid& a, const ProductGuid& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool operator!=(const ProductGuid& a, const ProductGuid& b) { return !(a == b); }
