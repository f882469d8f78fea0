// Pseudo-random numbers for names that only need to differ between runs and calls (version
// address tails, script names); nothing secret depends on them.
#pragma once

#include <cstdint>

namespace gamelogin {

// A whole number in 0 .. 2147483646 from a generator seeded from the clock.
int32_t RandomBelowInt32Max();

}  // namespace gamelogin
