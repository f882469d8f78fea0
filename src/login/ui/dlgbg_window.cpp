#include "login/ui/dlgbg_window.h"

#include <gdkmm/general.h>
#include <gdkmm/seat.h>
#include <glibmm/main.h>
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>
#include <gtkmm/messagedialog.h>

#include <optional>
#include <utility>

#include "log/write_log.h"
#include "login/background_layer.h"
#include "login/login_form_setup.h"
#include "ui/current_monitors.h"
#include "ui/unreported_minimize.h"
#include "ui/window_stacking.h"
#include "util/monitor_placement.h"

namespace gamelogin {
namespace {

bool DrawnAtFullStrength(double alpha) {
  return alpha >= 1.0;
}

}  // namespace

TDLGBG::TDLGBG(std::future<DecodedLayerImage> skin, std::string title) : title_(std::move(title)) {
  FormCreate(std::move(skin));
}

TDLGBG::~TDLGBG() {
  tmr1_.disconnect();
  follower_configured_.disconnect();
  follower_mapped_.disconnect();
}

void TDLGBG::SetFollower(Gtk::Window* follower) {
  follower_configured_.disconnect();
  follower_ = follower;
  sync_ = FollowerSync();
  follower_mapped_.disconnect();
  follower_taken_on_ = false;
  stacking_watch_.reset();
  if (follower_ != nullptr) {
    stacking_watch_ = std::make_unique<WindowStackingWatch>([this] { StackingChanged(); });
    follower_configured_ = follower_->signal_configure_event().connect(
        sigc::mem_fun(*this, &TDLGBG::FollowerConfigured), false);
    follower_mapped_ = follower_->signal_map_event().connect(
        [this](GdkEventAny*) {
          follower_mapped_.disconnect();
          follower_taken_on_ = true;
          // Shown already: its show left the title for now.
          if (get_visible()) {
            set_title(title_);
          }
          return false;
        },
        false);
  }
}

void TDLGBG::StackingChanged() {
  const bool both_shown =
      get_visible() && follower_->get_visible() && !IsMinimized(*this) && !IsMinimized(*follower_);
  const RestackStep step = stacking_.StackingChanged(stacking_watch_->LiesAbove(*this, *follower_),
                                                     both_shown, sync_.Dragging());
  if (step.LogLine) {
    Log(*step.LogLine);
  }
  if (step.RestackFollower) {
    RestackJustAbove(*follower_, *this);
  }
}

bool TDLGBG::FollowerConfigured(GdkEventConfigure* event) {
  Apply(sync_.FollowerReported(WindowPosition{event->x, event->y}, get_visible()));
  return false;
}

void TDLGBG::Apply(const FollowStep& step) {
  if (step.LogLine) {
    Log(*step.LogLine);
  }
  if (follower_ != nullptr && step.MoveFollower) {
    follower_->move(step.MoveFollower->Left, step.MoveFollower->Top);
  }
  if (step.MoveLayer) {
    move(step.MoveLayer->Left, step.MoveLayer->Top);
  }
  if (!tmr1_.connected() && sync_.NeedsTimer(get_visible())) {
    tmr1_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &TDLGBG::tmr1Timer),
                                           kFollowerIntervalMs);
  }
}

void TDLGBG::SetBringLoginToFront(std::function<void()> bring_login_to_front) {
  bring_login_to_front_ = std::move(bring_login_to_front);
}

void TDLGBG::SetMinimizedHook(std::function<void(bool minimized)> minimized) {
  minimized_ = std::move(minimized);
}

bool TDLGBG::on_window_state_event(GdkEventWindowState* event) {
  if ((event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0 && minimized_) {
    minimized_((event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0);
  }
  return Gtk::Window::on_window_state_event(event);
}

void TDLGBG::FormCreate(std::future<DecodedLayerImage> skin) {
  // The form's own name is the window's role, for tools; the title a player may see comes
  // with the first show.
  set_role("DLGBG");
  set_decorated(false);
  // The login window on top is the launcher's one entry in taskbars and pagers.
  set_skip_taskbar_hint(true);
  set_skip_pager_hint(true);
  // A fixed size keeps window managers from maximising or tiling the near-screen-sized skin.
  set_resizable(false);
  SizeTo(kLayerDesignWidth, kLayerDesignHeight);
  // Per-pixel alpha needs an RGBA visual; without one the skin is drawn over black.
  if (const Glib::RefPtr<Gdk::Visual> rgba = get_screen()->get_rgba_visual()) {
    gtk_widget_set_visual(GTK_WIDGET(gobj()), rgba->gobj());
    set_app_paintable(true);
  }
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::STRUCTURE_MASK);
  property_is_active().signal_changed().connect(sigc::mem_fun(*this, &TDLGBG::FormActivate));
  LoadLayeredImage(std::move(skin), kBackgroundAlphaPercent);
}

bool TDLGBG::LoadLayeredImage(std::future<DecodedLayerImage> skin, int percent) {
  const DecodedLayerImage decoded = skin.get();
  const LayerImageLoad& load = decoded.Load;
  const Cairo::RefPtr<Cairo::ImageSurface>& image = decoded.Image;
  if (load.Message) {
    ShowMessage(*load.Message);
    return false;
  }
  skin_size_ = load.Size;
  constant_alpha_ = LayerConstantAlpha(percent) / 255.0;
  // A skin at full strength is painted in one operation (on_draw), straight into the
  // window: a window-sized buffer to paint it in first would only cost the display server
  // a few megabytes to fill and copy while the login page starts loading. Other back-ends
  // than X11 ignore the switch and keep their own buffers.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_widget_set_double_buffered(GTK_WIDGET(gobj()), !DrawnAtFullStrength(constant_alpha_));
  G_GNUC_END_IGNORE_DEPRECATIONS
  SizeTo(skin_size_.Width, skin_size_.Height);
  ShapeToImage(image);
  image_ = KeepInDisplayServer(image);
  queue_draw();
  return true;
}

Cairo::RefPtr<Cairo::Surface> TDLGBG::KeepInDisplayServer(
    const Cairo::RefPtr<Cairo::ImageSurface>& image) {
  // The skin never changes: drawn once into a picture the display server holds, every
  // repaint is a copy inside the server, and the launcher need not keep the decoded pixels.
  realize();
  const Glib::RefPtr<Gdk::Window> window = get_window();
  if (!window) {
    return image;
  }
  // In the window's units: the display server's picture has as many pixels per unit as
  // the window, and a sharp skin keeps all of its own.
  const Cairo::RefPtr<Cairo::Surface> picture = window->create_similar_surface(
      Cairo::CONTENT_COLOR_ALPHA, skin_size_.Width, skin_size_.Height);
  const Cairo::RefPtr<Cairo::Context> cr = Cairo::Context::create(picture);
  cr->set_operator(Cairo::OPERATOR_SOURCE);
  cr->set_source(image, 0, 0);
  cr->paint();
  return picture;
}

void TDLGBG::ShapeToImage(const Cairo::RefPtr<Cairo::ImageSurface>& image) {
  const Cairo::RefPtr<Cairo::Region> opaque = Gdk::Cairo::create_region_from_surface(image);
  opaque_ = opaque;
  input_shape_combine_region(opaque);
  // A bounding shape reaches X only when set before the window is shown; the image is
  // loaded at creation, so this always comes first.
  if (!get_screen()->is_composited()) {
    shape_combine_region(opaque);
  }
}

void TDLGBG::SizeTo(int width, int height) {
  // A window that cannot be resized takes its size request: the layer has no child to ask.
  set_size_request(width, height);
  set_default_size(width, height);
  resize(width, height);
}

void TDLGBG::ShowMessage(const std::string& text) {
  Gtk::MessageDialog dialog(text, false, Gtk::MESSAGE_OTHER, Gtk::BUTTONS_OK, true);
  dialog.set_title(Glib::get_application_name());
  dialog.run();
}

bool TDLGBG::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  if (!image_) {
    // Without the skin the layer is a plain window of the theme's colour.
    return Gtk::Window::on_draw(cr);
  }
  cr->set_operator(Cairo::OPERATOR_SOURCE);
  if (DrawnAtFullStrength(constant_alpha_)) {
    // The picture's own alpha replaces what the window held.
    cr->set_source(image_, 0, 0);
    cr->paint();
    return true;
  }
  cr->set_source_rgba(0, 0, 0, 0);
  cr->paint();
  cr->set_operator(Cairo::OPERATOR_OVER);
  cr->set_source(image_, 0, 0);
  cr->paint_with_alpha(constant_alpha_);
  return true;
}

void TDLGBG::on_show() {
  if (!placed_at_) {
    // Centred when first shown, as the login window centres itself, so the two start out
    // together.
    int width = 0;
    int height = 0;
    get_size_request(width, height);
    const Rect centred = CentreOnMonitor(MonitorOf(CurrentMonitors(), std::nullopt), width, height);
    move(centred.Left, centred.Top);
    placed_at_ = WindowPosition{centred.Left, centred.Top};
  }
  Gtk::Window::on_show();
  FormShow();
  // Window managers show the title in their switchers and window menus: the launcher's
  // name. Given once the window is mapped, when it is already marked as having no taskbar
  // entry, so that whoever looks for the launcher's window by its title finds the login
  // window's; and once the window manager has taken on the login window with that name, so
  // that a window manager that numbers windows of one name (" <2>") numbers the skin, not the
  // taskbar's entry. The window manager maps a window when it has taken it on, which may be
  // well after it was shown; GDK counts a window as shown from the request on, so only the
  // map event tells.
  if (follower_ == nullptr || follower_taken_on_) {
    set_title(title_);
  }
}

void TDLGBG::FormShow() {
  FollowBackground(true);
  if (follower_ != nullptr) {
    follower_->show();
  }
}

bool TDLGBG::on_configure_event(GdkEventConfigure* event) {
  const bool handled = Gtk::Window::on_configure_event(event);
  // Both a move and a resize of the layer carry the login window along.
  if (follower_ != nullptr) {
    Apply(sync_.LayerReported(WindowPosition{event->x, event->y}, get_visible()));
  }
  return handled;
}

bool TDLGBG::on_delete_event(GdkEventAny*) {
  // The layer is the main form: closing it from the window manager ends the launcher.
  if (gtk_main_level() > 0) {
    gtk_main_quit();
  }
  return true;
}

bool TDLGBG::on_button_press_event(GdkEventButton* event) {
  if (event->type != GDK_BUTTON_PRESS) {
    return Gtk::Window::on_button_press_event(event);
  }
  // Any button drags the launcher: the window manager (or GTK without one) takes over the
  // pointer until the button is released. The timer watches for the release.
  drag_button_ = event->button;
  sync_.DragStarted();
  stacking_.StartAfresh();
  begin_move_drag(static_cast<int>(event->button), static_cast<int>(event->x_root),
                  static_cast<int>(event->y_root), event->time);
  Apply(FollowStep{});
  return true;
}

bool TDLGBG::DragButtonHeld() {
  const Glib::RefPtr<Gdk::Window> window = get_window();
  if (!window || drag_button_ < 1 || drag_button_ > 5) {
    return false;
  }
  int x = 0;
  int y = 0;
  Gdk::ModifierType mask{};
  window->get_device_position(get_display()->get_default_seat()->get_pointer(), x, y, mask);
  return (static_cast<unsigned>(mask) & (GDK_BUTTON1_MASK << (drag_button_ - 1))) != 0;
}

bool TDLGBG::tmr1Timer() {
  const bool visible = get_visible();
  FollowStep step;
  bool drag_ended = false;
  if (!sync_.Dragging()) {
    step = sync_.Tick(visible);
  } else if (!DragButtonHeld()) {
    step = sync_.DragEnded(visible);
    drag_ended = true;
  }
  const bool more = sync_.NeedsTimer(visible);
  if (!more) {
    // Stopped before Apply, which would otherwise see it still running.
    tmr1_.disconnect();
  }
  Apply(step);
  // Window managers raise the window a drag starts from, which may come after the login
  // window was raised onto it: the login window comes back on top once the drag is over.
  if (drag_ended && bring_login_to_front_) {
    bring_login_to_front_();
  }
  return more && tmr1_.connected();
}

void TDLGBG::FormActivate() {
  stacking_.StartAfresh();
  if (is_active() && bring_login_to_front_) {
    bring_login_to_front_();
  }
}

void TDLGBG::FollowBackground(bool force) {
  if (follower_ == nullptr || !get_visible()) {
    return;
  }
  // Shown before the display server has reported a place: where it was put.
  WindowPosition layer = placed_at_.value_or(WindowPosition{});
  if (!placed_at_) {
    get_position(layer.Left, layer.Top);
  }
  Apply(sync_.Follow(force, true, layer));
}

}  // namespace gamelogin
