#include "login/skin_family.h"

namespace gamelogin {

SkinFamilyStep SkinFamily::LoginMinimized(bool minimized, bool skin_shown) {
  SkinFamilyStep step;
  if (minimized == login_minimized_) {
    return step;
  }
  login_minimized_ = minimized;
  if (minimized) {
    step.HideSkin = skin_shown;
    skin_owed_ = skin_shown;
    return step;
  }
  step.ShowSkin = skin_owed_;
  step.Raise = true;
  skin_owed_ = false;
  return step;
}

SkinFamilyStep SkinFamily::SkinMinimized(bool minimized) {
  SkinFamilyStep step;
  // The skin given back by the window manager while the login window is away is put off
  // the screen again by the login window's own return, which brings both.
  if (minimized && !login_minimized_) {
    step.MinimizeLogin = true;
  }
  return step;
}

}  // namespace gamelogin
