// The display servers a session offers: read by the platform, chosen from by the start-up.
#pragma once

#include <string>

namespace gamelogin {

// What the environment offers, as found before the toolkit starts.
struct DisplayFacts {
  // DISPLAY, and whether an X server answered on it (asked only where the choice of
  // backend depends on it).
  std::string XDisplay;
  bool XReachable = false;
  // WAYLAND_DISPLAY.
  std::string WaylandDisplay;
  // GDK_BACKEND as the player or the session set it; replaced by the choice, which follows
  // it where it names a backend the session offers.
  std::string RequestedBackend;
  // XDG_SESSION_TYPE.
  std::string SessionType;
  // XDG_CURRENT_DESKTOP (a colon-separated list), and SWAYSOCK, which the sway compositor
  // gives every program it starts.
  std::string CurrentDesktop;
  std::string SwaySocket;
};

}  // namespace gamelogin
