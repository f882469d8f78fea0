#include "browser/webkit/browser_context.h"

#include <cstdlib>
#include <vector>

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
  if (env.noProxyAtAll) {
    webkit_website_data_manager_set_network_proxy_settings(
        manager, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, nullptr);
    return;
  }
  std::vector<const char*> ignore;
  for (const std::string& host : env.noProxyHosts) {
    ignore.push_back(host.c_str());
  }
  ignore.push_back(nullptr);
  // No default proxy: schemes other than http and https connect directly.
  g_autoptr(WebKitNetworkProxySettings) settings =
      webkit_network_proxy_settings_new(nullptr, ignore.data());
  if (!env.httpProxy.empty()) {
    webkit_network_proxy_settings_add_proxy_for_scheme(settings, "http", env.httpProxy.c_str());
  }
  if (!env.httpsProxy.empty()) {
    webkit_network_proxy_settings_add_proxy_for_scheme(settings, "https", env.httpsProxy.c_str());
  }
  webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
                                                         settings);
}

std::string UnderUserFolder(const char* base) {
  g_autofree gchar* path = g_build_filename(base, kProgramFolder, nullptr);
  return path;
}

}  // namespace

std::string BrowserDataFolder() {
  return UnderUserFolder(g_get_user_data_dir());
}

std::string BrowserCacheFolder() {
  return UnderUserFolder(g_get_user_cache_dir());
}

BrowserContext::BrowserContext(const std::string& dataFolder, const std::string& cacheFolder)
    : dataFolder_(dataFolder), cacheFolder_(cacheFolder) {
  // Private from the start: the cookie store holds the player's login.
  g_mkdir_with_parents(dataFolder_.c_str(), 0700);
  g_mkdir_with_parents(cacheFolder_.c_str(), 0700);
  dataManager_.reset(webkit_website_data_manager_new("base-data-directory", dataFolder_.c_str(),
                                                     "base-cache-directory", cacheFolder_.c_str(),
                                                     nullptr));
  ApplyEnvironmentProxy(dataManager_.get());
  context_.reset(webkit_web_context_new_with_website_data_manager(dataManager_.get()));
  sandbox_off_ = ConfineWebProcesses(WebContext());

  // Without this the session cookies of the login page would be all that survives: the
  // player would log in again at every start.
  g_autofree gchar* cookieFile = g_build_filename(dataFolder_.c_str(), "cookies.sqlite", nullptr);
  webkit_cookie_manager_set_persistent_storage(webkit_web_context_get_cookie_manager(WebContext()),
                                               cookieFile, WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
}

BrowserContext::~BrowserContext() {
  for (WebKitWebView* view : madeEarly_) {
    // Nobody took it: the floating reference becomes an ordinary one, then both go.
    g_object_ref_sink(view);
    g_object_unref(view);
    g_object_unref(view);
  }
  if (firstView_ != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(firstView_), reinterpret_cast<gpointer*>(&firstView_));
  }
}

WebKitWebView* BrowserContext::CreateView(bool related) {
  if (related && !madeEarly_.empty()) {
    WebKitWebView* view = madeEarly_.front();
    madeEarly_.pop_front();
    // Left with its floating reference alone, as a view made now.
    g_object_unref(view);
    return view;
  }
  return MakeView(related);
}

void BrowserContext::StartWebProcess() {
  for (int count = 0; count < 2; ++count) {
    madeEarly_.push_back(WEBKIT_WEB_VIEW(g_object_ref(MakeView(true))));
  }
}

WebKitWebView* BrowserContext::MakeView(bool related) {
  g_autoptr(WebKitSettings) settings = webkit_settings_new();
  // window.open without a click would otherwise be dropped without any signal, and the game
  // page's client commands arrive as such pop-ups.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();

  WebKitWebView* view = nullptr;
  if (related && firstView_ != nullptr) {
    view =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", firstView_, "settings",
                                     settings, "user-content-manager", content, nullptr));
  } else {
    view =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", WebContext(), "settings",
                                     settings, "user-content-manager", content, nullptr));
  }
  if (firstView_ == nullptr) {
    firstView_ = view;
    g_object_add_weak_pointer(G_OBJECT(firstView_), reinterpret_cast<gpointer*>(&firstView_));
  }
  return view;
}

}  // namespace gamelogin
