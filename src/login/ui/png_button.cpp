/*
 * Shows one of three pictures in an event box and turns a left press and a release over it into
 * one clicked signal. Pointer events keep two flags, pointer inside and press held, and swap the
 * picture to match. Size and opaque region both come from the loaded pictures.
 */
#include "login/ui/png_button.h"

#include <gdkmm/general.h>

#include <algorithm>

#include "ui/resource_images.h"

namespace gamelogin {

TPNGButton::TPNGButton(int width, int height) {
  set_visible_window(false);
  set_size_request(width, height);
  add_events(Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK | Gdk::BUTTON_PRESS_MASK |
             Gdk::BUTTON_RELEASE_MASK);
  add(image_);
  image_.show();
}

void TPNGButton::LoadImages(const ResourceSource& resources, const std::string& normal,
                            const std::string& over, const std::string& down) {
  // Loaded in the order pressed, over, normal, as the skin lists them.
  if (auto picture = PixbufFromResource(resources, down)) {
    down_ = picture;
  }
  if (auto picture = PixbufFromResource(resources, over)) {
    over_ = picture;
  }
  if (auto picture = PixbufFromResource(resources, normal)) {
    normal_ = picture;
  }
  int width = 0;
  int height = 0;
  // Width and height are taken separately: pictures of 30x20 and 32x18 give 32x20. With none
  // loaded, the constructor's size stays.
  for (const auto& picture : {normal_, over_, down_}) {
    if (picture) {
      width = std::max(width, picture->get_width());
      height = std::max(height, picture->get_height());
    }
  }
  if (width > 0 && height > 0) {
    set_size_request(width, height);
  }
  ShowPicture(normal_);
}

Cairo::RefPtr<Cairo::Region> TPNGButton::OpaqueRegion() const {
  Cairo::RefPtr<Cairo::Region> region = Cairo::Region::create();
  // All three pictures are joined, so the region holds for every state and need not change on
  // hover or press.
  for (const auto& picture : {normal_, over_, down_}) {
    if (!picture) {
      continue;
    }
    const auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, picture->get_width(),
                                                     picture->get_height());
    const auto cr = Cairo::Context::create(surface);
    Gdk::Cairo::set_source_pixbuf(cr, picture, 0, 0);
    cr->paint();
    region->do_union(Gdk::Cairo::create_region_from_surface(surface));
  }
  return region;
}

// A missing picture leaves the one on screen in place.
void TPNGButton::ShowPicture(const Glib::RefPtr<Gdk::Pixbuf>& picture) {
  if (picture) {
    image_.set(picture);
  }
}

bool TPNGButton::on_enter_notify_event(GdkEventCrossing*) {
  inside_ = true;
  // Coming back with the button still held shows the pressed picture again, because leaving does
  // not clear pressed_.
  ShowPicture(pressed_ ? down_ : (over_ ? over_ : normal_));
  return false;
}

bool TPNGButton::on_leave_notify_event(GdkEventCrossing*) {
  inside_ = false;
  ShowPicture(normal_);
  return false;
}

bool TPNGButton::on_button_press_event(GdkEventButton* event) {
  if (event->button == 1 && event->type == GDK_BUTTON_PRESS) {
    pressed_ = true;
    ShowPicture(down_);
  }
  // Every press is consumed, so it does not reach the parent window, where it could start a drag.
  return true;
}

bool TPNGButton::on_button_release_event(GdkEventButton* event) {
  if (event->button != 1 || !pressed_) {
    return true;
  }
  // Cleared before the signal, so handlers find the button already released. A release outside
  // ends the press without a click.
  pressed_ = false;
  ShowPicture(inside_ && over_ ? over_ : normal_);
  if (inside_) {
    clicked_.emit();
  }
  return true;
}

}  // namespace gamelogin
