#include "browser/flash_page_script.h"

#include "browser/flash_player_files.h"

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
      .append(loader);
  return script;
}

}  // namespace gamelogin
