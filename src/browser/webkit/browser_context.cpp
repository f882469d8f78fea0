/*
 * Sets up the engine state that the browser's views share and makes those views. The constructor
 * builds it in order: folders, a data manager on them with its proxy, then a web context on that
 * manager with languages, sandbox and a cookie file. New views come from MakeView, which remembers
 * the first living one and ties related views to it, so that they share its web process.
 * StartWebProcess makes two views ahead of time, and CreateView hands these out before it makes
 * others.
 */
#include "browser/webkit/browser_context.h"

#include <glib/gstdio.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "browser/preferred_languages.h"
#include "browser/proxy_environment.h"
#include "browser/webkit/web_process_sandbox.h"

namespace gamelogin {
namespace {

constexpr const char* kProgramFolder = "gamelogin";

void ApplyEnvironmentProxy(WebKitWebsiteDataManager* manager) {
  const ProxyEnvironment env =
      ReadProxyEnvironment([](const char* name) { return std::getenv(name); });
  if (!env.IsSet()) {
    return;  // the desktop's own proxy settings
  }
  // A "*" in no_proxy wins over proxies that are set as well.
  if (env.NoProxyAtAll) {
    webkit_website_data_manager_set_network_proxy_settings(
        manager, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, nullptr);
    return;
  }
  std::vector<const char*> ignore;
  for (const std::string& host : env.NoProxyHosts) {
    // The array only borrows the texts, so env must stay unchanged until the settings are made;
    // the null added below marks its end for the C call.
    ignore.push_back(host.c_str());
  }
  ignore.push_back(nullptr);
  // No default proxy: schemes other than http and https connect directly.
  g_autoptr(WebKitNetworkProxySettings) settings =
      webkit_network_proxy_settings_new(nullptr, ignore.data());
  if (!env.HttpProxy.empty()) {
    webkit_network_proxy_settings_add_proxy_for_scheme(settings, "http", env.HttpProxy.c_str());
  }
  if (!env.HttpsProxy.empty()) {
    webkit_network_proxy_settings_add_proxy_for_scheme(settings, "https", env.HttpsProxy.c_str());
  }
  webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
                                                         settings);
}

// Pages read these as navigator.languages; the locale's own names ("C", "zh_CN.UTF-8")
// are no language tags.
void ApplyPreferredLanguages(WebKitWebContext* context) {
  std::vector<std::string> names;
  for (const gchar* const* name = g_get_language_names(); *name != nullptr; ++name) {
    names.emplace_back(*name);
  }
  const std::vector<std::string> tags = PreferredLanguages(names);
  // Borrows its texts from `tags`, which has to outlive the call below.
  std::vector<const char*> list;
  for (const std::string& tag : tags) {
    list.push_back(tag.c_str());
  }
  list.push_back(nullptr);
  webkit_web_context_set_preferred_languages(context, list.data());
}

std::string UnderUserFolder(const char* base) {
  g_autofree gchar* path = g_build_filename(base, kProgramFolder, nullptr);
  return path;
}

}  // namespace

// True as soon as one render node can be both read and written by this process. A node the user
// has no rights to is passed over and the search goes on; a missing device folder means none.
bool GpuRenderNodeAvailable() {
  g_autoptr(GDir) devices = g_dir_open("/dev/dri", 0, nullptr);
  if (devices == nullptr) {
    return false;
  }
  for (const gchar* name = g_dir_read_name(devices); name != nullptr;
       name = g_dir_read_name(devices)) {
    if (g_str_has_prefix(name, "renderD")) {
      g_autofree gchar* path = g_build_filename("/dev/dri", name, nullptr);
      if (g_access(path, R_OK | W_OK) == 0) {
        return true;
      }
    }
  }
  return false;
}

std::string BrowserDataFolder() {
  return UnderUserFolder(g_get_user_data_dir());
}

std::string BrowserCacheFolder() {
  return UnderUserFolder(g_get_user_cache_dir());
}

BrowserContext::BrowserContext(const std::string& data_folder, const std::string& cache_folder)
    : data_folder_(data_folder), cache_folder_(cache_folder) {
  // Private from the start: the cookie store holds the player's login.
  g_mkdir_with_parents(data_folder_.c_str(), 0700);
  g_mkdir_with_parents(cache_folder_.c_str(), 0700);
  data_manager_.reset(webkit_website_data_manager_new("base-data-directory", data_folder_.c_str(),
                                                      "base-cache-directory", cache_folder_.c_str(),
                                                      nullptr));
  // The proxy is in place before a context exists, so no page can be loaded past it.
  ApplyEnvironmentProxy(data_manager_.get());
  context_.reset(webkit_web_context_new_with_website_data_manager(data_manager_.get()));
  ApplyPreferredLanguages(WebContext());
  // WebKitGTK accepts sandbox settings only before the first web process starts, so this must come
  // before any view is made.
  sandbox_off_ = ConfineWebProcesses(WebContext());

  // Without this the session cookies of the login page would be all that survives: the
  // player would log in again at every start.
  g_autofree gchar* cookie_file = g_build_filename(data_folder_.c_str(), "cookies.sqlite", nullptr);
  webkit_cookie_manager_set_persistent_storage(webkit_web_context_get_cookie_manager(WebContext()),
                                               cookie_file,
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
}

BrowserContext::~BrowserContext() {
  // Each view still in the list holds two references: the floating one it was created with and the
  // one StartWebProcess added.
  for (WebKitWebView* view : made_early_) {
    // Nobody took it: the floating reference becomes an ordinary one, then both go.
    g_object_ref_sink(view);
    g_object_unref(view);
    g_object_unref(view);
  }
  // If the loop freed the first view, its weak pointer is null by now. If the view lives on
  // elsewhere, the link has to go, or its end would write null into this object's freed memory.
  if (first_view_ != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(first_view_), reinterpret_cast<gpointer*>(&first_view_));
  }
}

WebKitWebView* BrowserContext::CreateView(bool related) {
  // The early views were made as related ones, so only a request for a related view may take one,
  // oldest first.
  if (related && !made_early_.empty()) {
    WebKitWebView* view = made_early_.front();
    made_early_.pop_front();
    // Left with its floating reference alone, as a view made now.
    g_object_unref(view);
    return view;
  }
  return MakeView(related);
}

// Bypasses the early views and asks for one without the Flash player's policies and preparation.
// It is still a related view, and it becomes the first view if none is alive.
WebKitWebView* BrowserContext::CreatePlainView() {
  return MakeView(true, false);
}

void BrowserContext::PrefetchFlashPlayer() {
  if (flash_) {
    flash_->Prefetch();
  }
}

// Call this before any view that needs the player is made, StartWebProcess included: MakeView
// looks at flash_ only while creating a view, so earlier ones stay without it. `player` must not
// be null, as it is used at once.
void BrowserContext::UseFlashPlayer(std::unique_ptr<FlashPlayer> player) {
  flash_ = std::move(player);
  flash_->Register(WebContext());
}

// If no view is alive, the first one made here becomes the one the second is related to. The added
// reference keeps a view alive in the list while its floating reference stays for whoever takes
// it. A further call adds two more.
void BrowserContext::StartWebProcess() {
  for (int count = 0; count < 2; ++count) {
    made_early_.push_back(WEBKIT_WEB_VIEW(g_object_ref(MakeView(true))));
  }
}

WebKitWebView* BrowserContext::MakeView(bool related, bool with_flash) {
  g_autoptr(WebKitSettings) settings = webkit_settings_new();
  // window.open without a click would otherwise be dropped without any signal, and the game
  // page's client commands arrive as such pop-ups.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  // Decided for each view as it is made, with a settings object of its own, so existing views keep
  // their policy.
  if (!accelerated_) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();

  FlashPlayer* flash = with_flash ? flash_.get() : nullptr;
  WebKitWebsitePolicies* policies = flash ? flash->Policies() : nullptr;
  WebKitWebView* view = nullptr;
  // A related view takes its context from the first view, so none is named here. When no first
  // view is alive, a request for a related one falls through to an independent view in the shared
  // context.
  if (related && first_view_ != nullptr) {
    view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", first_view_,
                                        "settings", settings, "user-content-manager", content,
                                        "website-policies", policies, nullptr));
  } else {
    view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", WebContext(),
                                        "settings", settings, "user-content-manager", content,
                                        "website-policies", policies, nullptr));
  }
  if (flash) {
    flash->PrepareView(view);
  }
  // GObject sets the weak pointer to null when that view is destroyed, so later views are not tied
  // to a dead one, and the next view made takes its place.
  if (first_view_ == nullptr) {
    first_view_ = view;
    g_object_add_weak_pointer(G_OBJECT(first_view_), reinterpret_cast<gpointer*>(&first_view_));
  }
  return view;
}

}  // namespace gamelogin
