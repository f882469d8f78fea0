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
// When the emulator fails it replaces the movie with its error panel (#panic) inside the
// player element's shadow root; the watch sees that panel appear and reports the first
// one of the page to the launcher, which decides what to do. A player element that has not
// started its movie a while after it was made is reported too, once: a movie that never
// shows leaves a blank page that nothing else would tell of.
constexpr std::string_view kWatchHead = R"("
  }, own);

  var attachShadow = Element.prototype.attachShadow;
  var reported = false;
  function post(name, text) {
    var handler = window.webkit && window.webkit.messageHandlers &&
                  window.webkit.messageHandlers[name];
    if (handler) handler.postMessage(text);
  }
  Element.prototype.attachShadow = function () {
    var root = attachShadow.apply(this, arguments);
    var player = this;
    if (player.tagName.indexOf("RUFFLE-") !== 0) return root;
    function movie() {
      return player.getAttribute("data") || player.getAttribute("src") ||
             player.getAttribute("movie") || "";
    }
    var started = false;
    player.addEventListener("loadeddata", function () { started = true; });
    setTimeout(function () {
      if (!started && !reported && player.isConnected) post(")";
constexpr std::string_view kWatchStallTime = R"(", movie());
    }, )";
constexpr std::string_view kWatchPanic = R"();
    new MutationObserver(function (changes, observer) {
      var panel = root.getElementById("panic");
      if (!panel || reported) return;
      reported = true;
      observer.disconnect();
      var details = root.getElementById("panic-details-content");
      var text = (details ? details.textContent : "") || panel.textContent || "";
      var found = /Error message: ([^\n]*)/.exec(text) || /Error: ([^\n]*)/.exec(text);
      post(")";
constexpr std::string_view kWatchEnd = R"(", (found ? found[1] : "unknown error") + "\n" + movie());
    }).observe(root, { childList: true, subtree: true });
    return root;
  };
})();
)";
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

std::string FlashPageScript(std::string_view renderer, uint32_t stall_ms, std::string_view loader) {
  std::string script;
  script.reserve(loader.size() + 4096);
  script.append(kConfigHead)
      .append(kFlashPlayerBase)
      .append(kConfigMiddle)
      .append(renderer)
      .append(kWatchHead)
      .append(kFlashStallHandler)
      .append(kWatchStallTime)
      .append(std::to_string(stall_ms))
      .append(kWatchPanic)
      .append(kFlashPanicHandler)
      .append(kWatchEnd)
      .append(kCleaningGuardHead)
      .append(kFlashSharedObjectTest)
      .append(kCleaningGuardEnd)
      .append(loader);
  return script;
}

}  // namespace gamelogin
