/*
 * Visits the origins one after the other in a single view and runs the removal script in an empty
 * page of each. Step loads the page, OnLoadChanged starts the script once the page has finished,
 * and OnRemoved books the result and calls Step again. One StorageCleaningRun carries the state
 * and has one owner at a time: a unique_ptr inside Step and OnRemoved, the raw signal data while a
 * page loads or a script runs.
 */
#include "browser/webkit/flash_shared_objects_clear.h"

#include <memory>
#include <utility>


namespace gamelogin {
namespace {

struct StorageCleaningRun {
  GObjectPtr<WebKitWebView> view;
  std::vector<std::string> origins;
  size_t next = 0;  // the origin after the one now loaded
  bool load_failed = false;
  std::function<void(const FlashStorageCleaning&)> done;
  FlashStorageCleaning outcome;
};

// Valid only after Step has moved `next` to at least 1.
const std::string& Current(const StorageCleaningRun& run) {
  return run.origins[run.next - 1];
}

void Step(std::unique_ptr<StorageCleaningRun> run);

void OnRemoved(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<StorageCleaningRun> run(static_cast<StorageCleaningRun*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // A failed script is noted under its origin and the run goes on with the next one.
  if (value == nullptr) {
    run->outcome.Failures.push_back(Current(*run) + ": " + error->message);
  } else {
    run->outcome.Removed += jsc_value_to_int32(value);
  }
  Step(std::move(run));
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) {
    return;
  }
  auto* run = static_cast<StorageCleaningRun*>(data);
  // OnLoadFailed has noted the error already, and there is no page to run the script in.
  if (run->load_failed) {
    Step(std::unique_ptr<StorageCleaningRun>(run));
    return;
  }
  const std::string removal = FlashSharedObjectsRemovalScript();
  webkit_web_view_evaluate_javascript(view, removal.c_str(), -1, nullptr, nullptr, nullptr,
                                      OnRemoved, run);
}

gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
  auto* run = static_cast<StorageCleaningRun*>(data);
  // Only marks the failure. WebKit still reports the load as finished afterwards, and moving on
  // here as well would take two steps for one origin.
  run->load_failed = true;
  run->outcome.Failures.push_back(Current(*run) + ": " + error->message);
  return TRUE;
}

// Loads the next origin's empty page, or ends the run. The run is handed to the view's
// signals while a page loads and back to here when it is done with.
void Step(std::unique_ptr<StorageCleaningRun> run) {
  // Also true at once for an empty list: `done` then gets an outcome of zero before
  // ClearFlashSharedObjects returns.
  if (run->next == run->origins.size()) {
    // The handlers hold the run's bare address, so they go before the run is freed.
    g_signal_handlers_disconnect_by_data(run->view.get(), run.get());
    run->done(run->outcome);
    return;
  }
  // With origins A and B the first call loads A and leaves `next` at 1, so Current gives
  // origins[0], which is A.
  const std::string base = run->origins[run->next++] + "/";
  run->load_failed = false;
  WebKitWebView* view = run->view.get();
  // Let go before the load starts, because the signal handlers own the run from then on.
  run.release();
  webkit_web_view_load_html(view, "<!DOCTYPE html><title></title>", base.c_str());
}

}  // namespace

void ClearFlashSharedObjects(BrowserContext& context, std::vector<std::string> origins,
                             std::function<void(const FlashStorageCleaning&)> done) {
  auto run = std::make_unique<StorageCleaningRun>();
  run->view.reset(WEBKIT_WEB_VIEW(g_object_ref_sink(context.CreatePlainView())));
  run->origins = std::move(origins);
  run->done = std::move(done);
  // Connected before the first Step, whose load would otherwise go unnoticed.
  g_signal_connect(run->view.get(), "load-changed", G_CALLBACK(OnLoadChanged), run.get());
  g_signal_connect(run->view.get(), "load-failed", G_CALLBACK(OnLoadFailed), run.get());
  Step(std::move(run));
}

}  // namespace gamelogin
