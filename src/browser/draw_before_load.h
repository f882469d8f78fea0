// When a page that is about to appear may begin to load. The engine draws a page of which it
// holds no picture yet by asking the page's web process for one and waiting for it, up to
// half a second, with everything else of the program held; a web process that has begun to
// load a new document gives no picture until that document is laid out, and that load in
// turn waits for answers of the program (its policy decisions) that the wait holds back. So a
// page whose first draw falls into its first load stalls for the whole half second, and the
// game starts that much later. Drawn once first, the page has its (empty) picture before its
// load begins, and later draws take that one.
// Loads asked for from the moment the page's window is shown until the page's first draw
// since then wait for that draw; the latest address is kept and loaded once. A window that is
// not drawn soon (hidden again, minimised, left unmapped) must not keep its page from
// loading: after kLongestWaitMs the waiting load goes ahead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gamelogin {

class DrawBeforeLoad {
 public:
  static constexpr uint32_t kLongestWaitMs = 200;

  // The page's window is being shown: the page may hold no picture now.
  void Shown() { waiting_for_draw_ = true; }
  // A load asked for: the address to load now, or nothing while it waits for the draw.
  std::optional<std::string> Load(const std::string& url);
  // The page was drawn, or the wait ran out: the address that waited, if any. Loads go
  // ahead at once from now until the window is shown again.
  std::optional<std::string> Drawn();
  // The loading was stopped: a load that waits is dropped.
  void Stopped() { waiting_.reset(); }
  bool WaitingForDraw() const { return waiting_for_draw_; }

 private:
  bool waiting_for_draw_ = false;
  std::optional<std::string> waiting_;
};

}  // namespace gamelogin
