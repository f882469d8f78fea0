/*
 * Clears the browser cache in two asynchronous steps, fetching the records and then removing them.
 * One heap object carries the callback and the record list through both, passed as the data
 * pointer of the C callbacks. Each step takes it back into a unique_ptr and releases it only to
 * start the next one, so whichever step ends the run also frees it.
 */
#include "browser/webkit/browser_cache_clear.h"

#include <memory>
#include <utility>

namespace gamelogin {
namespace {

constexpr WebKitWebsiteDataTypes kCacheTypes = static_cast<WebKitWebsiteDataTypes>(
    WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE |
    WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE | WEBKIT_WEBSITE_DATA_DOM_CACHE);

// One removal in flight: the fetched records stay alive until the engine has removed them.
struct CacheClearRun {
  std::function<void(const Result<int64_t>&)> done;
  GList* records = nullptr;

  ~CacheClearRun() {
    g_list_free_full(records, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
  }

  // Takes `error`, which may be null.
  void Finish(GError* failure) {
    // Holding the error here frees it only after `done` has returned.
    g_autoptr(GError) error = failure;
    if (error != nullptr) {
      done(Failure{error->message});
    } else {
      done(static_cast<int64_t>(g_list_length(records)));
    }
  }
};

void Removed(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<CacheClearRun> run(static_cast<CacheClearRun*>(data));
  GError* error = nullptr;
  webkit_website_data_manager_remove_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error);
  run->Finish(error);
}

void Fetched(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<CacheClearRun> run(static_cast<CacheClearRun*>(data));
  auto* manager = WEBKIT_WEBSITE_DATA_MANAGER(source);
  GError* error = nullptr;
  run->records = webkit_website_data_manager_fetch_finish(manager, result, &error);
  // Finding no records is a success: the error is null, and the length of a null list is 0.
  if (error != nullptr || run->records == nullptr) {
    run->Finish(error);
    return;
  }
  // Read out beforehand because arguments are evaluated in no fixed order, and `run` is null once
  // release() has run.
  GList* records = run->records;
  webkit_website_data_manager_remove(manager, kCacheTypes, records, nullptr, Removed,
                                     run.release());
}

}  // namespace

void ClearBrowserCacheRecords(BrowserContext& context,
                              std::function<void(const Result<int64_t>&)> done) {
  auto run = std::make_unique<CacheClearRun>();
  run->done = std::move(done);
  webkit_website_data_manager_fetch(context.DataManager(), kCacheTypes, nullptr, Fetched,
                                    run.release());
}

}  // namespace gamelogin
