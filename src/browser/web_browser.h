// What the windows ask of an embedded web browser: the operations they call and the events
// they handle. Windows talk only to this interface, so their handlers run against a fake in
// tests and against the WebKitGTK view in the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "browser/outside_popup_policy.h"
#include "log/page_log_budget.h"

namespace gamelogin {

// Host UI settings: what the browser shows around and on the page. They take effect at the
// next Navigate (or at once with ApplyUISettings).
struct TEnhancedWebBrowserUI {
  bool EnableScrollBars = true;
  // Kept for the windows that set it; the engine's scroll bars are flat already.
  bool EnableFlatScrollBars = false;
  bool EnableContextMenu = true;
  bool Enable3DBorder = true;
};

// Status texts contain this while the browser shows one of its own error pages.
inline constexpr std::string_view ErrorStatusMarker = "res:";

// ReadyState of a document that has completed loading.
inline constexpr int kReadyStateComplete = 4;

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

  TEnhancedWebBrowserUI UISettings;

  // Loads a page: no flags, target frame, post data or headers.
  virtual void Navigate(const std::string& url) = 0;
  virtual void Stop() = 0;
  virtual void Refresh() = 0;
  // While silent, script dialogs (alert, confirm, prompt) are suppressed.
  virtual bool Silent() const = 0;
  virtual void SetSilent(bool silent) = 0;
  // A load of the top document is under way.
  virtual bool Busy() const = 0;
  // 0 before the first load, 1 loading, 3 interactive (committed), 4 complete.
  virtual int ReadyState() const = 0;
  virtual bool Visible() const = 0;
  virtual void SetFocus() = 0;
  virtual void ApplyUISettings() = 0;

  // document.all.item(name).value of the top document, delivered later on the UI thread.
  // A missing element or a null value is not ok. The callback runs exactly once, unless the
  // browser is destroyed first.
  virtual void ReadElementValue(const std::string& name, ScriptCallback done) = 0;
  // outerHTML of the top document's root element, found by climbing from the body; a
  // document without a body is an error; no document at all gives an empty text.
  virtual void GetPageSource(ScriptCallback done) = 0;

  // Events. Handlers are optional; they run on the UI thread.
  // Every navigation of the top document and of its frames (links, script, forms, each
  // redirect hop, Navigate itself). Setting cancel drops it and the page stays. While the
  // handler runs, NavigationIsRedirect() tells whether this one is a server's redirect hop
  // of a navigation already allowed.
  std::function<void(const std::string& url, bool& cancel)> OnBeforeNavigate2;
  bool NavigationIsRedirect() const { return redirecting_; }
  // The page asks for a new window. Unless cancelled, http and https addresses open in the
  // user's default browser (through the opener) when the player's click or key in the page
  // asked for them and OutsidePopupPolicy lets them; no window opens inside the launcher.
  std::function<void(const std::string& url, bool& cancel)> OnNewWindow3;
  // The top document (is_top_document) or one of its frames has completed loading.
  std::function<void(bool is_top_document, const std::string& url)> OnDocumentComplete;
  std::function<void()> OnDownloadBegin;
  std::function<void()> OnDownloadComplete;
  // A page or frame answered with an HTTP error status (400 and above), or the top document
  // could not be fetched at all: then status is negative.
  std::function<void(const std::string& url, int status)> OnNavigateError;
  // Loading activity, the address of a hovered link (empty when the pointer leaves it), and a
  // text containing ErrorStatusMarker while the browser's own error page is shown.
  std::function<void(const std::string& text)> OnStatusTextChange;

  // `now` is the millisecond tick clock that bounds the rate of pop-ups opened.
  void SetExternalOpener(UrlOpener opener, std::function<uint32_t()> now) {
    opener_ = std::move(opener);
    now_ = std::move(now);
  }

 protected:
  // Raise the events with their default behaviour; implementations call these.
  bool RaiseBeforeNavigate2(const std::string& url, bool redirect = false);  // true: cancelled
  // `user_gesture`: a click or key in the page asked for the window. True: cancelled by the
  // handler.
  bool RaiseNewWindow3(const std::string& url, bool user_gesture);
  void RaiseDocumentComplete(bool is_top_document, const std::string& url);
  void RaiseDownloadBegin();
  void RaiseDownloadComplete();
  void RaiseNavigateError(const std::string& url, int status);
  void RaiseStatusTextChange(const std::string& text);

 private:
  UrlOpener opener_;
  std::function<uint32_t()> now_;
  OutsidePopupPolicy outside_popups_;
  PageLogBudget popup_log_{"page's pop-ups"};
  bool redirecting_ = false;
};

// True for the addresses that a new-window request may hand to the default browser.
bool OpensOutside(std::string_view url);

}  // namespace gamelogin
