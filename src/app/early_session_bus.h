// The desktop session's message bus, connected on a thread of its own while start-up goes on.
//
// The toolkit and the browser engine each ask for the session bus on the interface thread
// while the first browser view is made, just before the engine launches its web process;
// each asks again once the last holder has let go. Where no bus address is in the
// environment (a plain X server), every such request runs the bus's auto-launch helper and
// waits for it. Connected early and held for the whole run, the shared connection is ready
// when they ask, and the web process is launched without those waits.
#pragma once

#include <gio/gio.h>

#include <thread>

namespace gamelogin {

class EarlySessionBus {
 public:
  // Starts connecting at once. Call after the toolkit is initialised: it may change the
  // environment, which the connecting thread reads.
  EarlySessionBus();
  // Waits for the connection attempt to end, then lets go of the connection.
  ~EarlySessionBus();

  EarlySessionBus(const EarlySessionBus&) = delete;
  EarlySessionBus& operator=(const EarlySessionBus&) = delete;

 private:
  GDBusConnection* bus_ = nullptr;
  std::thread connecting_;
};

}  // namespace gamelogin
