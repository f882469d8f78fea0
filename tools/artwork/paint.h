// Small cairo helpers shared by the drawings: owned surfaces and contexts, colours,
// gradients, a few shapes and a box blur for soft shadows.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace artwork {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

struct Rgb {
  double r;
  double g;
  double b;
};

// A fully transparent ARGB32 image of `width` x `height` units, `scale` pixels to the unit
// (2 for screens at double scale); drawing on it is in units.
Surface NewImage(int width, int height, int scale = 1);
Context NewContext(cairo_surface_t* surface);

Pattern Linear(double x0, double y0, double x1, double y1);
Pattern Radial(double cx, double cy, double r0, double r1);
void AddStop(cairo_pattern_t* pattern, double offset, Rgb colour, double alpha = 1.0);
void SetColour(cairo_t* cr, Rgb colour, double alpha = 1.0);

// Polished gold running from light at y0 to dark at y1 (or the other way when inverted),
// the metal of every frame, rim and ornament.
Pattern Gold(double y0, double y1, bool inverted = false);

void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
// A rhombus centred on (cx, cy), the small ornament at corners and line ends.
void Diamond(cairo_t* cr, double cx, double cy, double half_width, double half_height);

// Blurs every channel of an ARGB32 image with `passes` box filters of the given radius (in
// the image's units), which comes close to a Gaussian and keeps premultiplied colour
// consistent.
void BoxBlur(cairo_surface_t* surface, int radius, int passes);

// A deterministic pseudo-random sequence, so that regenerated images are byte-identical.
class Random {
 public:
  explicit Random(unsigned seed) : state_(seed) {}
  // Uniform in [0, 1).
  double Next();

 private:
  unsigned long long state_;
};

// Writes the image as an RGBA PNG; throws std::runtime_error when it cannot.
void WritePng(cairo_surface_t* surface, const std::string& path);

}  // namespace artwork
