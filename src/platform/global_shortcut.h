// A key bound for the launcher by the desktop itself, through the desktop portal's
// GlobalShortcuts interface on the session bus: it reaches the launcher whichever program
// has the focus, also inside a Wayland session.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gamelogin {

struct GlobalShortcutRequest {
  std::string Id;           // the launcher's name for it
  std::string Description;  // shown by the desktop's shortcut settings
  std::string Trigger;      // the key the launcher would like, e.g. "F9"
};

enum class GlobalShortcutOutcome { Bound, NotOffered, Refused };

// A shortcut as the portal's answer to the binding names it: a portal may answer without
// error and still bind nothing, or bind another key than the one asked for.
struct BoundShortcut {
  std::string Id;
  // The key as the desktop describes it ("F9"); empty when it gave none.
  std::string TriggerDescription;
};

// The binding lives as long as this object.
class GlobalShortcutBinding {
 public:
  virtual ~GlobalShortcutBinding() = default;
};

// Asks the portal for the shortcut. `done` runs once with the outcome, when refused a few
// words why, and when the portal answered the binding the shortcuts it says it bound;
// `activated` runs on every press afterwards. Both run on the main loop.
using GlobalShortcutDone = std::function<void(
    GlobalShortcutOutcome, const std::string& detail, const std::vector<BoundShortcut>& bound)>;
std::unique_ptr<GlobalShortcutBinding> BindGlobalShortcut(const GlobalShortcutRequest& request,
                                                          std::function<void()> activated,
                                                          GlobalShortcutDone done);

}  // namespace gamelogin
