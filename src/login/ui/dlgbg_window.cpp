#include "login/ui/dlgbg_window.h"

#include <cairo.h>
#include <gdkmm/general.h>
#include <glibmm/main.h>
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>
#include <gtkmm/messagedialog.h>

#include <cstring>
#include <optional>
#include <utility>

#include "login/background_layer.h"

namespace gamelogin {

TDLGBG::TDLGBG(const ResourceSource& resources) : resources_(resources) {
  FormCreate();
}

TDLGBG::~TDLGBG() {
  tmr1_.disconnect();
  follower_configured_.disconnect();
}

void TDLGBG::SetFollower(Gtk::Window* follower) {
  follower_configured_.disconnect();
  follower_ = follower;
  follower_at_.reset();
  if (follower_ != nullptr) {
    follower_configured_ = follower_->signal_configure_event().connect(
        sigc::mem_fun(*this, &TDLGBG::FollowerConfigured), false);
  }
}

bool TDLGBG::FollowerConfigured(GdkEventConfigure* event) {
  follower_at_ = WindowPosition{event->x, event->y};
  // The login window was placed by something other than this layer (its own centring, the
  // window manager): the timer pulls it back.
  if (!tmr1_.connected() && FollowerAway()) {
    tmr1_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &TDLGBG::tmr1Timer),
                                           kFollowerIntervalMs);
  }
  return false;
}

bool TDLGBG::FollowerAway() const {
  return get_visible() && layer_at_ && follower_at_ && *layer_at_ != *follower_at_;
}

void TDLGBG::SetBringLoginToFront(std::function<void()> bring_login_to_front) {
  bring_login_to_front_ = std::move(bring_login_to_front);
}

void TDLGBG::FormCreate() {
  set_title("DLGBG");
  set_decorated(false);
  set_position(Gtk::WIN_POS_CENTER);
  set_default_size(kLayerDesignWidth, kLayerDesignHeight);
  // Per-pixel alpha needs an RGBA visual; without one the skin is drawn over black.
  if (const Glib::RefPtr<Gdk::Visual> rgba = get_screen()->get_rgba_visual()) {
    gtk_widget_set_visual(GTK_WIDGET(gobj()), rgba->gobj());
    set_app_paintable(true);
  }
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::STRUCTURE_MASK);
  property_is_active().signal_changed().connect(sigc::mem_fun(*this, &TDLGBG::FormActivate));
  LoadLayeredImage(kBackgroundImageName, kBackgroundAlphaPercent);
}

namespace {

// The resource's bytes as cairo's PNG reader pulls them.
struct PngBytes {
  const std::string* bytes = nullptr;
  size_t offset = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<PngBytes*>(closure);
  if (source->bytes->size() - source->offset < length) {
    return CAIRO_STATUS_READ_ERROR;
  }
  std::memcpy(data, source->bytes->data() + source->offset, length);
  source->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool TDLGBG::LoadLayeredImage(std::string_view name, int percent) {
  PngBytes source;
  Cairo::RefPtr<Cairo::ImageSurface> image;
  const LayerImageLoader loader{
      .OpenStream =
          [&](const std::string& bytes) {
            source = PngBytes{&bytes, 0};
            return true;
          },
      // Cairo decodes straight into the premultiplied form a per-pixel-alpha window
      // composites, so the skin is ready in one pass and every repaint is a plain copy.
      .Decode = [&]() -> std::optional<ImageSize> {
        cairo_surface_t* decoded =
            cairo_image_surface_create_from_png_stream(ReadPngBytes, &source);
        if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
          cairo_surface_destroy(decoded);
          return std::nullopt;
        }
        image = Cairo::RefPtr<Cairo::ImageSurface>(new Cairo::ImageSurface(decoded, true));
        return ImageSize{image->get_width(), image->get_height()};
      },
  };
  const LayerImageLoad load = LoadLayerImage(resources_, name, loader);
  if (load.Message) {
    ShowMessage(*load.Message);
    return false;
  }
  skin_size_ = load.Size;
  constant_alpha_ = LayerConstantAlpha(percent) / 255.0;
  set_default_size(image->get_width(), image->get_height());
  resize(image->get_width(), image->get_height());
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
  const Cairo::RefPtr<Cairo::Surface> picture = window->create_similar_surface(
      Cairo::CONTENT_COLOR_ALPHA, image->get_width(), image->get_height());
  const Cairo::RefPtr<Cairo::Context> cr = Cairo::Context::create(picture);
  cr->set_operator(Cairo::OPERATOR_SOURCE);
  cr->set_source(image, 0, 0);
  cr->paint();
  return picture;
}

void TDLGBG::ShapeToImage(const Cairo::RefPtr<Cairo::ImageSurface>& image) {
  const Cairo::RefPtr<Cairo::Region> opaque = Gdk::Cairo::create_region_from_surface(image);
  input_shape_combine_region(opaque);
  // A bounding shape reaches X only when set before the window is shown; the image is
  // loaded at creation, so this always comes first.
  if (!get_screen()->is_composited()) {
    shape_combine_region(opaque);
  }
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
  cr->set_source_rgba(0, 0, 0, 0);
  cr->paint();
  cr->set_operator(Cairo::OPERATOR_OVER);
  cr->set_source(image_, 0, 0);
  cr->paint_with_alpha(constant_alpha_);
  return true;
}

void TDLGBG::on_show() {
  Gtk::Window::on_show();
  FormShow();
}

void TDLGBG::FormShow() {
  FollowBackground(true);
  if (follower_ != nullptr) {
    follower_->show();
  }
}

bool TDLGBG::on_configure_event(GdkEventConfigure* event) {
  const bool handled = Gtk::Window::on_configure_event(event);
  layer_at_ = WindowPosition{event->x, event->y};
  // Both a move and a resize of the layer carry the login window along.
  FollowBackground(true);
  return handled;
}

bool TDLGBG::on_button_press_event(GdkEventButton* event) {
  if (event->type != GDK_BUTTON_PRESS) {
    return Gtk::Window::on_button_press_event(event);
  }
  // Any button drags the launcher: the window manager (or GTK without one) takes over the
  // pointer until the button is released.
  begin_move_drag(static_cast<int>(event->button), static_cast<int>(event->x_root),
                  static_cast<int>(event->y_root), event->time);
  return true;
}

bool TDLGBG::tmr1Timer() {
  FollowBackground(false);
  // Runs until the login window is back in place; a later placement starts it again.
  return FollowerAway();
}

void TDLGBG::FormActivate() {
  if (is_active() && bring_login_to_front_) {
    bring_login_to_front_();
  }
}

void TDLGBG::FollowBackground(bool force) {
  if (follower_ == nullptr) {
    return;
  }
  const bool visible = get_visible();
  if (!visible) {
    return;
  }
  if (!layer_at_) {
    // Shown before the display server has placed it: ask once, where it was put.
    WindowPosition layer;
    get_position(layer.Left, layer.Top);
    layer_at_ = layer;
  }
  // A follower not yet placed is moved only when forced; its first configure event tells
  // the timer where it went.
  if (!follower_at_ && !force) {
    return;
  }
  if (const std::optional<WindowPosition> target =
          FollowerTarget(visible, *layer_at_, follower_at_.value_or(WindowPosition{}), force)) {
    follower_->move(target->Left, target->Top);
    follower_at_ = *target;
  }
}

}  // namespace gamelogin
