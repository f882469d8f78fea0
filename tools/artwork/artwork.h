// The launcher's images: the translucent login skin, the two three-state title buttons,
// the application icon and the desktop widget's animation.
#pragma once

#include <vector>

#include "paint.h"

namespace artwork {

// Colours shared by the skin, the icon and the widget.
inline constexpr Rgb kCrystal{0.30, 0.80, 0.86};
inline constexpr Rgb kCream{1.0, 0.95, 0.82};
inline constexpr Rgb kEmber{1.0, 0.78, 0.42};

// The login skin, 1219 x 751 units, `scale` pixels to the unit. The login page sits on it
// at (456, 225), 656 x 438; the minimise and close buttons at (1066, 180) and (1105, 180).
Surface DrawSkin(int scale = 1);

enum class ButtonGlyph { Close, Minimise };
enum class ButtonState { Up, Over, Down };

// A 29 x 29 round title button, `scale` pixels to the unit.
Surface DrawButton(ButtonGlyph glyph, ButtonState state, int scale = 1);

// The application and tray icon, `size` pixels square.
Surface DrawIcon(int size);
// The sizes the hicolor icon theme's folders are made for.
inline constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A cut crystal: the elongated hexagon `points` (top corner first, clockwise) split at
// (cx, cy) into six facets lit from the upper left, with a pale outline.
void CutCrystal(cairo_t* cr, const double (&points)[6][2], double cx, double cy,
                double outline_width, double outline_alpha);

// The desktop widget: a round medallion, kWidgetSize pixels square, transparent outside.
inline constexpr int kWidgetSize = 96;
inline constexpr int kWidgetFrames = 24;
inline constexpr int kWidgetFrameCentiseconds = 7;
// The frames of its endless loop, and the still picture the widget keeps when it cannot
// show the animation.
std::vector<Surface> DrawWidgetFrames();
Surface DrawWidgetStill();

}  // namespace artwork
