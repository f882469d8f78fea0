// What the windows ask of an embedded web browser: the operations they call and the events
// they handle (page_events.h). Windows talk only to this interface, so their handlers run
// against a fake in tests and against the WebKitGTK view in the program.
//
// A load of the top document is reported step by step (OnLoadChanged: started, redirected,
// committed, finished); a failed one also raises OnLoadError, and when the engine then shows
// its own error page instead, that load's steps carry ErrorPage and OnErrorPageShown names
// the address that failed. Frames report only their completed documents (OnFrameLoaded).
// When the page's web process ends unasked (a crash, a kill, too much memory), the browser
// reloads the page by itself after a growing delay and gives up after a few ends in a row
// (CrashReloadPolicy), with a log line each time; Navigate starts it afresh.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "browser/crash_reload_policy.h"
#include "browser/outside_popup_policy.h"
#include "browser/page_events.h"
#include "log/page_log_budget.h"

namespace gamelogin {

// What the browser draws around and over the page.
struct BrowserChrome {
  // Without them the page still scrolls (wheel, keys).
  bool ScrollBars = true;
  // The engine's menu on a right click in the page.
  bool ContextMenu = true;
  // A sunken frame around the view.
  bool Border = true;
};

// How long a script request may take before its callback gets a time-out error.
inline constexpr int kScriptTimeoutMs = 5000;

// Outcome of a script request. `ok` false carries a reason in `error` (script error,
// time-out, no such element, no value).
struct ScriptResult {
  bool ok = false;
  std::string value;
  std::string error;
};
using ScriptCallback = std::function<void(const ScriptResult&)>;

// Opens an address outside the launcher (the user's default browser).
using UrlOpener = std::function<void(const std::string& url)>;

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;

  // Loads a page (a plain GET). A browser that gave up reloading after its web process
  // ended again and again starts afresh.
  void Navigate(const std::string& url) {
    crash_reloads_.Reset();
    Load(url);
  }
  virtual void Stop() = 0;
  virtual void Reload() = 0;
  // A load of the top document is under way (from Started until Finished).
  virtual bool IsLoading() const = 0;
  // While silent, script dialogs (alert, confirm, prompt) are suppressed: they answer "no",
  // except the leave-page question, which lets the page go.
  virtual void SetSilent(bool silent) = 0;
  // Takes effect at once.
  virtual void SetChrome(const BrowserChrome& chrome) = 0;

  // document.all.item(name).value of the top document, delivered later on the UI thread.
  // A missing element or a null value is not ok. The callback runs exactly once, unless the
  // browser is destroyed first.
  virtual void ReadElementValue(const std::string& name, ScriptCallback done) = 0;
  // outerHTML of the top document's root element, found by climbing from the body; a
  // document without a body is an error; no document at all gives an empty text.
  virtual void GetPageSource(ScriptCallback done) = 0;

  // Events. Handlers are optional; they run on the UI thread.
  // Every navigation of the top document and of its frames. Without a handler it is used.
  std::function<PolicyDecision(const NavigationRequest&)> OnNavigationRequested;
  // No window ever opens inside the launcher. Unless the handler ignores it, an http or https
  // address goes to the user's default browser (through the opener of SetExternalOpener)
  // when the player's click or key asked for it and OutsidePopupPolicy lets it.
  std::function<PolicyDecision(const PopupRequest&)> OnPopupRequested;
  std::function<void(const LoadChange&)> OnLoadChanged;
  // A frame of the top document completed loading its document.
  std::function<void(const std::string& url)> OnFrameLoaded;
  std::function<void(const LoadError&)> OnLoadError;
  // The engine's error page stands in for `failed_url` (after the OnLoadError of it).
  std::function<void(const std::string& failed_url)> OnErrorPageShown;
  // The pointer moved onto a link (its address) or off it (empty).
  std::function<void(const std::string& url)> OnLinkHovered;

  // `now` is the millisecond tick clock that bounds the rate of pop-ups opened.
  void SetExternalOpener(UrlOpener opener, std::function<uint32_t()> now) {
    opener_ = std::move(opener);
    now_ = std::move(now);
  }

 protected:
  // Raise the events with their default behaviour; implementations call these.
  PolicyDecision RaiseNavigationRequested(const NavigationRequest& request);
  PolicyDecision RaisePopupRequested(const PopupRequest& request);
  void RaiseLoadChanged(const LoadChange& change);
  void RaiseFrameLoaded(const std::string& url);
  void RaiseLoadError(const LoadError& error);
  void RaiseErrorPageShown(const std::string& failed_url);
  void RaiseLinkHovered(const std::string& url);
  // The web process of the page at `url` ended at `now` (ticks in milliseconds): returns how
  // long to wait before reloading the page, or nothing when the browser leaves it to the
  // player.
  std::optional<uint32_t> RaiseWebProcessEnded(WebProcessEnd why, const std::string& url,
                                               uint32_t now);
  // Navigate's load of the page.
  virtual void Load(const std::string& url) = 0;

 private:
  UrlOpener opener_;
  std::function<uint32_t()> now_;
  OutsidePopupPolicy outside_popups_;
  PageLogBudget popup_log_{"page's pop-ups"};
  CrashReloadPolicy crash_reloads_;
};

// True for the addresses that a pop-up request may hand to the default browser.
bool OpensOutside(std::string_view url);

}  // namespace gamelogin
