// What a refresh does to a page whose load never committed (no response ever came: the
// request may never have left the engine, or the page's web process ended without the engine
// noticing). Reloading such a load does nothing, so the first refresh without a commit loads
// the address anew, and the next ones end the view's web process and load the address in a
// fresh one. So that a page that cannot load never makes the browser start web processes over
// and over, restarts are at least kRestartGapMs apart, and after kRestartsInARow without a
// commit only the address is loaded anew until kRestartQuietMs have passed since the last one.
// A committed load (the engine's error page too) is reloaded as it is and starts the counts
// afresh.
#pragma once

#include <cstdint>
#include <optional>

namespace gamelogin {

enum class RefreshStep {
  Reload,             // the page committed: reload it
  LoadAgain,          // never committed: load its address anew
  RestartWebProcess,  // never committed again: end the web process, load it in a fresh one
};

class StalledLoadRecovery {
 public:
  static constexpr int kRestartsInARow = 3;
  static constexpr uint32_t kRestartGapMs = 8'000;
  static constexpr uint32_t kRestartQuietMs = 60'000;

  // The browser was sent to a new page: nothing of it has committed, the counts start afresh.
  void Navigated();
  // A load of the top document started (a reload, a load anew): it has not committed yet.
  void LoadStarted() { committed_ = false; }
  void LoadCommitted();
  // The page is refreshed at `now` (ticks in milliseconds).
  RefreshStep Refresh(uint32_t now);

 private:
  bool committed_ = false;
  int uncommitted_refreshes_ = 0;
  int restarts_ = 0;
  std::optional<uint32_t> last_restart_;
};

}  // namespace gamelogin
