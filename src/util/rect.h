// A window or control rectangle in pixels: position of its top-left corner and its size.
#pragma once

#include <cstdint>

namespace gamelogin {

struct Rect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gamelogin
