/*
 * Puts a WebKit view into a GTK container and turns the engine's C signals into the Raise calls of
 * the browser. Signal handlers get the object as a bare pointer, so the destructor disconnects
 * them and removes the timers that would call back into it. Scripts run asynchronously: RunScript
 * registers a PendingScript, and either its timeout or its completion settles it, whichever comes
 * first. Loads can be held back until the view has been drawn once, and a web process that ends
 * unexpectedly may lead to a delayed reload.
 */
#include "browser/webkit/web_browser_with_ui.h"

#include <glibmm/main.h>

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "log/handler_errors.h"

namespace gamelogin {
namespace {

// Script world of the launcher's own helpers: the page cannot see or call into it.
constexpr const char* kWorld = "gamelogin";
// The same name stands in the frame script and in the signal detail that the constructor connects
// to; all three must change together.
constexpr const char* kFrameCompleteHandler = "frameComplete";

// Frames have no load signal of their own; each frame reports its completed document.
constexpr const char* kFrameCompleteScript = R"(
(function () {
  if (window === window.top) return;
  function report() {
    window.webkit.messageHandlers.frameComplete.postMessage(String(location.href));
  }
  if (document.readyState === 'complete') report();
  else window.addEventListener('load', report, { once: true });
})();
)";

constexpr const char* kHideScrollBarsStyle = "::-webkit-scrollbar { display: none; }";

// The element name arrives as an argument, never as script text.
constexpr const char* kElementValueScript = R"(
var e = document.all.item(name);
if (e != null && e.value === undefined && e.length) e = e[0];
if (e == null || e.value == null) return null;
return String(e.value);
)";

// Climbs from the body to the root element, so the result is the whole document without its
// doctype. A document without a body throws, which reaches the caller as an error result.
constexpr const char* kPageSourceScript = R"(
var e = document.body;
if (!e) throw new Error('the document has no body');
while (e.parentElement) e = e.parentElement;
return e.outerHTML;
)";

// Signal handlers are called from C: an exception must end here, with a trace of it.
template <typename F>
void Guarded(const char* what, F&& body) {
  // A `what` of "policy" is reported as "browser policy handler".
  ContainHandlerErrors(std::string("browser ") + what + " handler", std::forward<F>(body));
}

// Correct only for a pointer that went in as TWebBrowserWithUI*; the address of a base class may
// differ from it.
TWebBrowserWithUI* Self(gpointer data) {
  return static_cast<TWebBrowserWithUI*>(data);
}

// The engine may hand out null for a missing address, and a std::string must not be built from
// null.
std::string Text(const char* text) {
  return text == nullptr ? std::string() : std::string(text);
}

// Errors that are no failure of the page: a stop, a navigation the launcher cancelled, a
// response the engine does not show.
bool IsQuietFailure(const GError* error) {
  // The whole policy domain counts as quiet, but of the network and I/O errors only the cancelled
  // ones; a refused connection, for example, is still reported.
  return error->domain == WEBKIT_POLICY_ERROR ||
         g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
         g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

}  // namespace

// One running script, shared by the pending list, the timeout source and the engine's call. Each
// holds its own reference, so the one that comes last can still look at `owner` and see that there
// is nothing left to do.
struct TWebBrowserWithUI::PendingScript {
  TWebBrowserWithUI* owner = nullptr;  // null once settled or the browser is gone
  ScriptCallback done;
  bool null_is_error = false;
  GObjectPtr<GCancellable> cancellable;
  guint timeout = 0;
};

using ScriptHolder = std::shared_ptr<TWebBrowserWithUI::PendingScript>;

TWebBrowserWithUI::TWebBrowserWithUI(BrowserContext& context, bool related) {
  // A reference of our own, dropped by view_ after the destructor has disconnected the
  // signals; the view's floating one goes to the container below.
  view_.reset(WEBKIT_WEB_VIEW(g_object_ref(context.CreateView(related))));
  // Borrowed from the view; valid as long as view_ holds its reference.
  content_ = webkit_web_view_get_user_content_manager(View());

  g_signal_connect(View(), "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(View(), "create", G_CALLBACK(OnCreate), this);
  g_signal_connect(View(), "load-changed", G_CALLBACK(OnViewLoadChanged), this);
  g_signal_connect(View(), "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(View(), "mouse-target-changed", G_CALLBACK(OnMouseTargetChanged), this);
  g_signal_connect(View(), "script-dialog", G_CALLBACK(OnScriptDialog), this);
  g_signal_connect(View(), "context-menu", G_CALLBACK(OnContextMenu), this);
  g_signal_connect(View(), "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);

  // Connected before the handler name is registered, so that no message can arrive without a
  // listener.
  g_signal_connect(content_, "script-message-received::frameComplete", G_CALLBACK(OnFrameComplete),
                   this);
  webkit_user_content_manager_register_script_message_handler_in_world(
      content_, kFrameCompleteHandler, kWorld);
  g_autoptr(WebKitUserScript) script = webkit_user_script_new_for_world(
      kFrameCompleteScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, kWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, script);
  // Kept in a member because SetChrome has to remove the very sheet it added.
  hide_scroll_bars_.reset(
      webkit_user_style_sheet_new(kHideScrollBarsStyle, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                  WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr));

  Gtk::Widget* widget = Gtk::manage(Glib::wrap(GTK_WIDGET(View())));
  add(*widget);
  widget->show();
  // Old and new settings are the same here, so neither style sheet branch runs; the call only
  // applies the border.
  SetChrome(chrome_);
}

TWebBrowserWithUI::~TWebBrowserWithUI() {
  // Scripts still running are dropped without calling their callbacks. Clearing the owner makes a
  // completion that arrives later free its holder and leave this object alone.
  for (const ScriptHolder& script : pending_scripts_) {
    script->owner = nullptr;
    if (script->timeout != 0) {
      g_source_remove(script->timeout);
    }
    g_cancellable_cancel(script->cancellable.get());
  }
  if (crash_reload_ != 0) {
    g_source_remove(crash_reload_);
  }
  // Has to happen while view_ still holds the view, since content_ belongs to it. Other references
  // may keep the view alive after this, and its signals must not reach a destroyed object.
  g_signal_handlers_disconnect_by_data(content_, this);
  g_signal_handlers_disconnect_by_data(View(), this);
}

void TWebBrowserWithUI::Load(const std::string& url) {
  // The launcher's own page replaces any reload still waiting after a web process end.
  if (crash_reload_ != 0) {
    g_source_remove(crash_reload_);
    crash_reload_ = 0;
  }
  // Gives back the address when it may load now; an empty result means the load waits for
  // OnDrawWaitOver.
  if (const std::optional<std::string> now = draw_before_load_.Load(url)) {
    webkit_web_view_load_uri(View(), now->c_str());
  }
}

// Holds loads until the first draw or until the given time has passed, whichever comes first.
// Calling it again starts the wait anew but does not connect a second draw handler.
void TWebBrowserWithUI::HoldLoadsUntilDrawn(uint32_t longest_wait_ms) {
  draw_before_load_.Shown();
  if (!first_draw_.connected()) {
    // After the view's own handler: the engine has asked for the page's picture by then.
    first_draw_ = signal_draw().connect(sigc::mem_fun(*this, &TWebBrowserWithUI::OnFirstDraw),
                                        /*after=*/true);
  }
  draw_wait_over_.disconnect();
  // The way out for a view that is not drawn in time: without the timer a held page would never
  // load.
  draw_wait_over_ = Glib::signal_timeout().connect(
      sigc::mem_fun(*this, &TWebBrowserWithUI::OnDrawWaitOver), longest_wait_ms);
}

bool TWebBrowserWithUI::OnFirstDraw(const Cairo::RefPtr<Cairo::Context>&) {
  first_draw_.disconnect();
  // Loaded from the main loop, not from within the draw.
  draw_wait_over_.disconnect();
  // Takes the place of the timer in the same connection, so only one release is ever pending. The
  // high priority lets the held page load ahead of ordinary main loop work.
  draw_wait_over_ = Glib::signal_idle().connect(
      sigc::mem_fun(*this, &TWebBrowserWithUI::OnDrawWaitOver), Glib::PRIORITY_HIGH);
  // Lets the drawing go on to other handlers.
  return false;
}

// Reached from the timer or from the idle call after the first draw. It disconnects the draw
// handler, so that a draw after the timer does not release a second time, and returns false to run
// once only.
bool TWebBrowserWithUI::OnDrawWaitOver() {
  first_draw_.disconnect();
  if (const std::optional<std::string> url = draw_before_load_.Drawn()) {
    webkit_web_view_load_uri(View(), url->c_str());
  }
  return false;
}

void TWebBrowserWithUI::EndWebProcess() {
  // Set before the call so that OnWebProcessTerminated can tell this wanted end from one caused by
  // another view of the same process.
  ending_web_process_ = true;
  webkit_web_view_terminate_web_process(View());
}

void TWebBrowserWithUI::Stop() {
  // A held address is not a load yet, so the engine alone could not stop it.
  draw_before_load_.Stopped();
  webkit_web_view_stop_loading(View());
}

void TWebBrowserWithUI::Reload() {
  webkit_web_view_reload(View());
}

bool TWebBrowserWithUI::IsLoading() const {
  return webkit_web_view_is_loading(View());
}

void TWebBrowserWithUI::SetFocus() {
  gtk_widget_grab_focus(GTK_WIDGET(View()));
}

void TWebBrowserWithUI::SetChrome(const BrowserChrome& chrome) {
  // The engine has no switch for scroll bars; a user style sheet hides them and the page
  // still scrolls. The context menu is refused as it is asked for (OnContextMenu).
  if (!chrome.ScrollBars && chrome_.ScrollBars) {
    webkit_user_content_manager_add_style_sheet(content_, hide_scroll_bars_.get());
  } else if (chrome.ScrollBars && !chrome_.ScrollBars) {
    webkit_user_content_manager_remove_style_sheet(content_, hide_scroll_bars_.get());
  }
  chrome_ = chrome;
  set_shadow_type(chrome_.Border ? Gtk::SHADOW_IN : Gtk::SHADOW_NONE);
}

// The dictionary key "name" becomes the variable `name` inside the script. A null answer counts as
// an error here, meaning that there is no such element or that it has no value.
void TWebBrowserWithUI::ReadElementValue(const std::string& name, ScriptCallback done) {
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  g_variant_dict_insert(&args, "name", "s", name.c_str());
  RunScript(kElementValueScript, g_variant_dict_end(&args), true, std::move(done));
}

void TWebBrowserWithUI::GetPageSource(ScriptCallback done) {
  RunScript(kPageSourceScript, nullptr, false, std::move(done));
}

// Starts a script body as an asynchronous function, which is why the bodies can use `return`. The
// callback gets one result, from the answer or from the timeout, and none when the browser is
// destroyed first.
void TWebBrowserWithUI::RunScript(const char* body, GVariant* arguments, bool null_is_error,
                                  ScriptCallback done) {
  auto script = std::make_shared<PendingScript>();
  script->owner = this;
  script->done = std::move(done);
  script->null_is_error = null_is_error;
  script->cancellable.reset(g_cancellable_new());
  // The source owns its holder and frees it through the destroy function, whether it fires or is
  // removed early.
  script->timeout = g_timeout_add_full(
      G_PRIORITY_DEFAULT, kScriptTimeoutMs, OnScriptTimeout, new ScriptHolder(script),
      [](gpointer holder) { delete static_cast<ScriptHolder*>(holder); });
  // Listed so that the destructor can find and cancel it.
  pending_scripts_.push_back(script);
  webkit_web_view_call_async_javascript_function(View(), body, -1, arguments, nullptr, nullptr,
                                                 script->cancellable.get(), OnScriptFinished,
                                                 new ScriptHolder(script));
}

// Ends a script once. Callers must pass a holder of their own, not an element of pending_scripts_:
// the erase below would pull that one away while it is still in use.
void TWebBrowserWithUI::Settle(const ScriptHolder& script, const ScriptResult& result) {
  script->owner = nullptr;
  // Zero when the timeout itself is settling the script; a source that is ending must not be
  // removed a second time.
  if (script->timeout != 0) {
    g_source_remove(script->timeout);
    script->timeout = 0;
  }
  std::erase(pending_scripts_, script);
  // The callback runs last and from a local variable, because it may start another script or
  // destroy this browser; nothing here uses the object after it.
  ScriptCallback done = std::move(script->done);
  if (done) {
    Guarded("script result", [&] { done(result); });
  }
}

gboolean TWebBrowserWithUI::OnScriptTimeout(gpointer data) {
  // A copy, since the holder behind `data` belongs to the source and goes with it.
  const ScriptHolder script = *static_cast<ScriptHolder*>(data);
  script->timeout = 0;  // this source ends now
  if (script->owner != nullptr) {
    // The engine's call may still complete after this; OnScriptFinished then finds no owner and
    // ignores the result.
    g_cancellable_cancel(script->cancellable.get());
    script->owner->Settle(script, {false, "", "the script did not answer in time"});
  }
  return G_SOURCE_REMOVE;
}

void TWebBrowserWithUI::OnScriptFinished(GObject* view, GAsyncResult* result, gpointer data) {
  // Takes over the holder made for this call, so it is freed on every path, also when the script
  // was settled before.
  const std::unique_ptr<ScriptHolder> holder(static_cast<ScriptHolder*>(data));
  const ScriptHolder script = *holder;
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (script->owner != nullptr) {
    ScriptResult outcome;
    if (error != nullptr) {
      outcome.error = error->message;
    } else if (jsc_value_is_null(value) || jsc_value_is_undefined(value)) {
      // A script that answers null or undefined fails for ReadElementValue, while for
      // GetPageSource it succeeds with an empty value.
      outcome.ok = !script->null_is_error;
      if (!outcome.ok) {
        outcome.error = "no such element or no value";
      }
    } else {
      g_autofree gchar* text = jsc_value_to_string(value);
      outcome.ok = true;
      outcome.value = Text(text);
    }
    script->owner->Settle(script, outcome);
  }
}

// Reports responses, pop-ups and navigations, and tells the engine whether the decision was made
// here. FALSE leaves it to the engine's default, which is also what happens when a handler throws
// before deciding.
gboolean TWebBrowserWithUI::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer self) {
  gboolean handled = FALSE;
  Guarded("policy", [&] {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      // The decision's status, not the view's main resource: after revalidation that one
      // can read 304 for a page that came as 200.
      const guint status = webkit_uri_response_get_status_code(
          webkit_response_policy_decision_get_response(response));
      // Only reported: a 404 raises an error with status 404 and engine code 0, and the server's
      // page is still shown. A 304 or 200 raises nothing.
      if (status >= 400) {
        const char* uri =
            webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
        Self(self)->RaiseLoadError({Text(uri), static_cast<int>(status), 0});
      }
      return;
    }
    // Safe to cast here because the two remaining decision types, navigation and new window, are
    // both navigation decisions.
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const std::string uri =
        Text(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // Pop-ups never open a window in the launcher (accepted ones go to the default
      // browser), so the engine's create step is not wanted.
      Self(self)->RaisePopupRequested(
          {uri, webkit_navigation_action_is_user_gesture(action) != FALSE});
      webkit_policy_decision_ignore(decision);
      handled = TRUE;
    } else if (Self(self)->RaiseNavigationRequested(
                   {uri, webkit_navigation_action_is_redirect(action) != FALSE}) ==
               PolicyDecision::Ignore) {
      webkit_policy_decision_ignore(decision);
      handled = TRUE;
    }
  });
  return handled;
}

GtkWidget* TWebBrowserWithUI::OnCreate(WebKitWebView*, WebKitNavigationAction* action,
                                       gpointer self) {
  Guarded("new window", [&] {
    Self(self)->RaisePopupRequested(
        {Text(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))),
         webkit_navigation_action_is_user_gesture(action) != FALSE});
  });
  // Null tells the engine that no view was made, so the window does not open.
  return nullptr;
}

void TWebBrowserWithUI::OnViewLoadChanged(WebKitWebView* view, WebKitLoadEvent event,
                                          gpointer self) {
  TWebBrowserWithUI& b = *Self(self);
  Guarded("load", [&] {
    LoadChange change;
    change.Url = Text(webkit_web_view_get_uri(view));
    switch (event) {
      case WEBKIT_LOAD_STARTED:
        // OnLoadFailed marks that an error page comes next; the load that starts now takes over
        // the mark and clears it, so the load after that counts as an ordinary page again.
        b.showing_error_page_ = b.error_page_next_;
        b.error_page_next_ = false;
        b.load_failed_ = false;
        change.Stage = LoadStage::Started;
        break;
      case WEBKIT_LOAD_REDIRECTED:
        change.Stage = LoadStage::Redirected;
        break;
      case WEBKIT_LOAD_COMMITTED:
        change.Stage = LoadStage::Committed;
        break;
      case WEBKIT_LOAD_FINISHED:
        change.Stage = LoadStage::Finished;
        // Reported once with the finished stage and then cleared, so a failure does not carry over
        // into the next load.
        change.Failed = b.load_failed_;
        b.load_failed_ = false;
        break;
    }
    change.ErrorPage = b.showing_error_page_;
    b.RaiseLoadChanged(change);
    // Raised after the committed stage itself, with the address that failed and not the one of the
    // error page.
    if (change.ErrorPage && change.Stage == LoadStage::Committed) {
      b.RaiseErrorPageShown(b.failed_url_);
    }
  });
}

gboolean TWebBrowserWithUI::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                         gpointer self) {
  TWebBrowserWithUI& b = *Self(self);
  // Set for quiet failures too, so that the finished stage reports a stopped load as failed
  // although no error is raised.
  b.load_failed_ = true;
  if (IsQuietFailure(error)) {
    return TRUE;  // the page stays as it was
  }
  b.failed_url_ = Text(uri);
  b.error_page_next_ = true;
  // The mirror image of an HTTP error: status 0 and the engine's own error code.
  Guarded("load error", [&] { b.RaiseLoadError({b.failed_url_, 0, error->code}); });
  return FALSE;  // let the engine show its error page
}

void TWebBrowserWithUI::OnMouseTargetChanged(WebKitWebView*, WebKitHitTestResult* hit, guint,
                                             gpointer self) {
  TWebBrowserWithUI& b = *Self(self);
  const std::string link = webkit_hit_test_result_context_is_link(hit)
                               ? Text(webkit_hit_test_result_get_link_uri(hit))
                               : std::string();
  // The signal also comes for moves between other elements; only a change of link is passed on,
  // and an empty text means the pointer has left the link.
  if (link != b.hovered_link_) {
    b.hovered_link_ = link;
    Guarded("link hover", [&] { b.RaiseLinkHovered(link); });
  }
}

gboolean TWebBrowserWithUI::OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog,
                                           gpointer self) {
  // FALSE lets the engine show its own dialog.
  if (!Self(self)->silent_) {
    return FALSE;
  }
  // Suppressed dialogs answer "no", except the leave-page question: it would otherwise keep
  // the launcher's own navigations from happening.
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
  }
  return TRUE;
}

gboolean TWebBrowserWithUI::OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                          WebKitHitTestResult*, gpointer self) {
  // TRUE tells the engine that the menu has been dealt with, so none appears.
  return Self(self)->chrome_.ContextMenu ? FALSE : TRUE;
}

void TWebBrowserWithUI::OnWebProcessTerminated(WebKitWebView* view,
                                               WebKitWebProcessTerminationReason reason,
                                               gpointer self) {
  TWebBrowserWithUI& b = *Self(self);
  // Both conditions are needed: the API reason alone also fits an end caused by another view that
  // shares the process.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API && b.ending_web_process_) {
    b.ending_web_process_ = false;
    return;
  }
  // The monotonic clock in milliseconds, cut to 32 bits as the tick counter is.
  const auto now = static_cast<uint32_t>(g_get_monotonic_time() / 1000);
  // Ended by the API but not by this view: another view sharing the process ended it.
  const WebProcessEnd why = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                                ? WebProcessEnd::ExceededMemoryLimit
                            : reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API
                                ? WebProcessEnd::EndedByAnotherView
                                : WebProcessEnd::Crashed;
  // Stays empty when the handler wants no reload or throws; the view is then left as it is.
  std::optional<uint32_t> delay;
  Guarded("web process end",
          [&] { delay = b.RaiseWebProcessEnded(why, Text(webkit_web_view_get_uri(view)), now); });
  if (!delay) {
    return;
  }
  // Only one reload may wait; a newer end of the process replaces the older timer and its delay.
  if (b.crash_reload_ != 0) {
    g_source_remove(b.crash_reload_);
  }
  b.crash_reload_ = g_timeout_add(*delay, OnCrashReloadDue, self);
}

gboolean TWebBrowserWithUI::OnCrashReloadDue(gpointer self) {
  TWebBrowserWithUI& b = *Self(self);
  // Cleared first, because this source ends with the return below and neither Load nor the
  // destructor may remove it afterwards.
  b.crash_reload_ = 0;
  webkit_web_view_reload(b.View());
  return G_SOURCE_REMOVE;
}

// The message is the frame's own address, sent by the script that the constructor adds; the top
// document does not report here, as its load arrives through OnViewLoadChanged.
void TWebBrowserWithUI::OnFrameComplete(WebKitUserContentManager*, WebKitJavascriptResult* message,
                                        gpointer self) {
  Guarded("frame complete", [&] {
    g_autofree gchar* url = jsc_value_to_string(webkit_javascript_result_get_js_value(message));
    Self(self)->RaiseFrameLoaded(Text(url));
  });
}

}  // namespace gamelogin
