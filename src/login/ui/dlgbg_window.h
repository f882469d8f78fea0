// The login window's background layer: a borderless window that shows the translucent skin
// image with its alpha, carries the launcher's position (the player drags the launcher by
// it) and keeps the login window on its top-left corner.
#pragma once

#include <gtkmm/window.h>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "login/background_layer.h"
#include "login/follower_stacking.h"
#include "login/follower_sync.h"
#include "login/ui/skin_decoding.h"

namespace gamelogin {

class WindowStackingWatch;

// The skin as a window that draws it itself takes it (where no X display lets two windows
// lie on each other): the picture, the constant alpha it is drawn with, and the part of it
// that is not fully transparent, which takes the clicks.
struct LayerSkin {
  Cairo::RefPtr<Cairo::Surface> Picture;
  double Alpha = 1.0;
  Cairo::RefPtr<Cairo::Region> Opaque;
};

class TDLGBG : public Gtk::Window {
 public:
  // Takes the skin when `skin` has it decoded; a failed load shows its message before the
  // constructor returns. `title` is the launcher's title, which window managers show for the
  // window.
  TDLGBG(std::future<DecodedLayerImage> skin, std::string title);
  ~TDLGBG() override;

  TDLGBG(const TDLGBG&) = delete;
  TDLGBG& operator=(const TDLGBG&) = delete;

  // The window pulled onto this one's top-left corner and shown with it (the login window).
  void SetFollower(Gtk::Window* follower);
  // Called whenever this window becomes the active one, so that the login window comes back
  // in front of it.
  void SetBringLoginToFront(std::function<void()> bring_login_to_front);
  // Called when the window manager minimises the skin or gives it back.
  void SetMinimizedHook(std::function<void(bool minimized)> minimized);

  // Puts the follower on this window's top-left corner; without `force` only when it is not
  // there already. Nothing while this window is hidden.
  void FollowBackground(bool force);

  // The pixel size of the skin image; 0 x 0 when it could not be loaded. The login window
  // takes it as its own size, so that it lies exactly on the skin.
  ImageSize SkinSize() const { return skin_size_; }
  // The skin for a window that draws it itself; no picture when it could not be loaded.
  LayerSkin Skin() const { return LayerSkin{image_, constant_alpha_, opaque_}; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void on_show() override;
  bool on_configure_event(GdkEventConfigure* event) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_delete_event(GdkEventAny* event) override;
  bool on_window_state_event(GdkEventWindowState* event) override;

 private:
  void FormCreate(std::future<DecodedLayerImage> skin);
  void FormShow();
  void FormActivate();
  bool tmr1Timer();
  // Puts the decoded image into the window; false, after its message, when it could not be
  // loaded.
  bool LoadLayeredImage(std::future<DecodedLayerImage> skin, int percent);
  void ShowMessage(const std::string& text);
  void SizeTo(int width, int height);
  // Lets clicks and, without a compositor, the picture through where the image is fully
  // transparent, as a per-pixel-alpha window does.
  void ShapeToImage(const Cairo::RefPtr<Cairo::ImageSurface>& image);
  Cairo::RefPtr<Cairo::Surface> KeepInDisplayServer(
      const Cairo::RefPtr<Cairo::ImageSurface>& image);
  bool FollowerConfigured(GdkEventConfigure* event);
  // The window manager restacked: the follower goes back above this window if it lies
  // below it now.
  void StackingChanged();
  // Carries out what the follower decided, and keeps the timer running while it has work.
  void Apply(const FollowStep& step);
  // Whether the button that started the player's drag is still down.
  bool DragButtonHeld();

  const std::string title_;
  Cairo::RefPtr<Cairo::Surface> image_;
  Cairo::RefPtr<Cairo::Region> opaque_;
  ImageSize skin_size_;
  double constant_alpha_ = 1.0;
  Gtk::Window* follower_ = nullptr;
  std::function<void()> bring_login_to_front_;
  std::function<void(bool)> minimized_;
  sigc::connection tmr1_;
  sigc::connection follower_configured_;
  // Until the window manager has taken on the follower (its first map event); this window
  // takes the launcher's title then if it is shown.
  sigc::connection follower_mapped_;
  bool follower_taken_on_ = false;
  FollowerStacking stacking_;
  std::unique_ptr<WindowStackingWatch> stacking_watch_;
  // Where both windows last said they are, from their configure events, and what was asked
  // of them. The 10 ms timer runs only while the two are apart: a placement is only ever
  // learnt from a configure event, so ticking on while both agree could never find
  // anything, yet would wake the launcher a hundred times a second while it sits idle.
  FollowerSync sync_;
  guint drag_button_ = 0;
  // Where the first show centred it; later shows keep the place the player gave it.
  std::optional<WindowPosition> placed_at_;
};

}  // namespace gamelogin
