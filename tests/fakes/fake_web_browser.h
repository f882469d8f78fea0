// A browser for window tests: records what the window asks of it, lets the test raise the
// events a page would cause, and answers script requests when the test says so.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "browser/web_browser.h"

namespace gamelogin {

class FakeWebBrowser : public WebBrowser {
 public:
  // Operations, recorded. Navigate raises no event: a test raises the page's events itself.
  void Navigate(const std::string& url) override;
  void Stop() override { ++stops; }
  void Refresh() override { ++refreshes; }
  bool Silent() const override { return silent; }
  void SetSilent(bool value) override { silent = value; }
  bool Busy() const override { return busy; }
  int ReadyState() const override { return ready_state; }
  bool Visible() const override { return visible; }
  void SetFocus() override { ++focus_calls; }
  void ApplyUISettings() override { applied_settings.push_back(UISettings); }
  void ReadElementValue(const std::string& name, ScriptCallback done) override;
  void GetPageSource(ScriptCallback done) override;

  // Events, raised as the real browser raises them (defaults included).
  bool FireBeforeNavigate2(const std::string& url, bool redirect = false) {
    return RaiseBeforeNavigate2(url, redirect);
  }
  bool FireNewWindow3(const std::string& url, bool user_gesture = true) {
    return RaiseNewWindow3(url, user_gesture);
  }
  void FireDocumentComplete(bool is_top_document, const std::string& url) {
    RaiseDocumentComplete(is_top_document, url);
  }
  void FireDownloadBegin() { RaiseDownloadBegin(); }
  void FireDownloadComplete() { RaiseDownloadComplete(); }
  void FireNavigateError(const std::string& url, int status) { RaiseNavigateError(url, status); }
  void FireStatusTextChange(const std::string& text) { RaiseStatusTextChange(text); }

  // Answers the oldest pending script request (element reads and page-source requests share
  // one queue, in the order they were made). Returns false when none is pending.
  bool AnswerScript(const ScriptResult& result);

  struct ScriptRequest {
    std::string element;  // empty for a page-source request
    ScriptCallback done;
  };

  std::vector<std::string> navigations;
  // UISettings as they stood at each Navigate and each ApplyUISettings.
  std::vector<TEnhancedWebBrowserUI> applied_settings;
  std::deque<ScriptRequest> pending_scripts;
  int stops = 0;
  int refreshes = 0;
  int focus_calls = 0;
  bool silent = false;
  bool busy = false;
  int ready_state = 0;
  bool visible = true;
};

}  // namespace gamelogin
