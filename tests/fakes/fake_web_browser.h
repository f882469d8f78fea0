// A browser for window tests: records what the window asks of it, lets the test raise the
// events a page would cause, and answers script requests when the test says so.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "browser/web_browser.h"

namespace gamelogin {

class FakeWebBrowser : public WebBrowser {
 public:
  // Operations, recorded. Navigate raises no event: a test raises the page's events itself.
  void Stop() override { ++stops; }
  void Reload() override { ++reloads; }
  bool IsLoading() const override { return loading; }
  void SetSilent(bool value) override { silent = value; }
  void SetChrome(const BrowserChrome& value) override { chrome = value; }
  void ReadElementValue(const std::string& name, ScriptCallback done) override;
  void GetPageSource(ScriptCallback done) override;

  // Events, raised as the real browser raises them (defaults included).
  PolicyDecision FireNavigationRequested(const std::string& url, bool redirect = false) {
    return RaiseNavigationRequested({url, redirect});
  }
  PolicyDecision FirePopupRequested(const std::string& url, bool user_gesture = true) {
    return RaisePopupRequested({url, user_gesture});
  }
  void FireLoadChanged(const LoadChange& change) { RaiseLoadChanged(change); }
  // The steps of a load that brings a document of the site, as the engine reports them.
  void FireDocumentLoad(const std::string& url);
  void FireFrameLoaded(const std::string& url) { RaiseFrameLoaded(url); }
  void FireLoadError(const LoadError& error) { RaiseLoadError(error); }
  void FireErrorPageShown(const std::string& failed_url) { RaiseErrorPageShown(failed_url); }
  void FireLinkHovered(const std::string& url) { RaiseLinkHovered(url); }
  std::optional<uint32_t> FireWebProcessEnded(WebProcessEnd why, const std::string& url,
                                              uint32_t now) {
    return RaiseWebProcessEnded(why, url, now);
  }

  // Answers the oldest pending script request (element reads and page-source requests share
  // one queue, in the order they were made). Returns false when none is pending.
  bool AnswerScript(const ScriptResult& result);

  struct ScriptRequest {
    std::string element;  // empty for a page-source request
    ScriptCallback done;
  };

  std::vector<std::string> navigations;
  std::deque<ScriptRequest> pending_scripts;
  int stops = 0;
  int reloads = 0;
  bool silent = false;
  bool loading = false;
  BrowserChrome chrome;

 private:
  void Load(const std::string& url) override { navigations.push_back(url); }
};

}  // namespace gamelogin
