#include <cmath>

#include "artwork.h"

namespace artwork {
namespace {

constexpr int kWidth = 1219;
// Leaves room for the shadow: the panel ends at y 150 + 565 = 715, the shade lies 5 lower and its
// blur spreads at most 3 * 10 pixels, so it reaches 750 of 751.
constexpr int kHeight = 751;

// The panel that carries everything, and the medallion that rises above its top edge.
constexpr double kPanelX = 70;
constexpr double kPanelY = 150;
constexpr double kPanelW = 1090;
constexpr double kPanelH = 565;
constexpr double kPanelRadius = 26;
constexpr double kCrestX = 255;
constexpr double kCrestY = 128;
constexpr double kCrestRadius = 80;

// Where the login page goes, and the picture frame beside it.
constexpr double kPageX = 456;
constexpr double kPageY = 225;
constexpr double kPageW = 656;
constexpr double kPageH = 438;
// The picture ends at x 98 + 328 = 426 and the page starts at 456; their frames, 8 pixels each,
// leave 14 between them.
constexpr double kSceneX = 98;
constexpr double kSceneW = 328;

constexpr Rgb kNight{0.05, 0.07, 0.17};
constexpr Rgb kDusk{0.17, 0.22, 0.42};
constexpr Rgb kHorizon{0.42, 0.32, 0.52};
constexpr Rgb kStoneTop{0.17, 0.15, 0.27};
constexpr Rgb kStoneBottom{0.09, 0.08, 0.16};

void Silhouette(cairo_t* cr) {
  RoundedRect(cr, kPanelX, kPanelY, kPanelW, kPanelH, kPanelRadius);
  // Keeps the circle apart from the panel's outline, or a line would join the two.
  cairo_new_sub_path(cr);
  cairo_arc(cr, kCrestX, kCrestY, kCrestRadius + 6, 0, 2 * M_PI);
}

// The soft shade around the whole shape that lets the skin fade into the desktop.
void Shadow(cairo_t* target, int scale) {
  Surface shade = NewImage(kWidth, kHeight, scale);
  {
    Context cr = NewContext(shade.get());
    cairo_translate(cr.get(), 0, 5);
    Silhouette(cr.get());
    cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_WINDING);
    SetColour(cr.get(), {0.02, 0.01, 0.05}, 0.8);
    cairo_fill(cr.get());
  }
  BoxBlur(shade.get(), 10, 3);
  cairo_set_source_surface(target, shade.get(), 0, 0);
  cairo_paint(target);
}

void Panel(cairo_t* cr) {
  RoundedRect(cr, kPanelX, kPanelY, kPanelW, kPanelH, kPanelRadius);
  Pattern stone = Linear(0, kPanelY, 0, kPanelY + kPanelH);
  AddStop(stone.get(), 0, kStoneTop);
  AddStop(stone.get(), 1, kStoneBottom);
  cairo_set_source(cr, stone.get());
  cairo_fill_preserve(cr);

  // A dim vignette keeps the eye on the middle of the panel.
  Pattern vignette = Radial(kPanelX + kPanelW / 2, kPanelY + kPanelH / 2, 200, 700);
  AddStop(vignette.get(), 0, {0, 0, 0}, 0);
  AddStop(vignette.get(), 1, {0, 0, 0}, 0.35);
  cairo_set_source(cr, vignette.get());
  cairo_fill(cr);

  // Faint diagonal tracery, like worn engraving on the stone.
  cairo_save(cr);
  RoundedRect(cr, kPanelX, kPanelY, kPanelW, kPanelH, kPanelRadius);
  cairo_clip(cr);
  SetColour(cr, kCream, 0.025);
  cairo_set_line_width(cr, 1);
  // Each line climbs at 45 degrees and so moves right by the panel's height. The first therefore
  // starts at 70 - 565 = -495 and just reaches the top left corner; the clip cuts off whatever
  // overshoots.
  for (double x = kPanelX - kPanelH; x < kPanelX + kPanelW; x += 14) {
    cairo_move_to(cr, x, kPanelY + kPanelH);
    cairo_line_to(cr, x + kPanelH, kPanelY);
  }
  cairo_stroke(cr);
  cairo_restore(cr);

  Pattern gold = Gold(kPanelY, kPanelY + kPanelH);
  cairo_set_source(cr, gold.get());
  cairo_set_line_width(cr, 4);
  // A stroke is centred on its path, so an inset of 2 puts the outer edge of the 4-pixel line on
  // the panel's edge. The radius shrinks by the same 2 to keep the corners concentric.
  RoundedRect(cr, kPanelX + 2, kPanelY + 2, kPanelW - 4, kPanelH - 4, kPanelRadius - 2);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.2);
  RoundedRect(cr, kPanelX + 10, kPanelY + 10, kPanelW - 20, kPanelH - 20, kPanelRadius - 9);
  cairo_stroke(cr);

  for (double x : {kPanelX + 10 + 16, kPanelX + kPanelW - 10 - 16}) {
    for (double y : {kPanelY + 10 + 16, kPanelY + kPanelH - 10 - 16}) {
      Diamond(cr, x, y, 5, 7);
      cairo_fill(cr);
    }
  }
}

// A gilded frame drawn around a rectangle, its inside left as given.
void Frame(cairo_t* cr, double x, double y, double width, double height) {
  Pattern gold = Gold(y - 8, y + height + 8);
  cairo_set_source(cr, gold.get());
  cairo_set_line_width(cr, 5);
  // The gold line covers 3 to 8 pixels outside the rectangle and the dark one 1 to 3, so they meet
  // and stay off the content.
  cairo_rectangle(cr, x - 5.5, y - 5.5, width + 11, height + 11);
  cairo_stroke(cr);
  SetColour(cr, {0.03, 0.02, 0.05}, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, x - 2, y - 2, width + 4, height + 4);
  cairo_stroke(cr);
  cairo_set_source(cr, gold.get());
  for (double cx : {x - 5.5, x + width + 5.5}) {
    for (double cy : {y - 5.5, y + height + 5.5}) {
      Diamond(cr, cx, cy, 7, 7);
      cairo_fill(cr);
    }
  }
}

void Stars(cairo_t* cr, double x, double y, double width, double height) {
  // The fixed seed gives the same sky on every run. Each star takes four numbers in order, so
  // adding or removing a draw changes the stars after it.
  Random random(4417);
  for (int i = 0; i < 90; ++i) {
    const double sx = x + random.Next() * width;
    // The power crowds the stars towards the top: a draw of 0.5 becomes about 0.33, so roughly
    // half of them lie in the upper third of the area.
    const double sy = y + std::pow(random.Next(), 1.6) * height;
    const double size = 0.5 + random.Next() * 1.3;
    SetColour(cr, kCream, 0.35 + 0.6 * random.Next());
    cairo_arc(cr, sx, sy, size, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// A ridge of mountains: peaks at the given x with heights above `base`.
void Ridge(cairo_t* cr, double left, double right, double base, const double (*peaks)[2], int count,
           Rgb colour, double alpha) {
  // Closing the shape 200 pixels below the base relies on the caller's clip to hide the excess.
  // Peaks have to be listed from left to right. Their heights are subtracted because y grows
  // downwards: 150 above a base of 553 peaks at 403.
  cairo_move_to(cr, left, base + 200);
  cairo_line_to(cr, left, base);
  for (int i = 0; i < count; ++i) {
    cairo_line_to(cr, peaks[i][0], base - peaks[i][1]);
  }
  cairo_line_to(cr, right, base);
  cairo_line_to(cr, right, base + 200);
  cairo_close_path(cr);
  SetColour(cr, colour, alpha);
  cairo_fill(cr);
}

void Castle(cairo_t* cr, double base) {
  const Rgb stone{0.05, 0.05, 0.11};
  SetColour(cr, stone);
  // Hill, curtain wall, keep and two towers with pointed roofs.
  cairo_move_to(cr, 120, base + 40);
  cairo_curve_to(cr, 170, base - 10, 300, base - 20, 360, base + 40);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, 175, base - 40, 120, 40);
  cairo_rectangle(cr, 215, base - 95, 42, 60);
  cairo_fill(cr);
  for (double tower : {172.0, 282.0}) {
    cairo_rectangle(cr, tower, base - 70, 20, 70);
    cairo_fill(cr);
    cairo_move_to(cr, tower - 4, base - 70);
    cairo_line_to(cr, tower + 10, base - 102);
    cairo_line_to(cr, tower + 24, base - 70);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 211, base - 95);
  cairo_line_to(cr, 236, base - 140);
  cairo_line_to(cr, 261, base - 95);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Battlements 6 wide with gaps of 4 stand on the wall's top edge. The last starts at 287 and
  // ends at 293, inside the wall's end at 295.
  for (double x = 177; x < 295; x += 10) {
    cairo_rectangle(cr, x, base - 46, 6, 6);
  }
  cairo_fill(cr);

  // Lit windows.
  SetColour(cr, kEmber, 0.9);
  const double windows[][2] = {{229, -80}, {243, -80}, {236, -62}, {180, -52},
                               {290, -52}, {200, -24}, {270, -24}};
  for (const auto& window : windows) {
    RoundedRect(cr, window[0], base + window[1], 4, 7, 1.5);
    cairo_fill(cr);
  }
}

// The picture beside the login page: a castle under a moonlit sky.
void Scene(cairo_t* cr) {
  const double top = kPageY;
  const double height = kPageH;
  // The clip holds in the cairo_paint calls, which fill everything they may, and the ridges, which
  // run past the bottom. It has to be lifted before Frame, which draws outside this rectangle.
  cairo_save(cr);
  cairo_rectangle(cr, kSceneX, top, kSceneW, height);
  cairo_clip(cr);

  Pattern sky = Linear(0, top, 0, top + height);
  AddStop(sky.get(), 0, kNight);
  AddStop(sky.get(), 0.55, kDusk);
  AddStop(sky.get(), 0.85, kHorizon);
  AddStop(sky.get(), 1, {0.20, 0.14, 0.28});
  cairo_set_source(cr, sky.get());
  cairo_paint(cr);

  Stars(cr, kSceneX, top, kSceneW, height * 0.6);

  const double moon_x = kSceneX + 238;
  const double moon_y = top + 88;
  Pattern halo = Radial(moon_x, moon_y, 20, 110);
  AddStop(halo.get(), 0, kCream, 0.35);
  AddStop(halo.get(), 1, kCream, 0);
  cairo_set_source(cr, halo.get());
  cairo_paint(cr);
  // The gradient's centre lies 8 pixels up and left of the disc's, so the moon is brightest there.
  // The far rim, about 41 pixels away, keeps the last colour, which cairo holds beyond radius 36.
  Pattern moon = Radial(moon_x - 8, moon_y - 8, 4, 36);
  AddStop(moon.get(), 0, {1.0, 0.99, 0.93});
  AddStop(moon.get(), 1, {0.88, 0.84, 0.72});
  cairo_set_source(cr, moon.get());
  cairo_arc(cr, moon_x, moon_y, 30, 0, 2 * M_PI);
  cairo_fill(cr);

  // Comes to 225 + 438 - 110 = 553. From here the layers go from far to near, and the mist comes
  // last so that it veils the castle's foot.
  const double base = top + height - 110;
  const double far[][2] = {{140, 120}, {185, 60}, {230, 150}, {275, 70},
                           {330, 125}, {380, 55}, {410, 95}};
  Ridge(cr, kSceneX, kSceneX + kSceneW, base, far, 7, {0.26, 0.20, 0.38}, 1);
  const double near[][2] = {{130, 40}, {170, 85}, {215, 30}, {300, 60}, {350, 20}, {400, 75}};
  Ridge(cr, kSceneX, kSceneX + kSceneW, base + 40, near, 6, {0.11, 0.09, 0.20}, 1);
  Castle(cr, base + 40);

  // Mist along the valley floor.
  Pattern mist = Linear(0, base + 20, 0, top + height);
  AddStop(mist.get(), 0, {0.75, 0.72, 0.90}, 0);
  AddStop(mist.get(), 0.5, {0.75, 0.72, 0.90}, 0.22);
  AddStop(mist.get(), 1, {0.10, 0.08, 0.18}, 0.9);
  cairo_set_source(cr, mist.get());
  cairo_rectangle(cr, kSceneX, base + 20, kSceneW, top + height - base - 20);
  cairo_fill(cr);

  cairo_restore(cr);
  Frame(cr, kSceneX, top, kSceneW, height);
}

void PageWell(cairo_t* cr) {
  SetColour(cr, {0.03, 0.03, 0.07});
  cairo_rectangle(cr, kPageX, kPageY, kPageW, kPageH);
  cairo_fill(cr);
  Frame(cr, kPageX, kPageY, kPageW, kPageH);
}

// The empty title plaque above the login page: a ribbon with swallow-tail ends.
void TitlePlaque(cairo_t* cr) {
  // Centred on the page: (600 + 968) / 2 = 784 = 456 + 656 / 2. These are plain numbers, so a
  // change to the page's x or width has to be repeated here.
  const double left = 600;
  const double right = 968;
  const double top = 166;
  const double bottom = 206;
  const double middle = (top + bottom) / 2;
  // The tails hang 4 pixels lower and are filled first, so that the outlined cloth lies over their
  // inner ends.
  cairo_move_to(cr, left - 34, top + 4);
  cairo_line_to(cr, left, top + 4);
  cairo_line_to(cr, left, bottom + 4);
  cairo_line_to(cr, left - 34, bottom + 4);
  cairo_line_to(cr, left - 20, middle + 4);
  cairo_close_path(cr);
  cairo_move_to(cr, right + 34, top + 4);
  cairo_line_to(cr, right, top + 4);
  cairo_line_to(cr, right, bottom + 4);
  cairo_line_to(cr, right + 34, bottom + 4);
  cairo_line_to(cr, right + 20, middle + 4);
  cairo_close_path(cr);
  SetColour(cr, {0.32, 0.06, 0.09});
  cairo_fill(cr);

  RoundedRect(cr, left, top, right - left, bottom - top, 6);
  Pattern cloth = Linear(0, top, 0, bottom);
  AddStop(cloth.get(), 0, {0.62, 0.13, 0.16});
  AddStop(cloth.get(), 1, {0.36, 0.05, 0.09});
  cairo_set_source(cr, cloth.get());
  cairo_fill_preserve(cr);
  Pattern gold = Gold(top, bottom);
  cairo_set_source(cr, gold.get());
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  RoundedRect(cr, left + 5, top + 5, right - left - 10, bottom - top - 10, 3);
  cairo_stroke(cr);
  const double centre = (left + right) / 2;
  Diamond(cr, centre, top, 9, 9);
  cairo_fill(cr);
  Diamond(cr, centre, top, 4, 4);
  SetColour(cr, kCrystal);
  cairo_fill(cr);
}

// The medallion on the panel's top edge: a gilded ring round a cut crystal.
void Crest(cairo_t* cr) {
  Pattern gold = Gold(kCrestY - kCrestRadius, kCrestY + kCrestRadius);
  cairo_set_source(cr, gold.get());
  cairo_arc(cr, kCrestX, kCrestY, kCrestRadius, 0, 2 * M_PI);
  cairo_fill(cr);

  // Twelve rays between the ring and the field.
  Pattern field = Radial(kCrestX, kCrestY - 20, 10, kCrestRadius);
  AddStop(field.get(), 0, {0.18, 0.27, 0.52});
  AddStop(field.get(), 1, {0.05, 0.06, 0.16});
  cairo_set_source(cr, field.get());
  cairo_arc(cr, kCrestX, kCrestY, kCrestRadius - 9, 0, 2 * M_PI);
  cairo_fill(cr);
  SetColour(cr, kEmber, 0.18);
  for (int i = 0; i < 12; ++i) {
    // Rays are 30 degrees apart and 0.16 radians, about 9 degrees, wide. The arc call also draws
    // the first side out from the centre, and closing the path draws the second.
    const double angle = i * M_PI / 6;
    cairo_move_to(cr, kCrestX, kCrestY);
    cairo_arc(cr, kCrestX, kCrestY, kCrestRadius - 10, angle - 0.08, angle + 0.08);
    cairo_close_path(cr);
  }
  cairo_fill(cr);

  // The crystal: an elongated hexagon split into lit and shaded facets.
  const double cx = kCrestX;
  const double cy = kCrestY;
  const double points[6][2] = {{cx, cy - 56}, {cx + 24, cy - 20}, {cx + 24, cy + 20},
                               {cx, cy + 56}, {cx - 24, cy + 20}, {cx - 24, cy - 20}};
  CutCrystal(cr, points, cx, cy, 1.2, 0.8);

  // The alpha reaches 0 at radius 22, the edge of the circle filled below, so no rim shows.
  Pattern glint = Radial(cx - 8, cy - 26, 0, 22);
  AddStop(glint.get(), 0, {1, 1, 1}, 0.9);
  AddStop(glint.get(), 1, {1, 1, 1}, 0);
  cairo_set_source(cr, glint.get());
  cairo_arc(cr, cx - 8, cy - 26, 22, 0, 2 * M_PI);
  cairo_fill(cr);

  cairo_set_source(cr, gold.get());
  cairo_set_line_width(cr, 1.5);
  cairo_arc(cr, kCrestX, kCrestY, kCrestRadius - 4.5, 0, 2 * M_PI);
  cairo_stroke(cr);
}

// A thin gilded rule along the panel's foot with a gem at its middle.
void FootRule(cairo_t* cr) {
  const double y = 690;
  const double middle = kPanelX + kPanelW / 2;
  // The gradient spans only the 16 pixels of the middle ornament, which therefore shows the whole
  // run from light to dark.
  Pattern gold = Gold(y - 8, y + 8);
  cairo_set_source(cr, gold.get());
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, kPanelX + 60, y);
  cairo_line_to(cr, kPanelX + kPanelW - 60, y);
  cairo_stroke(cr);
  Diamond(cr, middle, y, 14, 8);
  cairo_fill(cr);
  Diamond(cr, middle, y, 6, 4);
  SetColour(cr, kCrystal);
  cairo_fill(cr);
  for (double x : {kPanelX + 60, kPanelX + kPanelW - 60}) {
    // The gem left its crystal colour as the source, so gold has to be set again.
    cairo_set_source(cr, gold.get());
    Diamond(cr, x, y, 5, 5);
    cairo_fill(cr);
  }
}

}  // namespace

Surface DrawSkin(int scale) {
  Surface skin = NewImage(kWidth, kHeight, scale);
  Context cr = NewContext(skin.get());
  Shadow(cr.get(), scale);
  Panel(cr.get());
  Scene(cr.get());
  PageWell(cr.get());
  TitlePlaque(cr.get());
  FootRule(cr.get());
  Crest(cr.get());
  return skin;
}

}  // namespace artwork
