// A small image button of the game window's title strip with three pictures (normal, hover,
// pressed), no caption and no frame. Pictures come from the skin's resources when it has them;
// otherwise the button draws its glyph itself, so a skin without them still gives working
// buttons.
#pragma once

#include <gdkmm/pixbuf.h>
#include <gtkmm/drawingarea.h>
#include <sigc++/signal.h>

#include <string>

#include "platform/resources.h"

namespace gamelogin {

enum class TitleGlyph { Menu, Tray, Minimize, Maximize, Restore, Close };

class TitleButton : public Gtk::DrawingArea {
 public:
  // `resource_stem`: the skin's picture names in `resources` are stem + "up", "over",
  // "down"; empty for buttons the skin has no pictures for.
  TitleButton(TitleGlyph glyph, const ResourceSource& resources, const std::string& resource_stem,
              int size);

  // A click: press and release of the left button inside the button.
  sigc::signal<void()>& signal_clicked() { return clicked_; }
  // Any button released inside the button, with the release event (the menu pops up there).
  sigc::signal<void(GdkEventButton*)>& signal_mouse_up() { return mouse_up_; }

 private:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_enter_notify_event(GdkEventCrossing* event) override;
  bool on_leave_notify_event(GdkEventCrossing* event) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_button_release_event(GdkEventButton* event) override;

  void DrawGlyph(const Cairo::RefPtr<Cairo::Context>& cr) const;

  TitleGlyph glyph_;
  int size_;
  Glib::RefPtr<Gdk::Pixbuf> normal_;
  Glib::RefPtr<Gdk::Pixbuf> hover_;
  Glib::RefPtr<Gdk::Pixbuf> pressed_;
  bool hovering_ = false;
  bool pressing_ = false;
  sigc::signal<void()> clicked_;
  sigc::signal<void(GdkEventButton*)> mouse_up_;
};

}  // namespace gamelogin
