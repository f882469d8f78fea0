/*
 * Computes where the game window goes, how its inside is divided and what a point on it means.
 * ChooseGamePlacement falls back on DefaultGamePlacement when the saved bounds filled the work
 * area. Placement works in desktop coordinates, while layout and hit tests count from the window's
 * own top left corner.
 */
#include "game/game_window_geometry.h"

#include <array>
#include <utility>

#include "util/monitor_placement.h"

namespace gamelogin {
namespace {

constexpr int32_t kEdge = 3;
constexpr int32_t kCorner = 10;
// Screens at least this large leave a wider margin around the default window.
constexpr int32_t kWideScreen = 1366;
constexpr int32_t kTallScreen = 960;
// A saved window this close to the screen's full size counts as filling it.
constexpr int32_t kFillSlack = 5;
constexpr int32_t kTitleLabelHeight = 13;
constexpr int32_t kTitleLabelWidth = 801;
constexpr int32_t kTitleLabelGap = 5;
constexpr int32_t kTitleRectLeft = 32;
constexpr int32_t kTitleRectTop = 1;

Rect Edges(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Rect{left, top, right - left, bottom - top};
}

}  // namespace

// A rectangle of zero or negative width or height holds no point, so an edge handle squeezed out
// of a tiny window is never hit.
bool RectHolds(const Rect& rect, int32_t x, int32_t y) {
  return x >= rect.Left && x < rect.Left + rect.Width && y >= rect.Top &&
         y < rect.Top + rect.Height;
}

ScreenMetrics ScreenOf(const MonitorArea& monitor) {
  ScreenMetrics screen(monitor.Geometry.Width, monitor.Geometry.Height, monitor.WorkArea.Height);
  screen.Left = monitor.Geometry.Left;
  screen.Top = monitor.Geometry.Top;
  screen.WorkArea = monitor.WorkArea;
  return screen;
}

// A 1920 × 1080 screen at the origin gives 1664 × 880 at (128, 50), a 1280 × 800 one 1180 × 720 at
// (50, 20), before the fit into the work area. Width and height pick their margins separately.
Rect DefaultGamePlacement(const ScreenMetrics& screen) {
  Rect r;
  r.Width = screen.Width >= kWideScreen ? screen.Width - 256 : screen.Width - 100;
  r.Height = screen.Height >= kTallScreen ? screen.Height - 200 : screen.Height - 80;
  // The margins are 256/100 and 200/80 pixels, so these divisions are exact.
  r.Left = screen.Left + (screen.Width - r.Width) / 2;
  // A quarter of the spare height goes above the window and the rest below.
  r.Top = screen.Top + (screen.Height - r.Height) / 4;
  return FitIntoWorkArea(r, screen.WorkArea);
}

Rect ChooseGamePlacement(const ScreenMetrics& screen, const Rect& saved) {
  const Rect work_area = screen.WorkArea;
  // The corner must match exactly; only the size has slack. In a 1920 × 1040 work area, 1915 ×
  // 1035 at its corner counts as filling it, 1914 × 1035 does not.
  const bool filled_screen = saved.Left == work_area.Left && saved.Top == work_area.Top &&
                             saved.Width >= work_area.Width - kFillSlack &&
                             saved.Height >= work_area.Height - kFillSlack;
  if (filled_screen) {
    return DefaultGamePlacement(screen);
  }
  const MonitorArea monitor{Rect{screen.Left, screen.Top, screen.Width, screen.Height}, work_area};
  return ClearOfPanels(saved, monitor);
}

Rect MaximizedGameBounds(const ScreenMetrics& screen) {
  return screen.WorkArea;
}

GameWindowLayout LayoutGameWindow(int32_t width, int32_t height) {
  GameWindowLayout l;
  l.Browser = Rect{kEdge, kTitleIconSize, width - 2 * kEdge, height - kTitleIconSize - kEdge};
  // The buttons are placed from right to left, each from its neighbour. At width 1000: close 980,
  // maximise and restore 962, minimise 944, tray 926, menu 908; the title strip then runs from 32
  // to 906, two pixels short of the menu button.
  l.CloseLeft = width - kTitleButtonSize - 2;
  l.MaxLeft = l.CloseLeft - kTitleButtonSize;
  l.RestoreLeft = l.CloseLeft - kTitleButtonSize;
  l.MinLeft = l.MaxLeft - kTitleButtonSize;
  l.TrayLeft = l.MinLeft - kTitleButtonSize;
  l.MenuLeft = l.TrayLeft - kTitleButtonSize;
  l.TitleRect =
      Edges(kTitleRectLeft, kTitleRectTop, l.MenuLeft - 2, kTitleRectTop + kTitleIconSize - 2);
  return l;
}

Rect TitleLabelBounds() {
  return Rect{kTitleIconSize + kTitleLabelGap, (kTitleIconSize - kTitleLabelHeight) / 2,
              kTitleLabelWidth, kTitleLabelHeight};
}

FrameHit HitTestGameFrame(int32_t x, int32_t y, int32_t width, int32_t height, bool maximized,
                          bool fixed_size_mode) {
  if (maximized || fixed_size_mode) {
    return FrameHit::Default;
  }
  const int32_t w = width;
  const int32_t h = height;
  // Corners first, so a point near a corner never counts as the edge beside it.
  const std::array<std::pair<Rect, FrameHit>, 8> handles = {{
      {Edges(0, 0, kCorner, kCorner), FrameHit::TopLeft},
      {Edges(w - kCorner, h - kCorner, w, h), FrameHit::BottomRight},
      {Edges(w - kCorner, 0, w, kCorner), FrameHit::TopRight},
      {Edges(0, h - kCorner, kCorner, h), FrameHit::BottomLeft},
      {Edges(kEdge, 0, w - kEdge, kEdge), FrameHit::Top},
      {Edges(0, kEdge, kEdge, h - kEdge), FrameHit::Left},
      {Edges(w - kEdge, kEdge, w, h - kEdge), FrameHit::Right},
      {Edges(kEdge, h - kEdge, w - kEdge, h), FrameHit::Bottom},
  }};
  // The first match wins: in an 800 × 600 window (5, 2) lies in both the corner square and the top
  // edge and gives TopLeft, while (12, 2) gives Top.
  for (const auto& [rect, hit] : handles) {
    if (RectHolds(rect, x, y)) {
      return hit;
    }
  }
  return FrameHit::Default;
}

// The lower bound keeps out a count of 0, which is even too.
bool TitlePressToggles(const Rect& title_rect, int32_t x, int32_t y, int press_count) {
  return press_count >= 2 && press_count % 2 == 0 && RectHolds(title_rect, x, y);
}

bool CanDragGameWindow(bool maximized, bool fixed_size_mode) {
  return !maximized && !fixed_size_mode;
}

}  // namespace gamelogin
