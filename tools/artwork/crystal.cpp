/*
 * Draws a six-sided crystal as flat triangles around an inner point, then strokes the outline over
 * them.
 */
#include "artwork.h"

namespace artwork {

void CutCrystal(cairo_t* cr, const double (&points)[6][2], double cx, double cy,
                double outline_width, double outline_alpha) {
  // Facets from the top one clockwise: lit from the upper left, darkest at the bottom.
  const double shades[6] = {0.95, 0.70, 0.45, 0.30, 0.55, 0.85};
  for (int i = 0; i < 6; ++i) {
    const auto& a = points[i];
    // The modulo joins the last corner to the first, closing the ring of facets.
    const auto& b = points[(i + 1) % 6];
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, a[0], a[1]);
    cairo_line_to(cr, b[0], b[1]);
    cairo_close_path(cr);
    const double s = shades[i];
    // The added 0.1 keeps dark facets from going black; the largest result, 0.86 * 0.95 + 0.1 =
    // 0.917, stays below 1.
    SetColour(cr, {kCrystal.r * s + 0.1, kCrystal.g * s + 0.1, kCrystal.b * s + 0.1});
    cairo_fill(cr);
  }
  SetColour(cr, {0.9, 1.0, 1.0}, outline_alpha);
  cairo_set_line_width(cr, outline_width);
  cairo_move_to(cr, points[0][0], points[0][1]);
  for (int i = 1; i < 6; ++i) {
    cairo_line_to(cr, points[i][0], points[i][1]);
  }
  cairo_close_path(cr);
  cairo_stroke(cr);
}

}  // namespace artwork
