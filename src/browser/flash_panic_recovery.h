// What a browser does when the Flash Player emulator fails on a page's movie (its
// WebAssembly core can panic, and then shows an error panel where the movie was): the page
// is loaded once more, which starts the movie afresh, and a log line says so. A page that
// fails again soon after such a reload stays as it is, with a log line, instead of being
// reloaded over and over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gamelogin {

struct FlashPanicStep {
  bool ReloadPage = false;
  std::string LogLine;
};

class FlashPanicRecovery {
 public:
  // A second failure of the same page within this time after its reload is not reloaded.
  static constexpr uint32_t kQuietAfterReloadMs = 60000;

  // The page at `page_url` reports that the emulator stopped on `movie_url` for `reason`,
  // at `now_ms` on a monotonic millisecond clock (32 bits, wrapping).
  FlashPanicStep OnPanic(std::string_view page_url, std::string_view movie_url,
                         std::string_view reason, uint32_t now_ms);

 private:
  std::string reloaded_page_;
  uint32_t reloaded_at_ = 0;
};

// The log line for a movie that had not started `stall_ms` after its player was made.
std::string FlashStallLogLine(std::string_view page_url, std::string_view movie_url,
                              uint32_t stall_ms);

}  // namespace gamelogin
