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
// one of the page to the launcher, which decides what to do.
constexpr std::string_view kConfigTail = R"("
  }, own);

  var attachShadow = Element.prototype.attachShadow;
  var reported = false;
  Element.prototype.attachShadow = function () {
    var root = attachShadow.apply(this, arguments);
    var player = this;
    if (player.tagName.indexOf("RUFFLE-") !== 0) return root;
    new MutationObserver(function (changes, observer) {
      var panel = root.getElementById("panic");
      if (!panel || reported) return;
      reported = true;
      observer.disconnect();
      var details = root.getElementById("panic-details-content");
      var text = (details ? details.textContent : "") || panel.textContent || "";
      var found = /Error message: ([^\n]*)/.exec(text) || /Error: ([^\n]*)/.exec(text);
      var movie = player.getAttribute("data") || player.getAttribute("src") ||
                  player.getAttribute("movie") || "";
      var handler = window.webkit && window.webkit.messageHandlers &&
                    window.webkit.messageHandlers.)";
constexpr std::string_view kConfigEnd = R"(;
      if (handler) handler.postMessage((found ? found[1] : "unknown error") + "\n" + movie);
    }).observe(root, { childList: true, subtree: true });
    return root;
  };
})();
)";

}  // namespace

std::string FlashPageScript(std::string_view renderer, std::string_view loader) {
  std::string script;
  script.reserve(loader.size() + 2048);
  script.append(kConfigHead)
      .append(kFlashPlayerBase)
      .append(kConfigMiddle)
      .append(renderer)
      .append(kConfigTail)
      .append(kFlashPanicHandler)
      .append(kConfigEnd)
      .append(loader);
  return script;
}

}  // namespace gamelogin
