// The launcher's images: the translucent login skin, the two three-state title buttons,
// the application icon and the desktop widget's animation.
#pragma once

#include <vector>

#include "paint.h"

namespace artwork {

// The login skin, 1219 x 751. The login page sits on it at (456, 225), 656 x 438; the
// minimise and close buttons at (1066, 180) and (1105, 180).
Surface DrawSkin();

enum class ButtonGlyph { kClose, kMinimise };
enum class ButtonState { kUp, kOver, kDown };

// A 29 x 29 round title button.
Surface DrawButton(ButtonGlyph glyph, ButtonState state);

// The application and tray icon, `size` pixels square.
Surface DrawIcon(int size);

// The desktop widget: a round medallion, kWidgetSize pixels square, transparent outside.
inline constexpr int kWidgetSize = 96;
inline constexpr int kWidgetFrames = 24;
inline constexpr int kWidgetFrameCentiseconds = 7;
// The frames of its endless loop, and the still picture the widget keeps when it cannot
// show the animation.
std::vector<Surface> DrawWidgetFrames();
Surface DrawWidgetStill();

}  // namespace artwork
