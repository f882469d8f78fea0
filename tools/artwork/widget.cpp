#include <cmath>

#include "artwork.h"

namespace artwork {
namespace {

constexpr double kCentre = kWidgetSize / 2.0;
constexpr double kRingRadius = kWidgetSize / 2.0 - 3;
constexpr double kFieldRadius = kRingRadius - 7;

// Where the crystal's six corners are when it floats `lift` pixels above its rest.
struct CrystalShape {
  double points[6][2];
  double cx;
  double cy;
};

CrystalShape Crystal(double lift) {
  const double cx = kCentre;
  const double cy = kCentre - lift;
  return {{{cx, cy - 29},
           {cx + 13, cy - 10},
           {cx + 13, cy + 10},
           {cx, cy + 29},
           {cx - 13, cy + 10},
           {cx - 13, cy - 10}},
          cx,
          cy};
}

void CrystalPath(cairo_t* cr, const CrystalShape& crystal) {
  cairo_move_to(cr, crystal.points[0][0], crystal.points[0][1]);
  for (int i = 1; i < 6; ++i) {
    cairo_line_to(cr, crystal.points[i][0], crystal.points[i][1]);
  }
  cairo_close_path(cr);
}

// A four-pointed twinkle of the given reach.
void Twinkle(cairo_t* cr, double x, double y, double reach, double alpha) {
  if (reach <= 0.1) {
    return;
  }
  const double waist = reach * 0.22;
  cairo_move_to(cr, x, y - reach);
  cairo_line_to(cr, x + waist, y - waist);
  cairo_line_to(cr, x + reach, y);
  cairo_line_to(cr, x + waist, y + waist);
  cairo_line_to(cr, x, y + reach);
  cairo_line_to(cr, x - waist, y + waist);
  cairo_line_to(cr, x - reach, y);
  cairo_line_to(cr, x - waist, y - waist);
  cairo_close_path(cr);
  SetColour(cr, kCream, alpha);
  cairo_fill(cr);
}

// One moment of the loop, `phase` in [0, 1): the rays turn by one ray spacing, the crystal
// rises and sinks once, a glint sweeps over it and three twinkles light up in turn.
Surface DrawWidgetAt(double phase) {
  const double turn = 2 * M_PI * phase;
  Surface image = NewImage(kWidgetSize, kWidgetSize);
  Context context = NewContext(image.get());
  cairo_t* cr = context.get();

  Pattern gold = Gold(kCentre - kRingRadius, kCentre + kRingRadius);
  cairo_set_source(cr, gold.get());
  cairo_arc(cr, kCentre, kCentre, kRingRadius, 0, 2 * M_PI);
  cairo_fill(cr);

  Pattern field = Radial(kCentre, kCentre - 10, 4, kFieldRadius);
  AddStop(field.get(), 0, {0.18, 0.27, 0.52});
  AddStop(field.get(), 1, {0.05, 0.06, 0.16});
  cairo_set_source(cr, field.get());
  cairo_arc(cr, kCentre, kCentre, kFieldRadius, 0, 2 * M_PI);
  cairo_fill(cr);

  // Twelve rays, a twelfth of a turn per loop, so the last frame leads into the first.
  SetColour(cr, kEmber, 0.22);
  for (int i = 0; i < 12; ++i) {
    const double angle = i * M_PI / 6 + phase * M_PI / 6;
    cairo_move_to(cr, kCentre, kCentre);
    cairo_arc(cr, kCentre, kCentre, kFieldRadius - 1, angle - 0.09, angle + 0.09);
    cairo_close_path(cr);
  }
  cairo_fill(cr);

  // The crystal's glow breathes with its float.
  const double breath = 0.5 + 0.5 * std::sin(turn);
  Pattern halo = Radial(kCentre, kCentre, 2, kFieldRadius - 4);
  AddStop(halo.get(), 0, kCrystal, 0.25 + 0.30 * breath);
  AddStop(halo.get(), 1, kCrystal, 0);
  cairo_set_source(cr, halo.get());
  cairo_arc(cr, kCentre, kCentre, kFieldRadius - 4, 0, 2 * M_PI);
  cairo_fill(cr);

  const CrystalShape crystal = Crystal(2.0 * std::sin(turn));
  CutCrystal(cr, crystal.points, crystal.cx, crystal.cy, 1, 0.85);

  // A slanted band of light crosses the crystal in the first half of the loop.
  cairo_save(cr);
  CrystalPath(cr, crystal);
  cairo_clip(cr);
  const double sweep = phase * 2.0;
  if (sweep < 1.0) {
    const double x = kCentre - 30 + 60 * sweep;
    Pattern band = Linear(x - 7, 0, x + 7, 0);
    AddStop(band.get(), 0, {1, 1, 1}, 0);
    AddStop(band.get(), 0.5, {1, 1, 1}, 0.75);
    AddStop(band.get(), 1, {1, 1, 1}, 0);
    cairo_set_source(cr, band.get());
    cairo_move_to(cr, x - 7 + 12, crystal.cy - 32);
    cairo_line_to(cr, x + 7 + 12, crystal.cy - 32);
    cairo_line_to(cr, x + 7 - 12, crystal.cy + 32);
    cairo_line_to(cr, x - 7 - 12, crystal.cy + 32);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);

  const double twinkles[3][3] = {{kCentre + 21, kCentre - 20, 0.0},
                                 {kCentre - 24, kCentre - 6, 1.0 / 3},
                                 {kCentre + 17, kCentre + 22, 2.0 / 3}};
  for (const auto& twinkle : twinkles) {
    const double lit = std::sin(2 * M_PI * (phase - twinkle[2]));
    Twinkle(cr, twinkle[0], twinkle[1], 6.0 * std::fmax(lit, 0.0), 0.95);
  }

  cairo_set_source(cr, gold.get());
  cairo_set_line_width(cr, 1.2);
  cairo_arc(cr, kCentre, kCentre, kRingRadius - 3.5, 0, 2 * M_PI);
  cairo_stroke(cr);
  return image;
}

}  // namespace

std::vector<Surface> DrawWidgetFrames() {
  std::vector<Surface> frames;
  for (int i = 0; i < kWidgetFrames; ++i) {
    frames.push_back(DrawWidgetAt(static_cast<double>(i) / kWidgetFrames));
  }
  return frames;
}

Surface DrawWidgetStill() {
  // A moment with the glint on the crystal and one twinkle lit.
  return DrawWidgetAt(0.25);
}

}  // namespace artwork
