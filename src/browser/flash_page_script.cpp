#include "browser/flash_page_script.h"

#include "browser/flash_player_files.h"
#include "browser/flash_shared_objects.h"

namespace gamelogin {
namespace {

// A page that sets its own configuration keeps what it sets; ours fills in the rest.
constexpr std::string_view kConfigHead = R"((function () {
  var own = (window.RufflePlayer && window.RufflePlayer.config) || {};
  window.RufflePlayer = window.RufflePlayer || {};
  window.RufflePlayer.config = Object.assign({
    publicPath: ")";
constexpr std::string_view kConfigMiddle = R"(",
    autoplay: "on",
    unmuteOverlay: "hidden",
    splashScreen: false,
    contextMenu: "off",
    warnOnUnsupportedContent: false,
    showSwfDownload: false,
    logLevel: "error",
    preferredRenderer: ")";
// The watch on the emulator's failures reports the first of the page to the launcher, which
// decides what to do; it is called with the names of the two message handlers and its two
// times. A failure is one of:
// - the error panel (#panic) that the emulator puts in place of the movie inside the
//   player element's shadow root;
// - a panic the emulator prints on the console ("panicked at ..."): one while a player
//   starts shows no error panel, and the movie is never fetched;
// - an uncaught error of a script of another origin ("Script error.": the emulator's files
//   come from the launcher's scheme) after which a player that has not started is not
//   playing either: its start failed without a word;
// - a movie that has arrived (loadeddata) and is not played while the page is shown: the
//   emulator plays a movie at once (unless a page of its own asked for a play button), so
//   its player stopped without a word (an uncaught error in its frame loop).
// A player element that has not started its movie a while after it was made is reported
// too, once, as a stall: a movie that never shows leaves a blank page that nothing else
// would tell of, and a large movie on a slow line may still be arriving.
constexpr std::string_view kWatchHead = R"js("
  }, own);
})();
(function (failureHandler, stallHandler, stallMs, playCheckMs) {
  var attachShadow = Element.prototype.attachShadow;
  var consoleError = console.error;
  var players = [];
  var started = [];  // the players whose movie arrived
  var reported = false;
  function post(name, text) {
    var handler = window.webkit && window.webkit.messageHandlers &&
                  window.webkit.messageHandlers[name];
    if (handler) handler.postMessage(text);
  }
  function movieOf(player) {
    return player.getAttribute("data") || player.getAttribute("src") ||
           player.getAttribute("movie") || "";
  }
  // A page that goes stops its players (their fetches fail, for one): nothing it says then
  // is a failure, and a reload would replace the page that comes next.
  addEventListener("pagehide", function () { reported = true; }, true);
  function failed(player, reason) {
    if (reported || !player) return;
    reported = true;
    post(failureHandler, reason + "\n" + movieOf(player));
  }
  function checkPlaying(player) {
    if (reported || !player.isConnected) return;
    if (document.visibilityState !== "visible") {
      // A hidden page's players are paused by the emulator: look again once it shows.
      document.addEventListener("visibilitychange", function shown() {
        if (document.visibilityState !== "visible") return;
        document.removeEventListener("visibilitychange", shown);
        setTimeout(function () { checkPlaying(player); }, playCheckMs);
      });
    } else if (!player.isPlaying && ((window.RufflePlayer || {}).config || {}).autoplay === "on") {
      failed(player, "the movie arrived and does not play");
    }
  }
  addEventListener("error", function (error) {
    if (error.filename) return;
    setTimeout(function () {
      if (document.visibilityState !== "visible") return;
      var stopped = players.filter(function (player) {
        return player.isConnected && started.indexOf(player) < 0 && !player.isPlaying;
      });
      if (stopped.length) {
        failed(stopped[0], "the player stopped as it started (" + error.message + ")");
      }
    }, playCheckMs);
  });
  console.error = function (message) {
    var lines = String(message).split("\n");
    if (lines[0].indexOf("panicked at ") === 0) {
      var stopped = players.filter(function (player) { return !player.isPlaying; });
      failed(stopped[0] || players[0], lines[0] + " " + (lines[1] || ""));
    }
    return consoleError.apply(this, arguments);
  };
  Element.prototype.attachShadow = function () {
    var root = attachShadow.apply(this, arguments);
    var player = this;
    if (player.tagName.indexOf("RUFFLE-") !== 0) return root;
    players.push(player);
    player.addEventListener("loadeddata", function () {
      started.push(player);
      setTimeout(function () { checkPlaying(player); }, playCheckMs);
    });
    setTimeout(function () {
      if (started.indexOf(player) < 0 && !reported && player.isConnected) {
        post(stallHandler, movieOf(player));
      }
    }, stallMs);
    new MutationObserver(function (changes, observer) {
      var panel = root.getElementById("panic");
      if (!panel) return;
      observer.disconnect();
      var details = root.getElementById("panic-details-content");
      var text = (details ? details.textContent : "") || panel.textContent || "";
      var found = /Error message: ([^\n]*)/.exec(text) || /Error: ([^\n]*)/.exec(text);
      failed(player, found ? found[1] : "unknown error");
    }).observe(root, { childList: true, subtree: true });
    return root;
  };
})(")js";

// The cache cleaner removes the emulator's shared objects through a page of its own while
// a game page of the same origin may be playing them, and the emulator writes back every
// shared object it holds when its page goes (pagehide): whatever the cleaning removed
// would return. The page hears of each removal (a storage event) and, when it goes, takes
// out again what the emulator wrote back of it, unless the movie had saved it anew since
// the cleaning (it was absent just before the write-back).
constexpr std::string_view kCleaningGuardHead = R"((function (isSharedObject) {
  var removed = {};
  var unsaved = [];
  var armed = false;
  // Registered before the emulator's own listener: it looks before the write-back.
  addEventListener("pagehide", function () {
    unsaved = Object.keys(removed).filter(function (key) {
      return localStorage.getItem(key) === null;
    });
  }, true);
  addEventListener("storage", function (change) {
    if (change.storageArea !== localStorage || change.key === null ||
        change.newValue !== null || !isSharedObject(change.key, change.oldValue)) return;
    removed[change.key] = true;
    if (armed) return;
    armed = true;
    // Registered after the emulator's own listener, made when its movie loaded: it runs
    // after the write-back.
    addEventListener("pagehide", function () {
      unsaved.forEach(function (key) { localStorage.removeItem(key); });
    });
  });
})()";
constexpr std::string_view kCleaningGuardEnd = ");\n";

}  // namespace

std::string FlashPageScript(std::string_view renderer, const FlashWatchTimes& times,
                            std::string_view loader) {
  std::string script;
  script.reserve(loader.size() + 8192);
  script.append(kConfigHead)
      .append(kFlashPlayerBase)
      .append(kConfigMiddle)
      .append(renderer)
      .append(kWatchHead)
      .append(kFlashPanicHandler)
      .append("\", \"")
      .append(kFlashStallHandler)
      .append("\", ")
      .append(std::to_string(times.StallReportMs))
      .append(", ")
      .append(std::to_string(times.PlayCheckMs))
      .append(");\n")
      .append(kCleaningGuardHead)
      .append(kFlashSharedObjectTest)
      .append(kCleaningGuardEnd)
      .append(loader);
  return script;
}

}  // namespace gamelogin
