/*
 * Holds each script request with its callback until AnswerScript hands a result to the oldest one.
 */
#include "fakes/fake_web_browser.h"

namespace gamelogin {

void FakeWebBrowser::Navigate(const std::string& url) {
  appliedSettings.push_back(UISettings);
  navigations.push_back(url);
}

void FakeWebBrowser::ReadElementValue(const std::string& name, ScriptCallback done) {
  pendingScripts.push_back({name, std::move(done)});
}

void FakeWebBrowser::GetPageSource(ScriptCallback done) {
  pendingScripts.push_back({"", std::move(done)});
}

bool FakeWebBrowser::AnswerScript(const ScriptResult& result) {
  if (pendingScripts.empty()) {
    return false;
  }
  // Taken off the queue before the callback runs, because the callback may itself queue a further
  // request.
  ScriptRequest request = std::move(pendingScripts.front());
  pendingScripts.pop_front();
  request.done(result);
  return true;
}

}  // namespace gamelogin
