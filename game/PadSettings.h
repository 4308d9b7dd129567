#pragma once
// The pad record of the settings and the joystick list's identities: the same 16 bytes.
#include <cstring>

#include "game/SettingsBlock.h"
#include "platform/DirectInput.h"

static_assert(sizeof(GUID) == sizeof(ProductGuid), "a stored product is a device list's product");

inline ProductGuid ProductFromStored(const GUID& stored) {
  ProductGuid product;
  product.Data1 = stored.Data1;
  product.Data2 = stored.Data2;
  product.Data3 = stored.Data3;
  std::memcpy(product.Data4, stored.Data4, sizeof product.Data4);
  return product;
}

inline GUID StoredProduct(const ProductGuid& product) {
  GUID stored;
  stored.Data1 = product.Data1;
  stored.Data2 = product.Data2;
  stored.Data3 = product.Data3;
  std::memcpy(stored.Data4, product.Data4, sizeof stored.Data4);
  return stored;
}

// The name the settings store while no pad is used.
constexpr char kNoPadName[] = "NO_PAD";
