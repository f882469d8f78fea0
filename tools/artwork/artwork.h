// The launcher's images: the translucent login skin, the two three-state title buttons and
// the application icon.
#pragma once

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

}  // namespace artwork
