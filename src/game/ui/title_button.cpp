/*
 * Draws a title-strip button and turns pointer events into its signals. The enter, leave, press
 * and release handlers only update the hover and press flags and queue a redraw; drawing then
 * picks a picture from those flags, or falls back to the vector glyph. A click needs both a left
 * press that began here and a release inside the button.
 */
#include "game/ui/title_button.h"

#include <gdkmm/general.h>

#include "game/ui/skin_picture.h"

namespace gamelogin {
namespace {

// The title text's colour, so that drawn glyphs match the strip.
constexpr double kGlyphRed = 184 / 255.0;
constexpr double kGlyphGreen = 152 / 255.0;
constexpr double kGlyphBlue = 91 / 255.0;

}  // namespace

TitleButton::TitleButton(TitleGlyph glyph, const ResourceSource& resources,
                         const std::string& resource_stem, int size)
    : glyph_(glyph), size_(size) {
  set_size_request(size, size);
  add_events(Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK | Gdk::BUTTON_PRESS_MASK |
             Gdk::BUTTON_RELEASE_MASK);
  if (!resource_stem.empty()) {
    normal_ = LoadSkinPicture(resources, resource_stem + "up", size);
    hover_ = LoadSkinPicture(resources, resource_stem + "over", size);
    pressed_ = LoadSkinPicture(resources, resource_stem + "down", size);
  }
}

bool TitleButton::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  Glib::RefPtr<Gdk::Pixbuf> picture = normal_;
  // The pressed look needs the pointer over the button, so dragging off while holding shows the
  // normal picture again. A missing pressed picture falls back to hover, then normal.
  if (pressing_ && hovering_ && pressed_) {
    picture = pressed_;
  } else if (hovering_ && hover_) {
    picture = hover_;
  }
  if (picture) {
    Gdk::Cairo::set_source_pixbuf(cr, picture, 0, 0);
    cr->paint();
    return true;
  }
  DrawGlyph(cr);
  return true;
}

void TitleButton::DrawGlyph(const Cairo::RefPtr<Cairo::Context>& cr) const {
  const double s = size_;
  if (hovering_) {
    cr->set_source_rgba(1, 1, 1, pressing_ ? 0.25 : 0.12);
    cr->rectangle(0, 0, s, s);
    cr->fill();
  }
  // The brightest channel stays below 1 when raised: 184 / 255 * 1.2 is about 0.87.
  const double brightness = hovering_ ? 1.2 : 1.0;
  cr->set_source_rgb(kGlyphRed * brightness, kGlyphGreen * brightness, kGlyphBlue * brightness);
  cr->set_line_width(1.5);
  const double a = s * 0.28;  // inner margin
  const double b = s - a;
  switch (glyph_) {
    case TitleGlyph::Menu:
      for (double y : {s * 0.33, s * 0.5, s * 0.67}) {
        cr->move_to(a, y);
        cr->line_to(b, y);
      }
      break;
    case TitleGlyph::Tray:
      cr->move_to(a, a);
      cr->line_to(s / 2, b);
      cr->line_to(b, a);
      break;
    case TitleGlyph::Minimize:
      cr->move_to(a, b);
      cr->line_to(b, b);
      break;
    case TitleGlyph::Maximize:
      cr->rectangle(a, a, b - a, b - a);
      break;
    case TitleGlyph::Restore:
      // Two overlapping squares: at size 25, a is 7 and b is 18, so the front one spans (7, 10) to
      // (15, 18) and the open outline behind it ends at (15, 15).
      cr->rectangle(a, a + 3, b - a - 3, b - a - 3);
      cr->move_to(a + 3, a + 3);
      cr->line_to(a + 3, a);
      cr->line_to(b, a);
      cr->line_to(b, b - 3);
      cr->line_to(b - 3, b - 3);
      break;
    case TitleGlyph::Close:
      cr->move_to(a, a);
      cr->line_to(b, b);
      cr->move_to(b, a);
      cr->line_to(a, b);
      break;
  }
  cr->stroke();
}

bool TitleButton::on_enter_notify_event(GdkEventCrossing*) {
  hovering_ = true;
  queue_draw();
  return false;
}

bool TitleButton::on_leave_notify_event(GdkEventCrossing*) {
  hovering_ = false;
  queue_draw();
  return false;
}

bool TitleButton::on_button_press_event(GdkEventButton* event) {
  if (event->type == GDK_BUTTON_PRESS && event->button == 1) {
    pressing_ = true;
    queue_draw();
  }
  // Handled: a press on a button must not start a window drag.
  return true;
}

bool TitleButton::on_button_release_event(GdkEventButton* event) {
  // The widget that took the press also gets the release when the pointer has left it, so the
  // coordinates can be negative or past the size.
  const bool inside = event->x >= 0 && event->y >= 0 && event->x < get_allocated_width() &&
                      event->y < get_allocated_height();
  const bool click = event->button == 1 && pressing_ && inside;
  if (event->button == 1) {
    pressing_ = false;
    queue_draw();
  }
  if (inside) {
    // Goes out for whichever button was released, and before the click signal.
    mouse_up_.emit(event);
  }
  if (click) {
    clicked_.emit();
  }
  return true;
}

}  // namespace gamelogin
