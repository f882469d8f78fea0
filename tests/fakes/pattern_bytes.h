// Bytes for builds and program files in tests: every value occurs, nothing repeats within
// a short span, and a different seed gives different bytes of the same size.
#pragma once

#include <cstddef>
#include <string>

namespace gamelogin::testing {

inline std::string PatternBytes(size_t size, int seed = 0) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + seed + (i >> 11));
  return bytes;
}

}  // namespace gamelogin::testing
