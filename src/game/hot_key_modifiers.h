// The modifier states under which the global F9 key is grabbed. A key grab on the display
// matches one exact set of modifiers, and the lock keys (Caps Lock, Num Lock, Scroll Lock)
// count as modifiers while they are on; F9 must fire whatever their state, so it is grabbed
// once for every combination of them.
#pragma once

#include <cstdint>
#include <vector>

namespace gamelogin {

// Modifier masks that the lock keys set; 0 for a lock key the keyboard map binds to no
// modifier.
struct LockModifiers {
  uint32_t CapsLock = 0;
  uint32_t NumLock = 0;
  uint32_t ScrollLock = 0;
};

// Every combination of the lock masks, the empty one first, each combination once (two
// lock keys on the same modifier give one mask).
std::vector<uint32_t> LockModifierCombinations(const LockModifiers& locks);

// The modifier map of the display: 8 rows (Shift, Lock, Control, Mod1 .. Mod5) of
// `keys_per_modifier` key codes each, 0 for an empty slot. Returns the mask (1 << row) of the
// first row that holds `keycode`, 0 when none does or the key code is 0.
uint32_t ModifierMaskOfKeycode(const std::vector<uint8_t>& modifier_map, int keys_per_modifier,
                               uint8_t keycode);

}  // namespace gamelogin
