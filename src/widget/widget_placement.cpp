#include "widget/widget_placement.h"

namespace gamelogin {

Rect WidgetPlacement(const Rect& monitor, const Rect& work_area, int32_t width, int32_t height) {
  return Rect{monitor.Left + monitor.Width - 2 * width, monitor.Top + work_area.Height - 2 * height,
              width, height};
}

}  // namespace gamelogin
