// Geometry of the borderless game window: its default placement for a screen, the layout of
// the browser, the title-strip buttons and the double-click strip, and which part of the
// frame resizes the window. Pure functions of explicit sizes so every screen can be tried.
#pragma once

#include <cstdint>

#include "util/monitors.h"
#include "util/rect.h"

namespace gamelogin {

// The monitor the game window is on.
struct ScreenMetrics {
  ScreenMetrics() = default;
  // A monitor at the desktop's origin whose work area is its top `work_area_height` rows.
  ScreenMetrics(int32_t width, int32_t height, int32_t work_area_height)
      : Width(width),
        Height(height),
        WorkAreaHeight(work_area_height),
        WorkArea{0, 0, width, work_area_height} {}

  int32_t Width = 0;
  int32_t Height = 0;
  // Height of the work area (the screen less docks and panels).
  int32_t WorkAreaHeight = 0;
  // Where the monitor lies on the desktop.
  int32_t Left = 0;
  int32_t Top = 0;
  // The work area in desktop coordinates.
  Rect WorkArea;
};

ScreenMetrics ScreenOf(const MonitorArea& monitor);

inline constexpr int32_t kGameMinWidth = 130;
inline constexpr int32_t kGameMinHeight = 50;
inline constexpr int32_t kTitleIconSize = 24;
inline constexpr int32_t kTitleButtonSize = 18;
inline constexpr int32_t kTitleButtonTop = 2;

// The bounds the game window gets when nothing was saved or the saved bounds are not used:
// sized by the monitor, placed from its corner, and kept inside its work area.
Rect DefaultGamePlacement(const ScreenMetrics& screen);

// The bounds PlaceWindow moves to: `saved` (read with the defaults for missing keys) unless
// it describes a window that filled the work area from its corner, then the defaults. Saved
// bounds are moved out from under a top or left panel.
Rect ChooseGamePlacement(const ScreenMetrics& screen, const Rect& saved);

// The bounds of the maximised window: the monitor's work area.
Rect MaximizedGameBounds(const ScreenMetrics& screen);

struct GameWindowLayout {
  Rect Browser;
  // Lefts of the title-strip buttons; all sit at kTitleButtonTop. Maximise and restore
  // share one place, only one of them is visible.
  int32_t CloseLeft = 0;
  int32_t MaxLeft = 0;
  int32_t RestoreLeft = 0;
  int32_t MinLeft = 0;
  int32_t TrayLeft = 0;
  int32_t MenuLeft = 0;
  // The strip in which a double-click toggles maximise and restore (right and bottom
  // exclusive).
  Rect TitleRect;
};

// Layout for a window of `width` × `height`.
GameWindowLayout LayoutGameWindow(int32_t width, int32_t height);

// Where the title text label sits beside the icon (fixed at creation).
Rect TitleLabelBounds();

// Which part of the frame a client point is on.
enum class FrameHit {
  Default,  // not a resize handle: the window's normal handling
  Left,
  Right,
  Top,
  TopLeft,
  TopRight,
  Bottom,
  BottomLeft,
  BottomRight,
};

// Corners are 10 pixels, edges 3. A maximised window and one of a size fixed by the game
// page have no resize handles.
FrameHit HitTestGameFrame(int32_t x, int32_t y, int32_t width, int32_t height, bool maximized,
                          bool fixed_size_mode);

// A press on the window or its title moves the window, except when maximised or fixed.
bool CanDragGameWindow(bool maximized, bool fixed_size_mode);

// True when (x, y) lies in `rect` (left and top inclusive, right and bottom exclusive).
bool RectHolds(const Rect& rect, int32_t x, int32_t y);

// Whether a press at (x, y) toggles maximise and restore: it lies in the title strip and
// ends a double-click. `press_count` numbers the presses of a run of quick presses (GDK's
// count: 1, 2, 3, ...); each pair of them is a double-click, so presses 2, 4, 6 ... toggle,
// and a player who double-clicks again at once toggles back.
bool TitlePressToggles(const Rect& title_rect, int32_t x, int32_t y, int press_count);

}  // namespace gamelogin
