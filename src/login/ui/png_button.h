// TPNGButton: an image button with a normal, a mouse-over and a pressed picture, sized to
// the largest of them; a click is a press and release over the button.
#pragma once

#include <cairomm/region.h>
#include <gdkmm/pixbuf.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/image.h>

#include <string>

#include "platform/resources.h"

namespace gamelogin {

class TPNGButton : public Gtk::EventBox {
 public:
  TPNGButton(int width, int height);

  // Loads the three pictures from resources; a missing one keeps the picture it had.
  void LoadImages(const ResourceSource& resources, const std::string& normal,
                  const std::string& over, const std::string& down);

  sigc::signal<void>& signal_clicked() { return clicked_; }

  // Where any of the pictures is not fully transparent, in the button's own coordinates;
  // empty before pictures are loaded. A shaped window shows its buttons through this, so
  // that their transparent corners show what lies behind the window.
  Cairo::RefPtr<Cairo::Region> OpaqueRegion() const;

 private:
  bool on_enter_notify_event(GdkEventCrossing* event) override;
  bool on_leave_notify_event(GdkEventCrossing* event) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_button_release_event(GdkEventButton* event) override;
  void ShowPicture(const Glib::RefPtr<Gdk::Pixbuf>& picture);

  Gtk::Image image_;
  Glib::RefPtr<Gdk::Pixbuf> normal_, over_, down_;
  bool inside_ = false;
  bool pressed_ = false;
  sigc::signal<void> clicked_;
};

}  // namespace gamelogin
