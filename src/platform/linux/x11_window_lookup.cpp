#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_lookup.h"

namespace gamelogin {
namespace {

// Through xcb, not Xlib: each request answers with its own error (a window may go away
// while the tree is walked), and no process-wide error handler or thread set-up is touched.
struct ReplyDeleter {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, ReplyDeleter>;

// The class part of a WM_CLASS value: "name\0class\0".
std::string_view ClassPart(const xcb_get_property_reply_t* reply) {
  const auto* value = static_cast<const char*>(xcb_get_property_value(reply));
  const std::string_view text(value, static_cast<size_t>(xcb_get_property_value_length(reply)));
  const size_t end_of_name = text.find('\0');
  if (end_of_name == std::string_view::npos) {
    return {};
  }
  std::string_view window_class = text.substr(end_of_name + 1);
  if (const size_t end = window_class.find('\0'); end != std::string_view::npos) {
    window_class = window_class.substr(0, end);
  }
  return window_class;
}

// Depth first below `window`: a window manager puts each client window into a frame of
// its own, so top-level client windows are not always children of the root. The classes of
// all children are asked for at once, so one level costs one round trip.
bool FindBelow(xcb_connection_t* connection, xcb_window_t window, std::string_view window_class) {
  const Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  if (!tree) {
    return false;
  }
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  std::vector<xcb_get_property_cookie_t> classes;
  classes.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    classes.push_back(
        xcb_get_property(connection, 0, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256));
  }
  bool found = false;
  for (const xcb_get_property_cookie_t cookie : classes) {
    // Every reply is collected, also after a match, so none stays queued.
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection, cookie, nullptr));
    found = found || (property && ClassPart(property.get()) == window_class);
  }
  for (int i = 0; i < count && !found; ++i) {
    found = FindBelow(connection, children[i], window_class);
  }
  return found;
}

}  // namespace

bool WindowOfClassExists(std::string_view window_class) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool found = false;
  if (xcb_connection_has_error(connection) == 0) {
    for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
         screen.rem > 0 && !found; xcb_screen_next(&screen)) {
      found = FindBelow(connection, screen.data->root, window_class);
    }
  }
  xcb_disconnect(connection);
  return found;
}

}  // namespace gamelogin
