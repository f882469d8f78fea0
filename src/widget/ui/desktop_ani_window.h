// The desktop widget window TKivDesktopAniS5: a borderless, animated picture on the
// desktop, below other windows and off the taskbar. A double-click or its menu starts the
// launcher; any button drags it; its menu also ends it after a question.
#pragma once

#include <gdkmm/pixbuf.h>
#include <gdkmm/pixbufanimation.h>
#include <gtkmm/image.h>
#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/window.h>

#include <optional>
#include <string>

#include "platform/resources.h"
#include "startup/launcher_profile.h"
#include "startup/startup_sequence.h"
#include "widget/desktop_widget.h"

namespace gamelogin {

struct DesktopWidgetContext {
  const ResourceSource& Resources;
  const LauncherProfile& Profile;
  const LauncherTexts& Texts;
  StartFlags Flags;
  std::string ProgramPath;   // the widget's own program file
  std::string ConfigFolder;  // the user's configuration folder, for the log-on entry
  StartProgramFn StartProgram;
};

class TKivDesktopAniS5 : public Gtk::Window {
 public:
  // Runs the creation steps: picture, log-on entry, launcher path, menu, size and place,
  // and the launcher's start when the log-on entry started this widget.
  explicit TKivDesktopAniS5(DesktopWidgetContext context);

  TKivDesktopAniS5(const TKivDesktopAniS5&) = delete;
  TKivDesktopAniS5& operator=(const TKivDesktopAniS5&) = delete;

  // Shows the window and puts it below every other window.
  void ShowAtBottom();

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_motion_notify_event(GdkEventMotion* event) override;
  bool on_button_release_event(GdkEventButton* event) override;
  bool on_window_state_event(GdkEventWindowState* event) override;
  bool on_delete_event(GdkEventAny* event) override;

 private:
  void FormCreate();
  // Puts the animation into img1, or the still picture when it cannot be had; returns the
  // picture whose shape the window takes.
  Glib::RefPtr<Gdk::Pixbuf> LoadPicture();
  void SetWindowClass();
  void ShapeToPicture(const Glib::RefPtr<Gdk::Pixbuf>& picture);
  void PlaceOnMonitor();
  void img1DblClick();
  void img1MouseDown(GdkEventButton* event);
  void mniN1Click();
  void mnicloseClick();
  void StartLauncher();
  // Ends the message loop, and with it the widget program.
  void EndWidget();

  DesktopWidgetContext context_;
  std::string widget_src_path_;
  Gtk::Image img1_;
  Gtk::Menu pm1_;
  Gtk::MenuItem mniN1_;
  Gtk::MenuItem mniclose_;
  // The press that may become a drag (any button) or, for the right button, a menu.
  struct Press {
    guint Button;
    double RootX;
    double RootY;
    guint32 Time;
  };
  std::optional<Press> press_;
};

}  // namespace gamelogin
