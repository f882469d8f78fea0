// A key bound for the launcher by the desktop itself, through the desktop portal's
// GlobalShortcuts interface on the session bus: it reaches the launcher whichever program
// has the focus, also inside a Wayland session.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace gamelogin {

struct GlobalShortcutRequest {
  std::string Id;           // the launcher's name for it
  std::string Description;  // shown by the desktop's shortcut settings
  std::string Trigger;      // the key the launcher would like, e.g. "F9"
};

enum class GlobalShortcutOutcome { Bound, NotOffered, Refused };

// The binding lives as long as this object.
class GlobalShortcutBinding {
 public:
  virtual ~GlobalShortcutBinding() = default;
};

// Asks the portal for the shortcut. `done` runs once with the outcome and, when refused, a
// few words why; `activated` runs on every press afterwards. Both run on the main loop.
std::unique_ptr<GlobalShortcutBinding> BindGlobalShortcut(
    const GlobalShortcutRequest& request, std::function<void()> activated,
    std::function<void(GlobalShortcutOutcome, const std::string& detail)> done);

}  // namespace gamelogin
