/*
 * Each call seeds its own generator from the low 32 bits of the clock's count, sharing no state.
 */
#include "util/random_number.h"

#include <chrono>
#include <random>

namespace gamelogin {

int32_t RandomBelowInt32Max() {
  std::mt19937 generator(
      static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return std::uniform_int_distribution<int32_t>(0, 0x7FFFFFFE)(generator);
}

}  // namespace gamelogin
