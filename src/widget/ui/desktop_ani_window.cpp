#include "widget/ui/desktop_ani_window.h"

#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gdkmm/general.h>
#include <gtk/gtk.h>
#include <gtkmm/messagedialog.h>

#include <utility>

#include "log/handler_errors.h"
#include "log/write_log.h"
#include "ui/current_monitors.h"
#include "ui/own_decorations.h"
#include "ui/question_icon.h"
#include "ui/resource_images.h"
#include "widget/autorun_entry.h"
#include "widget/widget_placement.h"

namespace gamelogin {
namespace {

constexpr const char* kAnimationResource = "gifres";
// The widget's own picture, kept when the animation is missing or broken.
constexpr const char* kStillResource = "widgetstill";

}  // namespace

TKivDesktopAniS5::TKivDesktopAniS5(DesktopWidgetContext context) : context_(std::move(context)) {
  FormCreate();
}

void TKivDesktopAniS5::FormCreate() {
  set_decorated(false);
  KeepOwnDecorations(*this);
  set_resizable(false);
  set_skip_taskbar_hint(true);
  set_skip_pager_hint(true);
  set_keep_below(true);
  // Outside its round picture the widget shows the desktop: with a compositor through
  // per-pixel alpha, without one through the window's shape.
  if (const Glib::RefPtr<Gdk::Visual> rgba = get_screen()->get_rgba_visual()) {
    gtk_widget_set_visual(GTK_WIDGET(gobj()), rgba->gobj());
  }
  set_app_paintable(true);
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::BUTTON_MOTION_MASK);

  const Glib::RefPtr<Gdk::Pixbuf> picture = LoadPicture();
  add(img1_);
  img1_.show();

  if (context_.Profile.RegisterAutorun) {
    RegisterAutorun(context_.ConfigFolder, context_.Profile.AutorunValueName, context_.ProgramPath);
  }
  widget_src_path_ = ReadWidgetSrcPath(context_.ProgramPath);

  mniN1_.set_label(context_.Texts.TxtMenuStartGame);
  mniclose_.set_label(context_.Texts.TxtMenuStopAnimation);
  pm1_.append(mniN1_);
  pm1_.append(mniclose_);
  mniN1_.signal_activate().connect(sigc::mem_fun(*this, &TKivDesktopAniS5::mniN1Click));
  mniclose_.signal_activate().connect(sigc::mem_fun(*this, &TKivDesktopAniS5::mnicloseClick));
  pm1_.show_all();

  if (picture) {
    set_default_size(picture->get_width(), picture->get_height());
    resize(picture->get_width(), picture->get_height());
    ShapeToPicture(picture);
  }
  PlaceOnMonitor();
  SetWindowClass();

  if (WidgetStartsLauncherAtCreation(context_.Profile, context_.Flags)) {
    StartLauncher();
  }
}

Glib::RefPtr<Gdk::Pixbuf> TKivDesktopAniS5::LoadPicture() {
  if (const Glib::RefPtr<Gdk::PixbufAnimation> animation =
          AnimationFromResource(context_.Resources, kAnimationResource)) {
    // The image plays the frames at the delays the file gives them.
    img1_.set(animation);
    // One still image stands for the whole animation when the window is sized and shaped, so the
    // outline does not follow the frames.
    return animation->get_static_image();
  }
  Log("TKivDesktopAniS5: no animation in resource gifres, showing the still picture");
  const Glib::RefPtr<Gdk::Pixbuf> still = PixbufFromResource(context_.Resources, kStillResource);
  if (still) {
    img1_.set(still);
  }
  // This is null when the still picture is missing too; FormCreate then skips sizing and shaping.
  return still;
}

void TKivDesktopAniS5::SetWindowClass() {
  // The class is how every other start finds this widget on the display.
  realize();
  GdkWindow* window = get_window()->gobj();
  if (!GDK_IS_X11_WINDOW(window)) {
    return;
  }
  std::string name = g_get_prgname() != nullptr ? g_get_prgname() : "gamelogin";
  std::string window_class(kWidgetWindowClass);
  XClassHint hint{name.data(), window_class.data()};
  XSetClassHint(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &hint);
}

void TKivDesktopAniS5::ShapeToPicture(const Glib::RefPtr<Gdk::Pixbuf>& picture) {
  const auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, picture->get_width(),
                                                   picture->get_height());
  const auto cr = Cairo::Context::create(surface);
  Gdk::Cairo::set_source_pixbuf(cr, picture, 0, 0);
  cr->paint();
  const Cairo::RefPtr<Cairo::Region> opaque = Gdk::Cairo::create_region_from_surface(surface);
  // Clicks on the transparent part fall through to whatever lies below. This applies with and
  // without a compositor.
  input_shape_combine_region(opaque);
  // A bounding shape reaches X only when set before the window is shown.
  if (!get_screen()->is_composited()) {
    shape_combine_region(opaque);
  }
}

void TKivDesktopAniS5::PlaceOnMonitor() {
  const MonitorSet monitors = CurrentMonitors();
  // With no monitor known there is no work area to place against, and the check also guards the
  // index below.
  if (monitors.Monitors.empty()) {
    return;
  }
  const MonitorArea& primary = monitors.Monitors[monitors.Primary];
  int width = 0;
  int height = 0;
  get_default_size(width, height);
  const Rect place = WidgetPlacement(primary.Geometry, primary.WorkArea, width, height);
  move(place.Left, place.Top);
}

void TKivDesktopAniS5::ShowAtBottom() {
  // Showing comes first, since mapping a window can raise it; lowering it beforehand could be
  // undone.
  show();
  get_window()->lower();
}

bool TKivDesktopAniS5::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  cr->save();
  // SOURCE overwrites the pixels with full transparency. Under the default OVER operator, painting
  // with alpha 0 would change nothing and old frames would shine through. The save and restore
  // keep this operator away from the drawing of the child image.
  cr->set_operator(Cairo::OPERATOR_SOURCE);
  cr->set_source_rgba(0, 0, 0, 0);
  cr->paint();
  cr->restore();
  return Gtk::Window::on_draw(cr);
}

bool TKivDesktopAniS5::on_button_press_event(GdkEventButton* event) {
  // GTK delivers a double-click's second press as an ordinary press first, so press_ is set by
  // then. Clearing it keeps a small movement before the release from starting a drag.
  if (event->type == GDK_2BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY) {
    press_.reset();
    img1DblClick();
    return true;
  }
  if (event->type == GDK_BUTTON_PRESS) {
    img1MouseDown(event);
    return true;
  }
  return Gtk::Window::on_button_press_event(event);
}

void TKivDesktopAniS5::img1MouseDown(GdkEventButton* event) {
  // A press becomes a drag once the pointer moves; a right click that does not move
  // opens the menu when released.
  press_ = Press{event->button, event->x_root, event->y_root, event->time};
}

bool TKivDesktopAniS5::on_motion_notify_event(GdkEventMotion* event) {
  // Movement below the desktop's drag threshold is ignored, so a slightly shaky click still counts
  // as a click.
  if (press_ &&
      gtk_drag_check_threshold(GTK_WIDGET(gobj()), static_cast<int>(press_->RootX),
                               static_cast<int>(press_->RootY), static_cast<int>(event->x_root),
                               static_cast<int>(event->y_root))) {
    // The press is copied out before it is cleared. Clearing it means the drag starts once, and a
    // right-button drag opens no menu on release.
    const Press press = *press_;
    press_.reset();
    // The window manager takes over from here, using the button, position and time of the original
    // press rather than those of this motion.
    begin_move_drag(static_cast<int>(press.Button), static_cast<int>(press.RootX),
                    static_cast<int>(press.RootY), press.Time);
    return true;
  }
  return Gtk::Window::on_motion_notify_event(event);
}

bool TKivDesktopAniS5::on_button_release_event(GdkEventButton* event) {
  // Read before the reset: press_ still being set means that no drag began since the button went
  // down.
  const bool menu = press_ && press_->Button == GDK_BUTTON_SECONDARY;
  press_.reset();
  if (menu) {
    pm1_.popup_at_pointer(reinterpret_cast<GdkEvent*>(event));
    return true;
  }
  return Gtk::Window::on_button_release_event(event);
}

bool TKivDesktopAniS5::on_window_state_event(GdkEventWindowState* event) {
  // Minimising is refused: the widget comes straight back.
  if ((event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0 &&
      (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0) {
    deiconify();
  }
  return Gtk::Window::on_window_state_event(event);
}

void TKivDesktopAniS5::img1DblClick() {
  StartLauncher();
}

void TKivDesktopAniS5::mniN1Click() {
  StartLauncher();
}

void TKivDesktopAniS5::mnicloseClick() {
  Gtk::MessageDialog prompt(context_.Texts.TxtQuitConfirm, false, Gtk::MESSAGE_QUESTION,
                            Gtk::BUTTONS_OK_CANCEL, true);
  prompt.set_title(context_.Texts.TxtQuitCaption);
  ShowQuestionIcon(prompt);
  // The widget sits below every window in a corner; the question belongs in plain sight.
  prompt.set_position(Gtk::WIN_POS_CENTER);
  prompt.set_default_response(Gtk::RESPONSE_CANCEL);
  if (prompt.run() == Gtk::RESPONSE_OK) {
    EndWidget();
  }
}

bool TKivDesktopAniS5::on_delete_event(GdkEventAny*) {
  // Closed by the window manager: the widget is the program's main window, so it ends.
  EndWidget();
  // Returning true keeps GTK from destroying the window itself, so the object stays valid while
  // the loop winds down.
  return true;
}

void TKivDesktopAniS5::EndWidget() {
  // gtk_main_quit may be called only while a gtk_main loop runs; outside one this method does
  // nothing.
  if (gtk_main_level() > 0) {
    gtk_main_quit();
  }
}

void TKivDesktopAniS5::StartLauncher() {
  if (const Result<void> started = context_.StartProgram(LauncherLaunch(widget_src_path_));
      !started) {
    ReportFailure("TKivDesktopAniS5", started.Error());
  }
}

}  // namespace gamelogin
