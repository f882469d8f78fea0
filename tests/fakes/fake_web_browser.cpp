/*
 * Raises a page load's events in order and queues script requests until the test answers them, so
 * no callback runs inside the request itself.
 */
#include "fakes/fake_web_browser.h"

namespace gamelogin {

void FakeWebBrowser::FireDocumentLoad(const std::string& url) {
  loading = true;
  for (const LoadStage stage : {LoadStage::Started, LoadStage::Committed, LoadStage::Finished}) {
    // Cleared before the event goes out, so a handler that calls IsLoading sees true at Started
    // and Committed but false at Finished.
    if (stage == LoadStage::Finished) {
      loading = false;
    }
    RaiseLoadChanged({stage, url});
  }
}

void FakeWebBrowser::ReadElementValue(const std::string& name, ScriptCallback done) {
  pending_scripts.push_back({name, std::move(done)});
}

void FakeWebBrowser::GetPageSource(ScriptCallback done) {
  pending_scripts.push_back({"", std::move(done)});
}

bool FakeWebBrowser::AnswerScript(const ScriptResult& result) {
  if (pending_scripts.empty()) {
    return false;
  }
  // Taken off the queue before the callback runs, so a callback that makes or answers another
  // request does not meet this one again.
  ScriptRequest request = std::move(pending_scripts.front());
  pending_scripts.pop_front();
  request.done(result);
  return true;
}

}  // namespace gamelogin
