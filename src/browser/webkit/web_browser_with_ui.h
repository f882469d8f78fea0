// The browser of the windows on WebKitGTK: a gtkmm widget (a frame that draws the border)
// around a WebKitWebView, raising the events of WebBrowser from the view's signals.
#pragma once

#include <gtkmm/frame.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/draw_before_load.h"
#include "browser/web_browser.h"
#include "browser/webkit/browser_context.h"
#include "browser/webkit/gobject_ptr.h"

namespace gamelogin {

class TWebBrowserWithUI : public Gtk::Frame, public WebBrowser {
 public:
  // related: share the web process of the context's first view.
  explicit TWebBrowserWithUI(BrowserContext& context, bool related = true);
  ~TWebBrowserWithUI() override;

  void Stop() override;
  void Reload() override;
  bool IsLoading() const override;
  void SetSilent(bool silent) override { silent_ = silent; }
  void SetChrome(const BrowserChrome& chrome) override;
  void ReadElementValue(const std::string& name, ScriptCallback done) override;
  void GetPageSource(ScriptCallback done) override;

  // Keyboard focus to the page.
  void SetFocus();
  // Its window shows the browser now: loads wait for the page's first draw (DrawBeforeLoad),
  // at most `longest_wait_ms`.
  void HoldLoadsUntilDrawn(uint32_t longest_wait_ms = DrawBeforeLoad::kLongestWaitMs);
  WebKitWebView* View() const { return view_.get(); }

  struct PendingScript;

 private:
  void Load(const std::string& url) override;
  void EndWebProcess() override;
  void RunScript(const char* body, GVariant* arguments, bool null_is_error, ScriptCallback done);
  void Settle(const std::shared_ptr<PendingScript>& script, const ScriptResult& result);
  bool OnFirstDraw(const Cairo::RefPtr<Cairo::Context>&);
  bool OnDrawWaitOver();

  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                 gpointer self);
  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer self);
  static void OnViewLoadChanged(WebKitWebView*, WebKitLoadEvent, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer self);
  static void OnMouseTargetChanged(WebKitWebView*, WebKitHitTestResult*, guint, gpointer self);
  static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer self);
  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                gpointer self);
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                     gpointer self);
  static gboolean OnCrashReloadDue(gpointer self);
  static void OnFrameComplete(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self);
  static gboolean OnScriptTimeout(gpointer script);
  static void OnScriptFinished(GObject* view, GAsyncResult*, gpointer script);

  GObjectPtr<WebKitWebView> view_;
  WebKitUserContentManager* content_ = nullptr;  // the view's own
  UserStyleSheetPtr hide_scroll_bars_;
  BrowserChrome chrome_;
  bool silent_ = false;
  // FINISHED follows every load-failed too; only a load that did not fail brings a document.
  bool load_failed_ = false;
  // load-failed let the engine show its error page; the next load is that page.
  bool error_page_next_ = false;
  bool showing_error_page_ = false;
  std::string failed_url_;
  std::string hovered_link_;
  std::vector<std::shared_ptr<PendingScript>> pending_scripts_;
  guint crash_reload_ = 0;  // the reload waiting after a web process end
  // This view ended its web process; the end it reports next is not unasked.
  bool ending_web_process_ = false;
  DrawBeforeLoad draw_before_load_;
  sigc::connection first_draw_;
  sigc::connection draw_wait_over_;  // the wait's limit, then the load after the draw
};

}  // namespace gamelogin
