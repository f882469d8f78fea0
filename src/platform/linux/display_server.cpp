#include "platform/display_server.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace gamelogin {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

XProbeConnection::~XProbeConnection() {
  if (connection_ != nullptr) {
    xcb_disconnect(connection_);
  }
}

bool XProbeConnection::Answers(const std::string& display) {
  if (connection_ != nullptr || display.empty()) {
    return connection_ != nullptr;
  }
  // Through xcb, not Xlib: Xlib must see its thread set-up (done by the toolkit and the
  // browser) before any other call of it, and this runs first.
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return false;
  }
  connection_ = connection;
  return true;
}

DisplayFacts ReadDisplayFacts() {
  DisplayFacts facts;
  facts.XDisplay = Environment("DISPLAY");
  facts.WaylandDisplay = Environment("WAYLAND_DISPLAY");
  facts.RequestedBackend = Environment("GDK_BACKEND");
  facts.SessionType = Environment("XDG_SESSION_TYPE");
  facts.CurrentDesktop = Environment("XDG_CURRENT_DESKTOP");
  facts.SwaySocket = Environment("SWAYSOCK");
  return facts;
}

void UseDisplayBackend(const std::string& toolkit_name) {
  // The variable rather than the toolkit's list of allowed backends: a GDK_BACKEND left by
  // the session would otherwise still win and name a backend that is not allowed.
  if (!toolkit_name.empty()) {
    setenv("GDK_BACKEND", toolkit_name.c_str(), 1);
  }
}

}  // namespace gamelogin
