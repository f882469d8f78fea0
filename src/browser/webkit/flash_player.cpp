/*
 * Serves the emulator's files out of a bundle linked into the program and fits each view with the
 * page script and the failure handlers. A page's request enters at OnSchemeRequest and goes to
 * FileStore::Get, which answers from kept bytes or queues the callback while a GTask worker
 * decompresses the file; Decompressed then answers the queue on the main loop. The store's maps
 * and module_in_use belong to the main thread, and the worker reads nothing but the bundle, so
 * there is no lock. Register has to run before the first page asks for a file, and PrepareView
 * once on each new view.
 */
#include "browser/webkit/flash_player.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browser/flash_page_script.h"
#include "browser/flash_panic_recovery.h"
#include "browser/flash_player_files.h"
#include "log/handler_errors.h"
#include "log/write_log.h"

// The emulator's compressed files, embedded by cmake/FlashPlayer.cmake.
extern "C" const char gamelogin_flash_bundle[];
// The linker places this symbol right behind the bundle, so the distance between the two is the
// bundle's size.
extern "C" const char gamelogin_flash_bundle_end[];

namespace gamelogin {
namespace {

// Keys under which PrepareView hangs per-view data on the view; the message handlers get nothing
// but the view and read it back from there.
constexpr const char* kRecoveryKey = "gamelogin-flash-panic-recovery";
constexpr const char* kStallMsKey = "gamelogin-flash-stall-ms";

// Wraps the linked-in bytes without copying them, which works because they live as long as the
// program. Throws when GLib cannot parse them.
ResourcePtr OpenBundle() {
  g_autoptr(GBytes) data = g_bytes_new_static(
      gamelogin_flash_bundle, static_cast<gsize>(gamelogin_flash_bundle_end - gamelogin_flash_bundle));
  g_autoptr(GError) error = nullptr;
  GResource* bundle = g_resource_new_from_data(data, &error);
  if (bundle == nullptr) {
    // A build fault: the program was linked with a damaged bundle.
    throw std::runtime_error(std::string("the Flash player's files cannot be read: ") +
                             error->message);
  }
  return ResourcePtr(bundle);
}

}  // namespace

struct FlashPlayer::FileStore {
  ResourcePtr bundle;
  // Decompressed files, by resource path; main thread only.
  std::map<std::string, BytesPtr> files;
  // Requests waiting for a file that a worker decompresses now, by resource path.
  std::map<std::string, std::vector<std::function<void(GBytes*)>>> waiting;
  // The WebAssembly module the pages take, once one was asked for; the others are not kept.
  std::string module_in_use;

  // Nothing is unwanted until a page has chosen its module. With "a.wasm" chosen, "b.wasm" is
  // unwanted, while "a.wasm" itself and any file with another ending stay wanted.
  bool Unwanted(const std::string& path) const {
    return path.ends_with(".wasm") && !module_in_use.empty() && path != module_in_use;
  }

  // Null when the bundle has no such file.
  GBytes* Decompress(const std::string& path) const {
    // Runs on a worker as well as on the main thread, so it may touch only the bundle, which is
    // not changed after the constructor has set it.
    return g_resource_lookup_data(bundle.get(), path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE,
                                  nullptr);
  }

  // Calls `done` with the file's bytes (null: no such file), at once when they are kept,
  // else on the main loop once a worker has decompressed them.
  static void Get(const std::shared_ptr<FileStore>& store, const std::string& path,
                  std::function<void(GBytes*)> done);
};

namespace {

// What a worker needs for one file. The shared pointer keeps the store alive until the task is
// freed, even when the player has gone by then.
struct Decompression {
  std::shared_ptr<FlashPlayer::FileStore> store;
  std::string path;
};

// Completion of the worker's task, on the main loop: hands the bytes to the waiting requests, then
// decides whether to keep them. A missing file arrives as null, is passed on as null and is not
// remembered, so a later request looks it up again.
void Decompressed(GObject*, GAsyncResult* result, gpointer) {
  GTask* task = G_TASK(result);
  auto* job = static_cast<Decompression*>(g_task_get_task_data(task));
  GBytes* bytes = static_cast<GBytes*>(g_task_propagate_pointer(task, nullptr));
  FlashPlayer::FileStore& store = *job->store;
  BytesPtr kept(bytes);
  // The list is taken out of the map before the callbacks run, so a callback that calls Get cannot
  // change the list being walked. Get has put at least one entry there before it started the task.
  const auto waiting = store.waiting.extract(job->path);
  for (const auto& done : waiting.mapped()) {
    done(kept.get());
  }
  // Asked only now because a page may have chosen its module while the worker ran. Two modules can
  // be on their way after Prefetch; the one not chosen still reaches its waiters and is then
  // dropped.
  if (kept && !store.Unwanted(job->path)) {
    store.files.emplace(job->path, std::move(kept));
  }
}

// Finishes the request with the body and headers given. The header list must not be empty, and its
// first entry must be the content type, since that value is also set on the response itself.
void Answer(WebKitURISchemeRequest* request, GBytes* body, guint status,
            const HttpHeaders& headers) {
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(body);
  g_autoptr(WebKitURISchemeResponse) response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  // The page sees these headers, not the content type set apart from them.
  SoupMessageHeaders* http = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : headers) {
    soup_message_headers_append(http, name.c_str(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, http);  // takes it
  webkit_uri_scheme_response_set_content_type(response, headers.front().second.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
}

void AnswerNotFound(WebKitURISchemeRequest* request) {
  g_autoptr(GBytes) nothing = g_bytes_new_static("not found", std::strlen("not found"));
  Answer(request, nothing, 404, FlashNotFoundHeaders());
}

// The page script sends one string, the reason and the movie parted by the first line break: "out
// of memory\na.swf" gives the reason "out of memory" and the movie "a.swf". Without a line break
// the whole text is the reason and the movie stays empty. The view's FlashPanicRecovery then
// decides whether the page is loaded again.
void OnPanicMessage(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer view) {
  ContainHandlerErrors("flash player failure", [&] {
    g_autofree gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(message));
    const std::string report = text == nullptr ? std::string() : std::string(text);
    const size_t split = report.find('\n');
    const std::string reason = report.substr(0, split);
    const std::string movie = split == std::string::npos ? std::string() : report.substr(split + 1);
    auto* recovery = static_cast<FlashPanicRecovery*>(g_object_get_data(G_OBJECT(view), kRecoveryKey));
    const char* page = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view));
    // The time is the monotonic clock in milliseconds cut to 32 bits; it starts again from 0 after
    // about 49.7 days, so such times can only be compared by unsigned difference.
    const FlashPanicStep step =
        recovery->OnPanic(page == nullptr ? "" : page, movie, reason,
                          static_cast<uint32_t>(g_get_monotonic_time() / 1000));
    Log(step.LogLine);
    if (step.ReloadPage) {
      webkit_web_view_reload(WEBKIT_WEB_VIEW(view));
    }
  });
}

// A stall is only logged, with the limit that PrepareView stored on the view; unlike a panic it
// does not reload the page.
void OnStallMessage(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer view) {
  ContainHandlerErrors("flash player stall", [&] {
    g_autofree gchar* movie = jsc_value_to_string(webkit_javascript_result_get_js_value(message));
    const char* page = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view));
    const guint stall_ms = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(view), kStallMsKey));
    Log(FlashStallLogLine(page == nullptr ? "" : page, movie == nullptr ? "" : movie, stall_ms));
  });
}

}  // namespace

void FlashPlayer::FileStore::Get(const std::shared_ptr<FileStore>& store, const std::string& path,
                                 std::function<void(GBytes*)> done) {
  // A kept file is answered before Get returns, so callers must be ready for `done` to run inside
  // the call.
  if (const auto found = store->files.find(path); found != store->files.end()) {
    done(found->second.get());
    return;
  }
  auto& waiting = store->waiting[path];
  waiting.push_back(std::move(done));
  // The first request for a path makes the list one long and starts the worker; a second finds it
  // two long and just waits, so a file is not decompressed twice at once.
  if (waiting.size() > 1) {
    return;  // already on its way
  }
  g_autoptr(GTask) task = g_task_new(nullptr, nullptr, Decompressed, nullptr);
  g_task_set_task_data(task, new Decompression{store, path},
                       [](gpointer job) { delete static_cast<Decompression*>(job); });
  g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
    const auto* job = static_cast<Decompression*>(data);
    // The unref function is for a result that nobody collects; normally Decompressed takes the
    // bytes over.
    g_task_return_pointer(running, job->store->Decompress(job->path),
                          reinterpret_cast<GDestroyNotify>(g_bytes_unref));
  });
}

// Opens the bundle first, since the loader is read from it, then builds the one page script that
// all views share. Throws when the bundle or the loader cannot be read, so a player that exists
// has both.
FlashPlayer::FlashPlayer(FlashPlayerSettings settings, std::string renderer)
    : settings_(std::move(settings)), files_(std::make_shared<FileStore>()) {
  files_->bundle = OpenBundle();
  policies_.reset(webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
  // The loader goes into the page script and is not kept.
  const BytesPtr loader(files_->Decompress(std::string(kFlashPlayerResourceFolder) + kFlashPlayerLoader));
  if (!loader) {
    throw std::runtime_error("the Flash player's loader is missing from the program");
  }
  gsize size = 0;
  const auto* text = static_cast<const char*>(g_bytes_get_data(loader.get(), &size));
  // The string view points into the loader's bytes, which must therefore live until the script
  // text has been built.
  const std::string source = FlashPageScript(
      renderer, {settings_.StallReportMs, settings_.PlayCheckMs}, std::string_view(text, size));
  script_.reset(webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
                                       nullptr));
}

void FlashPlayer::Prefetch() {
  g_auto(GStrv) names = g_resource_enumerate_children(
      files_->bundle.get(), kFlashPlayerResourceFolder, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  // The list is null when the folder cannot be listed, hence the first test.
  for (gchar** name = names; name != nullptr && *name != nullptr; ++name) {
    const std::string path = std::string(kFlashPlayerResourceFolder) + *name;
    if (path.ends_with(".wasm") && !files_->Unwanted(path)) {
      // The empty callback is enough, because Decompressed keeps the bytes itself. Calling again
      // costs little: a kept file returns at once and one on its way gains another waiter.
      FileStore::Get(files_, path, [](GBytes*) {});
    }
  }
}

void FlashPlayer::Register(WebKitWebContext* context) {
  // The context gets a bare pointer to this player and no destroy function, so the player must
  // stay alive as long as pages of this context can ask for files.
  webkit_web_context_register_uri_scheme(context, kFlashPlayerScheme, OnSchemeRequest, this,
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kFlashPlayerScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kFlashPlayerScheme);
}

void FlashPlayer::PrepareView(WebKitWebView* view) {
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_add_script(content, script_.get());
  std::vector<const char*> patterns;
  for (const std::string& pattern : settings_.CorsAllowList) {
    patterns.push_back(pattern.c_str());
  }
  // WebKit reads the list up to a null entry. The other entries borrow the strings in settings_.
  patterns.push_back(nullptr);
  webkit_web_view_set_cors_allowlist(view, patterns.data());

  // One recovery object per view, deleted along with it, so that failures in one view do not count
  // against another. It has to be in place before the handler that reads it is connected.
  g_object_set_data_full(G_OBJECT(view), kRecoveryKey, new FlashPanicRecovery(),
                         [](gpointer recovery) { delete static_cast<FlashPanicRecovery*>(recovery); });
  webkit_user_content_manager_register_script_message_handler(content, kFlashPanicHandler);
  // Connected with the view as the tied object, so GLib drops the handler when the view goes, even
  // if the content manager lives longer.
  g_signal_connect_object(content, (std::string("script-message-received::") + kFlashPanicHandler).c_str(),
                          G_CALLBACK(OnPanicMessage), view, G_CONNECT_DEFAULT);
  g_object_set_data(G_OBJECT(view), kStallMsKey, GUINT_TO_POINTER(settings_.StallReportMs));
  webkit_user_content_manager_register_script_message_handler(content, kFlashStallHandler);
  g_signal_connect_object(content, (std::string("script-message-received::") + kFlashStallHandler).c_str(),
                          G_CALLBACK(OnStallMessage), view, G_CONNECT_DEFAULT);
}

void FlashPlayer::OnSchemeRequest(WebKitURISchemeRequest* request, gpointer self) {
  ContainHandlerErrors("flash player file", [&] {
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    std::optional<FlashFileAnswer> answer = FlashFileFor(uri == nullptr ? "" : uri);
    if (!answer) {
      AnswerNotFound(request);
      return;
    }
    const std::string path = answer->ResourcePath;
    FileStore& store = *static_cast<FlashPlayer*>(self)->files_;
    // The first module a page asks for settles which one is kept from then on; modules that
    // Prefetch had already stored are released here.
    if (path.ends_with(".wasm") && store.module_in_use.empty()) {
      store.module_in_use = path;
      std::erase_if(store.files, [&](const auto& file) { return store.Unwanted(file.first); });
    }
    // Answered later when its file is still being decompressed.
    std::shared_ptr<WebKitURISchemeRequest> held(
        WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), GObjectUnref());
    // The callback holds its own reference to the request, because the answer may come after this
    // handler has returned. It is a shared pointer since std::function must be able to copy what
    // it captures.
    FileStore::Get(static_cast<FlashPlayer*>(self)->files_, path,
                   [held, headers = std::move(answer->Headers)](GBytes* body) {
                     // Guarded again because a late answer runs from Decompressed, outside the
                     // guard around this handler.
                     ContainHandlerErrors("flash player file", [&] {
                       if (body == nullptr) {
                         AnswerNotFound(held.get());
                       } else {
                         Answer(held.get(), body, 200, headers);
                       }
                     });
                   });
  });
}

}  // namespace gamelogin
