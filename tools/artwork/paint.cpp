#include "paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace artwork {

Surface NewImage(int width, int height, int scale) {
  Surface surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a cairo image");
  }
  cairo_surface_set_device_scale(surface.get(), scale, scale);
  return surface;
}

Context NewContext(cairo_surface_t* surface) {
  return Context(cairo_create(surface));
}

Pattern Linear(double x0, double y0, double x1, double y1) {
  return Pattern(cairo_pattern_create_linear(x0, y0, x1, y1));
}

Pattern Radial(double cx, double cy, double r0, double r1) {
  return Pattern(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
}

void AddStop(cairo_pattern_t* pattern, double offset, Rgb colour, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, alpha);
}

void SetColour(cairo_t* cr, Rgb colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

Pattern Gold(double y0, double y1, bool inverted) {
  // Inverting swaps the end points and leaves the stops alone. Past either end cairo holds the end
  // colour.
  Pattern gold = inverted ? Linear(0, y1, 0, y0) : Linear(0, y0, 0, y1);
  AddStop(gold.get(), 0.0, {1.00, 0.93, 0.66});
  AddStop(gold.get(), 0.35, {0.91, 0.72, 0.36});
  AddStop(gold.get(), 0.55, {0.66, 0.45, 0.17});
  AddStop(gold.get(), 0.80, {0.86, 0.66, 0.31});
  AddStop(gold.get(), 1.0, {0.45, 0.29, 0.10});
  return gold;
}

void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
  const double quarter = M_PI / 2;
  // Without a new sub-path, a line would join the path's last point to the first arc. cairo_arc
  // adds the straight sides between the corners in the same way.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -quarter, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, quarter);
  cairo_arc(cr, x + radius, y + height - radius, radius, quarter, 2 * quarter);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

void Diamond(cairo_t* cr, double cx, double cy, double half_width, double half_height) {
  cairo_move_to(cr, cx, cy - half_height);
  cairo_line_to(cr, cx + half_width, cy);
  cairo_line_to(cr, cx, cy + half_height);
  cairo_line_to(cr, cx - half_width, cy);
  cairo_close_path(cr);
}

namespace {

// One box filter along a row or column of `count` pixels, `step` bytes apart. Pixels
// beyond the ends count as transparent, so a shadow fades out instead of smearing.
void BlurLine(unsigned char* first, int count, int step, int radius, std::vector<uint8_t>& copy) {
  // Sums are read from a copy, since pixels already written would otherwise feed into later ones.
  copy.resize(static_cast<size_t>(count) * 4);
  for (int i = 0; i < count; ++i) {
    std::copy_n(first + static_cast<ptrdiff_t>(i) * step, 4, copy.begin() + i * 4);
  }
  const int window = 2 * radius + 1;
  for (int channel = 0; channel < 4; ++channel) {
    auto at = [&](int i) { return (i < 0 || i >= count) ? 0 : copy[i * 4 + channel]; };
    // The sum starts as the window around pixel 0; each step then adds the pixel entering and
    // drops the one leaving. With radius 1, the values 90, 0, 0 give sums 90, 90, 0 and results
    // 30, 30, 0.
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) {
      sum += at(i);
    }
    for (int i = 0; i < count; ++i) {
      first[static_cast<ptrdiff_t>(i) * step + channel] = static_cast<uint8_t>(sum / window);
      sum += at(i + radius + 1) - at(i - radius);
    }
  }
}

}  // namespace

void BoxBlur(cairo_surface_t* surface, int units, int passes) {
  double scale = 1;
  cairo_surface_get_device_scale(surface, &scale, nullptr);
  const int radius = static_cast<int>(units * scale);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<uint8_t> copy;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) {
      BlurLine(data + static_cast<ptrdiff_t>(y) * stride, width, 4, radius, copy);
    }
    for (int x = 0; x < width; ++x) {
      BlurLine(data + static_cast<ptrdiff_t>(x) * 4, height, stride, radius, copy);
    }
  }
  cairo_surface_mark_dirty(surface);
}

double Random::Next() {
  // Unsigned overflow wraps modulo 2^64. The top 53 bits, as many as a double holds exactly, stay
  // below 1 once divided by 2^53.
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
}

void WritePng(cairo_surface_t* surface, const std::string& path) {
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(path + ": " + cairo_status_to_string(status));
  }
}

}  // namespace artwork
