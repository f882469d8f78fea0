#include <cmath>

#include "artwork.h"

namespace artwork {
namespace {

// The shield outline on a 64-unit grid.
void Shield(cairo_t* cr) {
  cairo_move_to(cr, 32, 4);
  cairo_curve_to(cr, 40, 8, 48, 9, 56, 8);
  cairo_curve_to(cr, 57, 30, 52, 48, 32, 61);
  cairo_curve_to(cr, 12, 48, 7, 30, 8, 8);
  cairo_curve_to(cr, 16, 9, 24, 8, 32, 4);
  cairo_close_path(cr);
}

}  // namespace

Surface DrawIcon(int size) {
  Surface icon = NewImage(size, size);
  Context context = NewContext(icon.get());
  cairo_t* cr = context.get();
  cairo_scale(cr, size / 64.0, size / 64.0);

  Shield(cr);
  Pattern gold = Gold(4, 61);
  cairo_set_source(cr, gold.get());
  cairo_fill(cr);

  cairo_save(cr);
  cairo_translate(cr, 32, 33);
  cairo_scale(cr, 0.84, 0.84);
  cairo_translate(cr, -32, -33);
  Shield(cr);
  cairo_restore(cr);
  Pattern field = Radial(32, 22, 2, 40);
  AddStop(field.get(), 0, {0.22, 0.33, 0.62});
  AddStop(field.get(), 1, {0.05, 0.06, 0.18});
  cairo_set_source(cr, field.get());
  cairo_fill(cr);

  // The same cut crystal as on the skin's medallion.
  const double points[6][2] = {{32, 13}, {41, 26}, {41, 38}, {32, 52}, {23, 38}, {23, 26}};
  const double shades[6] = {0.95, 0.70, 0.45, 0.30, 0.55, 0.85};
  for (int i = 0; i < 6; ++i) {
    const auto& a = points[i];
    const auto& b = points[(i + 1) % 6];
    cairo_move_to(cr, 32, 32);
    cairo_line_to(cr, a[0], a[1]);
    cairo_line_to(cr, b[0], b[1]);
    cairo_close_path(cr);
    const double s = shades[i];
    SetColour(cr, {0.30 * s + 0.1, 0.80 * s + 0.1, 0.86 * s + 0.1});
    cairo_fill(cr);
  }
  SetColour(cr, {0.9, 1.0, 1.0}, 0.85);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, points[0][0], points[0][1]);
  for (int i = 1; i < 6; ++i) {
    cairo_line_to(cr, points[i][0], points[i][1]);
  }
  cairo_close_path(cr);
  cairo_stroke(cr);

  Pattern glint = Radial(29, 22, 0, 8);
  AddStop(glint.get(), 0, {1, 1, 1}, 0.9);
  AddStop(glint.get(), 1, {1, 1, 1}, 0);
  cairo_set_source(cr, glint.get());
  cairo_arc(cr, 29, 22, 8, 0, 2 * M_PI);
  cairo_fill(cr);
  return icon;
}

}  // namespace artwork
