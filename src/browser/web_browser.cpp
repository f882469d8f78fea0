#include "browser/web_browser.h"

#include <utility>

#include "log/write_log.h"
#include "util/text.h"

namespace gamelogin {

bool OpensOutside(std::string_view url) {
  const std::string lower = AsciiLower(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

bool WebBrowser::RaiseBeforeNavigate2(const std::string& url, bool redirect) {
  bool cancel = false;
  if (OnBeforeNavigate2) {
    // Restored afterwards, also when a handler's own navigation raised the event again.
    struct Restore {
      bool& flag;
      bool before;
      ~Restore() { flag = before; }
    } restore{redirecting_, std::exchange(redirecting_, redirect)};
    OnBeforeNavigate2(url, cancel);
  }
  return cancel;
}

bool WebBrowser::RaiseNewWindow3(const std::string& url, bool user_gesture) {
  bool cancel = false;
  if (OnNewWindow3) {
    OnNewWindow3(url, cancel);
  }
  // Pop-ups never open inside the launcher; an accepted one goes to the default browser, but
  // only for web addresses, so a page cannot make the desktop open files or other schemes.
  if (cancel || !opener_ || !OpensOutside(url)) {
    return cancel;
  }
  const uint32_t now = now_ ? now_() : 0;
  const OutsidePopup verdict = outside_popups_.Decide(user_gesture, now);
  if (verdict == OutsidePopup::Open) {
    opener_(url);
  } else {
    for (const std::string& line : popup_log_.Admit(DroppedPopupLine(verdict, url), now)) {
      Log(line);
    }
  }
  return cancel;
}

void WebBrowser::RaiseDocumentComplete(bool is_top_document, const std::string& url) {
  if (OnDocumentComplete) {
    OnDocumentComplete(is_top_document, url);
  }
}

void WebBrowser::RaiseDownloadBegin() {
  if (OnDownloadBegin) {
    OnDownloadBegin();
  }
}

void WebBrowser::RaiseDownloadComplete() {
  if (OnDownloadComplete) {
    OnDownloadComplete();
  }
}

void WebBrowser::RaiseNavigateError(const std::string& url, int status) {
  if (OnNavigateError) {
    OnNavigateError(url, status);
  }
}

void WebBrowser::RaiseStatusTextChange(const std::string& text) {
  if (OnStatusTextChange) {
    OnStatusTextChange(text);
  }
}

}  // namespace gamelogin
