#include <cmath>

#include "artwork.h"

namespace artwork {
namespace {

constexpr int kSize = 29;
constexpr double kCentre = kSize / 2.0;

struct Look {
  Rgb gem_light;
  Rgb gem_dark;
  Rgb glyph;
  bool pressed;
};

Look LookOf(ButtonGlyph glyph, ButtonState state) {
  const bool close = glyph == ButtonGlyph::Close;
  // Close is a ruby, minimise a sapphire; hovering lights the gem, pressing sinks it.
  const Rgb light = close ? Rgb{0.86, 0.22, 0.20} : Rgb{0.22, 0.52, 0.86};
  const Rgb dark = close ? Rgb{0.38, 0.04, 0.06} : Rgb{0.05, 0.16, 0.38};
  switch (state) {
    case ButtonState::Over:
      return {{std::fmin(light.r + 0.14, 1), std::fmin(light.g + 0.14, 1),
               std::fmin(light.b + 0.14, 1)},
              light,
              {1, 1, 1},
              false};
    case ButtonState::Down:
      return {dark, {dark.r * 0.6, dark.g * 0.6, dark.b * 0.6}, {0.88, 0.80, 0.62}, true};
    case ButtonState::Up:
      break;
  }
  return {light, dark, {1.0, 0.95, 0.82}, false};
}

void Glyph(cairo_t* cr, ButtonGlyph glyph, double shift) {
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double c = kCentre + shift;
  if (glyph == ButtonGlyph::Close) {
    cairo_move_to(cr, c - 4.5, c - 4.5);
    cairo_line_to(cr, c + 4.5, c + 4.5);
    cairo_move_to(cr, c + 4.5, c - 4.5);
    cairo_line_to(cr, c - 4.5, c + 4.5);
  } else {
    cairo_move_to(cr, c - 5, c + 2.5);
    cairo_line_to(cr, c + 5, c + 2.5);
  }
  cairo_stroke(cr);
}

}  // namespace

Surface DrawButton(ButtonGlyph glyph, ButtonState state, int scale) {
  const Look look = LookOf(glyph, state);
  Surface button = NewImage(kSize, kSize, scale);
  Context cr = NewContext(button.get());
  cairo_t* c = cr.get();

  Pattern gold = Gold(1, kSize - 1, look.pressed);
  cairo_set_source(c, gold.get());
  cairo_arc(c, kCentre, kCentre, 13.5, 0, 2 * M_PI);
  cairo_fill(c);
  SetColour(c, {0.25, 0.15, 0.05}, 0.8);
  cairo_set_line_width(c, 1);
  cairo_arc(c, kCentre, kCentre, 10.9, 0, 2 * M_PI);
  cairo_stroke(c);

  Pattern gem = Radial(kCentre - 3, kCentre - 4, 1, 12);
  AddStop(gem.get(), 0, look.gem_light);
  AddStop(gem.get(), 1, look.gem_dark);
  cairo_set_source(c, gem.get());
  cairo_arc(c, kCentre, kCentre, 10.4, 0, 2 * M_PI);
  cairo_fill(c);

  if (!look.pressed) {
    cairo_save(c);
    cairo_translate(c, kCentre, kCentre - 5);
    cairo_scale(c, 7, 3.6);
    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(c);
    SetColour(c, {1, 1, 1}, 0.28);
    cairo_fill(c);
  }

  const double shift = look.pressed ? 0.8 : 0;
  SetColour(c, {0, 0, 0}, 0.45);
  Glyph(c, glyph, shift + 0.7);
  SetColour(c, look.glyph);
  Glyph(c, glyph, shift);
  return button;
}

}  // namespace artwork
