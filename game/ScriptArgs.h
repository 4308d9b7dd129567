#pragma once
#include <cstddef>
#include <string>
#include <vector>

// An argument of an instruction's list; one the list does not hold counts as an empty
// text (the number 0).
inline const std::string& ArgAt(const std::vector<std::string>& args, size_t i) {
  static const std::string kEmpty;
  return i < args.size() ? args[i] : kEmpty;
}
