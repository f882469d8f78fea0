// The script every page and frame gets at document start, in the page's own script world,
// before the emulator's loader: the emulator's configuration, a watch on its failures and a
// guard for the cache cleaner's work.
// A page of the Flash era checks for a player in its <head>; the loader put in front of
// the page's scripts gives that check the plug-in entry it looks for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gamelogin {

// The name under which the page reports that the emulator failed on a movie: the
// message is "<reason>\n<movie address>".
inline constexpr const char* kFlashPanicHandler = "gameloginFlashPanic";
// The name under which the page reports a player element whose movie had not started
// `StallReportMs` after the element was made: the message is the movie's address.
inline constexpr const char* kFlashStallHandler = "gameloginFlashStall";

struct FlashWatchTimes {
  uint32_t StallReportMs;
  // How long after a movie arrived its player must be playing it.
  uint32_t PlayCheckMs;
};

// The configuration (files from the launcher's scheme, which a user script cannot find by
// itself; play at once with sound, no splash screen, no unmute overlay, the emulator's own
// menu off so that right presses reach the movie; the given renderer), the failure and
// stall watches and the guard that keeps shared objects that the cache cleaner removed
// from coming back when the page goes, followed by the loader's text.
std::string FlashPageScript(std::string_view renderer, const FlashWatchTimes& times,
                            std::string_view loader);

}  // namespace gamelogin
