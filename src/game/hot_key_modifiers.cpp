/*
 * Builds the lock-key states by doubling a list once per mask, and finds a key's modifier by
 * scanning the map row by row.
 */
#include "game/hot_key_modifiers.h"

#include <algorithm>

namespace gamelogin {

std::vector<uint32_t> LockModifierCombinations(const LockModifiers& locks) {
  std::vector<uint32_t> combinations{0};
  for (const uint32_t mask : {locks.CapsLock, locks.NumLock, locks.ScrollLock}) {
    if (mask == 0) {
      continue;
    }
    // Fixed before the loop because push_back lengthens the list being read. Masks 2, 16 and 0
    // grow it from {0} to {0, 2} and then {0, 2, 16, 18}.
    const size_t count = combinations.size();
    for (size_t i = 0; i < count; ++i) {
      const uint32_t combined = combinations[i] | mask;
      if (std::find(combinations.begin(), combinations.end(), combined) == combinations.end()) {
        combinations.push_back(combined);
      }
    }
  }
  return combinations;
}

uint32_t ModifierMaskOfKeycode(const std::vector<uint8_t>& modifier_map, int keys_per_modifier,
                               uint8_t keycode) {
  if (keycode == 0 || keys_per_modifier <= 0) {
    return 0;
  }
  const size_t row_length = static_cast<size_t>(keys_per_modifier);
  // Only whole rows are read: with 2 keys per modifier, a map of 5 entries ends after row 1.
  for (size_t row = 0; row < 8 && (row + 1) * row_length <= modifier_map.size(); ++row) {
    const auto begin = modifier_map.begin() + static_cast<std::ptrdiff_t>(row * row_length);
    if (std::find(begin, begin + static_cast<std::ptrdiff_t>(row_length), keycode) !=
        begin + static_cast<std::ptrdiff_t>(row_length)) {
      return 1u << row;
    }
  }
  return 0;
}

}  // namespace gamelogin
