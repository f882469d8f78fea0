#include "browser/web_browser.h"

#include <utility>

#include "log/logged_address.h"
#include "log/write_log.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// Events without a default: nothing happens without a handler.
template <typename Handler, typename Event>
void Notify(const Handler& handler, const Event& event) {
  if (handler) {
    handler(event);
  }
}

}  // namespace

bool OpensOutside(std::string_view url) {
  const std::string lower = AsciiLower(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

PolicyDecision WebBrowser::RaiseNavigationRequested(const NavigationRequest& request) {
  return OnNavigationRequested ? OnNavigationRequested(request) : PolicyDecision::Use;
}

PolicyDecision WebBrowser::RaisePopupRequested(const PopupRequest& request) {
  const PolicyDecision decision =
      OnPopupRequested ? OnPopupRequested(request) : PolicyDecision::Use;
  // Pop-ups never open inside the launcher; an accepted one goes to the default browser, but
  // only for web addresses, so a page cannot make the desktop open files or other schemes.
  if (decision == PolicyDecision::Ignore || !opener_ || !OpensOutside(request.Url)) {
    return decision;
  }
  const uint32_t now = now_ ? now_() : 0;
  const OutsidePopup verdict = outside_popups_.Decide(request.UserGesture, now);
  if (verdict == OutsidePopup::Open) {
    opener_(request.Url);
  } else {
    for (const std::string& line : popup_log_.Admit(DroppedPopupLine(verdict, request.Url), now)) {
      Log(line);
    }
  }
  return decision;
}

void WebBrowser::RaiseLoadChanged(const LoadChange& change) {
  Notify(OnLoadChanged, change);
}

void WebBrowser::RaiseFrameLoaded(const std::string& url) {
  Notify(OnFrameLoaded, url);
}

void WebBrowser::RaiseLoadError(const LoadError& error) {
  Notify(OnLoadError, error);
}

void WebBrowser::RaiseErrorPageShown(const std::string& failed_url) {
  Notify(OnErrorPageShown, failed_url);
}

void WebBrowser::RaiseLinkHovered(const std::string& url) {
  Notify(OnLinkHovered, url);
}

std::optional<uint32_t> WebBrowser::RaiseWebProcessEnded(WebProcessEnd why, const std::string& url,
                                                         uint32_t now) {
  const CrashReloadStep step = crash_reloads_.ProcessEnded(now);
  const std::string ended = "browser web process ended (reason " +
                            std::to_string(static_cast<int>(why)) + ", " +
                            std::to_string(step.InARow) + " in a row)";
  if (!step.Reload) {
    // Once, at the end that made it give up; later ends in a row are as good as that one.
    if (step.InARow == kCrashReloadsInARow + 1) {
      Log(ended +
          "; not reloaded again until the page is reloaded from the menu: " + LoggedAddress(url));
    }
    return std::nullopt;
  }
  Log(ended + "; reloading in " + std::to_string(step.DelayMs) + " ms: " + LoggedAddress(url));
  return step.DelayMs;
}

}  // namespace gamelogin
