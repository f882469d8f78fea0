#include "app/early_session_bus.h"

namespace gamelogin {

EarlySessionBus::EarlySessionBus()
    : connecting_([this] {
        // Without a bus nothing is lost here: whoever needs it asks again and reports the
        // failure in its own terms.
        bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
      }) {}

EarlySessionBus::~EarlySessionBus() {
  connecting_.join();
  if (bus_ != nullptr) {
    g_object_unref(bus_);
  }
}

}  // namespace gamelogin
