// The display servers the session offers, looked at before the toolkit starts, and the
// backend the toolkit is then told to use.
#pragma once

#include <string>

#include "platform/display_facts.h"

struct xcb_connection_t;

namespace gamelogin {

// DISPLAY, WAYLAND_DISPLAY, GDK_BACKEND, XDG_SESSION_TYPE, XDG_CURRENT_DESKTOP and SWAYSOCK;
// whether an X server answers is left to the probe.
DisplayFacts ReadDisplayFacts();

// Asks whether an X server answers on a display. The connection that found it answering is
// kept open until the toolkit has opened its own: an X server whose last client leaves
// resets itself, and refuses connections while it does.
class XProbeConnection {
 public:
  XProbeConnection() = default;
  ~XProbeConnection();
  XProbeConnection(const XProbeConnection&) = delete;
  XProbeConnection& operator=(const XProbeConnection&) = delete;

  bool Answers(const std::string& display);

 private:
  xcb_connection_t* connection_ = nullptr;
};

// Makes the toolkit open the backend it calls `toolkit_name` ("x11", "wayland"), whatever
// GDK_BACKEND said; programs the launcher starts inherit the same. Nothing when the name is
// empty (there is none to open).
void UseDisplayBackend(const std::string& toolkit_name);

}  // namespace gamelogin
