/*
 * Paints the icon in layers on a 64-unit grid, which one scale fits to the requested size: a gold
 * shield, a smaller blue one that leaves a gold rim, a crystal and a glint.
 */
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
  // Shrinks about (32, 33), so the top tip moves from y 4 to 33 - 0.84 * 29 = 8.64. Restoring the
  // matrix leaves the finished path alone, and the gradient below is placed in full grid units
  // again.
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
  CutCrystal(cr, points, 32, 32, 1, 0.85);

  Pattern glint = Radial(29, 22, 0, 8);
  AddStop(glint.get(), 0, {1, 1, 1}, 0.9);
  AddStop(glint.get(), 1, {1, 1, 1}, 0);
  cairo_set_source(cr, glint.get());
  cairo_arc(cr, 29, 22, 8, 0, 2 * M_PI);
  cairo_fill(cr);
  return icon;
}

}  // namespace artwork
