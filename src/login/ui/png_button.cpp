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
  // Moved to a screen of another scale: the picture made for it.
  property_scale_factor().signal_changed().connect([this] { ShowPicture(shown_); });
}

void TPNGButton::LoadImages(const ResourceSource& resources, const std::string& normal,
                            const std::string& over, const std::string& down) {
  // Loaded in the order pressed, over, normal, as the skin lists them.
  const auto load = [&resources](const std::string& name, Glib::RefPtr<Gdk::Pixbuf>& picture,
                                 Glib::RefPtr<Gdk::Pixbuf>& sharp) {
    if (auto loaded = PixbufFromResource(resources, name)) {
      picture = loaded;
      sharp = PixbufFromResource(resources, name + "@2x");
    }
  };
  load(down, down_, sharp_down_);
  load(over, over_, sharp_over_);
  load(normal, normal_, sharp_normal_);
  int width = 0;
  int height = 0;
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

void TPNGButton::ShowPicture(const Glib::RefPtr<Gdk::Pixbuf>& picture) {
  if (!picture) {
    return;
  }
  shown_ = picture;
  if (const Glib::RefPtr<Gdk::Pixbuf> sharp = SharpOf(picture); sharp && get_scale_factor() >= 2) {
    // Two pixels to the unit: the button keeps its size and shows every pixel.
    image_.set(Cairo::RefPtr<Cairo::Surface>(
        new Cairo::Surface(gdk_cairo_surface_create_from_pixbuf(sharp->gobj(), 2, nullptr), true)));
    return;
  }
  image_.set(picture);
}

Glib::RefPtr<Gdk::Pixbuf> TPNGButton::SharpOf(const Glib::RefPtr<Gdk::Pixbuf>& picture) const {
  if (picture == normal_) {
    return sharp_normal_;
  }
  if (picture == over_) {
    return sharp_over_;
  }
  return picture == down_ ? sharp_down_ : Glib::RefPtr<Gdk::Pixbuf>();
}

bool TPNGButton::on_enter_notify_event(GdkEventCrossing*) {
  inside_ = true;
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
  return true;
}

bool TPNGButton::on_button_release_event(GdkEventButton* event) {
  if (event->button != 1 || !pressed_) {
    return true;
  }
  pressed_ = false;
  ShowPicture(inside_ && over_ ? over_ : normal_);
  if (inside_) {
    clicked_.emit();
  }
  return true;
}

}  // namespace gamelogin
