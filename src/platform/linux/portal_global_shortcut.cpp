// The GlobalShortcuts interface of xdg-desktop-portal: a session is created, the shortcut is
// bound in it, and the portal signals each press. Every request answers through a Response
// signal on a request object whose path the caller can know beforehand (its unique bus name
// and a token of its own), so the signal is subscribed to before the call is made.
#include <gio/gio.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/global_shortcut.h"

namespace gamelogin {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.GlobalShortcuts";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
// Bounds the wait for a method call's own reply, 30 seconds. The Response signal that follows has
// no limit here, so a user may take longer over the portal's dialog.
constexpr int kCallTimeoutMs = 30000;

class PortalBinding : public GlobalShortcutBinding {
 public:
  PortalBinding(GlobalShortcutRequest request, std::function<void()> activated,
                GlobalShortcutDone done)
      : request_(std::move(request)), activated_(std::move(activated)), done_(std::move(done)) {
    cancel_ = g_cancellable_new();
    g_bus_get(G_BUS_TYPE_SESSION, cancel_, &PortalBinding::BusReady, this);
  }

  ~PortalBinding() override {
    // Cancelling comes first: a call still pending then completes with G_IO_ERROR_CANCELLED, which
    // StepFailed recognises without touching this object. `done` is therefore not called for a
    // binding that is destroyed early.
    g_cancellable_cancel(cancel_);
    g_object_unref(cancel_);
    // Still null when the binding goes away before BusReady ran, or when the bus could not be
    // reached; then there is nothing to unsubscribe or close.
    if (bus_ == nullptr) {
      return;
    }
    for (guint subscription : {response_subscription_, activated_subscription_}) {
      if (subscription != 0) {
        g_dbus_connection_signal_unsubscribe(bus_, subscription);
      }
    }
    if (!session_handle_.empty()) {
      // Sent without callback or cancellable, because nobody is left to hear the answer and
      // cancel_ is already cancelled.
      g_dbus_connection_call(bus_, kPortal, session_handle_.c_str(),
                             "org.freedesktop.portal.Session", "Close", nullptr, nullptr,
                             G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    }
    g_object_unref(bus_);
  }

 private:
  enum class Step { CreateSession, BindShortcuts };

  void Finish(GlobalShortcutOutcome outcome, const std::string& detail,
              const std::vector<BoundShortcut>& bound = {}) {
    if (done_) {
      auto done = std::move(done_);
      done_ = nullptr;
      done(outcome, detail, bound);
    }
  }

  // The "shortcuts" of the binding's answer (a(sa{sv})); none when it holds none.
  static std::vector<BoundShortcut> BoundIn(GVariant* results) {
    std::vector<BoundShortcut> bound;
    g_autoptr(GVariant) shortcuts =
        g_variant_lookup_value(results, "shortcuts", G_VARIANT_TYPE("a(sa{sv})"));
    if (shortcuts == nullptr) {
      return bound;
    }
    GVariantIter iter;
    g_variant_iter_init(&iter, shortcuts);
    const gchar* id = nullptr;
    GVariant* properties = nullptr;
    while (g_variant_iter_next(&iter, "(&s@a{sv})", &id, &properties)) {
      const gchar* trigger = nullptr;
      g_variant_lookup(properties, "trigger_description", "&s", &trigger);
      bound.push_back(BoundShortcut{id, trigger != nullptr ? trigger : ""});
      g_variant_unref(properties);
    }
    return bound;
  }

  // A step that failed: the binding hears why, unless the binding cancelled the step itself
  // on its way out (then `data` is gone).
  static void StepFailed(GError* error, gpointer data, GlobalShortcutOutcome outcome) {
    // Takes ownership of the error, so callers must not free it.
    g_autoptr(GError) owned = error;
    if (!g_error_matches(owned, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      static_cast<PortalBinding*>(data)->Finish(outcome, owned->message);
    }
  }

  static void BusReady(GObject*, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    // On success this hands over a reference, which bus_ keeps until the destructor releases it.
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    if (bus == nullptr) {
      StepFailed(error, data, GlobalShortcutOutcome::NotOffered);
      return;
    }
    // `data` may be used only from here on: a cancelled call has already left through the error
    // branch.
    auto* self = static_cast<PortalBinding*>(data);
    self->bus_ = bus;
    // The interface's version property answers only where the portal offers it.
    g_dbus_connection_call(bus, kPortal, kPortalPath, "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", kInterface, "version"), G_VARIANT_TYPE("(v)"),
                           G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, self->cancel_,
                           &PortalBinding::VersionAnswered, self);
  }

  static void VersionAnswered(GObject* source, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply == nullptr) {
      StepFailed(error, data, GlobalShortcutOutcome::NotOffered);
      return;
    }
    // The version number itself is not looked at; getting any answer is enough to go on.
    g_variant_unref(reply);
    static_cast<PortalBinding*>(data)->CreateSession();
  }

  // The request object the portal will answer on for `token`.
  std::string RequestPath(const std::string& token) const {
    // For the unique name ":1.42" and the token "gamelogin1" the result is
    // "/org/freedesktop/portal/desktop/request/1_42/gamelogin1". Dots must go because an object
    // path element allows only letters, digits and underscores.
    std::string sender = g_dbus_connection_get_unique_name(bus_) + 1;  // without the ':'
    for (char& c : sender) {
      if (c == '.') {
        c = '_';
      }
    }
    return std::string(kPortalPath) + "/request/" + sender + "/" + token;
  }

  // Only one request is awaited at a time: the previous subscription is dropped, and step_ tells
  // Responded which request the next signal belongs to.
  void AwaitResponse(const std::string& token, Step step) {
    if (response_subscription_ != 0) {
      g_dbus_connection_signal_unsubscribe(bus_, response_subscription_);
    }
    step_ = step;
    response_subscription_ = g_dbus_connection_signal_subscribe(
        bus_, kPortal, kRequestInterface, "Response", RequestPath(token).c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &PortalBinding::Responded, this, nullptr);
  }

  void CreateSession() {
    const std::string token = NextToken();
    AwaitResponse(token, Step::CreateSession);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    // Must be the token given to AwaitResponse, or the Response arrives on a path without a
    // subscriber. On a new binding it is "gamelogin1", the session gets "gamelogin2" and
    // BindShortcuts later uses "gamelogin3".
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "session_handle_token",
                          g_variant_new_string(NextToken().c_str()));
    // g_variant_new consumes the builder, and the call takes over the floating result, so neither
    // is freed here.
    Call("CreateSession", g_variant_new("(a{sv})", &options));
  }

  void BindShortcuts() {
    const std::string token = NextToken();
    AwaitResponse(token, Step::BindShortcuts);
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&properties, "{sv}", "description",
                          g_variant_new_string(request_.Description.c_str()));
    g_variant_builder_add(&properties, "{sv}", "preferred_trigger",
                          g_variant_new_string(request_.Trigger.c_str()));
    GVariantBuilder shortcuts;
    g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
    // An array with a single shortcut. Adding `properties` ends that builder; it cannot be used
    // again.
    g_variant_builder_add(&shortcuts, "(sa{sv})", request_.Id.c_str(), &properties);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    // The session handle goes back as an object path, whichever type it was received as.
    Call("BindShortcuts",
         g_variant_new("(oa(sa{sv})sa{sv})", session_handle_.c_str(), &shortcuts, "", &options));
  }

  void Call(const char* method, GVariant* parameters) {
    // The "(o)" makes GDBus turn a reply of another type into an error. The returned request path
    // is not read, as RequestPath has already worked it out.
    g_dbus_connection_call(bus_, kPortal, kPortalPath, kInterface, method, parameters,
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, cancel_,
                           &PortalBinding::CallAnswered, this);
  }

  static void CallAnswered(GObject* source, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply != nullptr) {
      // The answer comes with the Response signal.
      g_variant_unref(reply);
      return;
    }
    StepFailed(error, data, GlobalShortcutOutcome::Refused);
  }

  static void Responded(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                        GVariant* parameters, gpointer data) {
    auto* self = static_cast<PortalBinding*>(data);
    guint32 response = 2;
    GVariant* results = nullptr;
    g_variant_get(parameters, "(u@a{sv})", &response, &results);
    if (response != 0) {
      g_variant_unref(results);
      self->Finish(GlobalShortcutOutcome::Refused, response == 1
                                                       ? "cancelled by the user"
                                                       : "response " + std::to_string(response));
      return;
    }
    if (self->step_ == Step::CreateSession) {
      // The handle is a string in the interface's description; some portals send a path.
      const gchar* handle = nullptr;
      if (!g_variant_lookup(results, "session_handle", "&s", &handle)) {
        g_variant_lookup(results, "session_handle", "&o", &handle);
      }
      self->session_handle_ = handle != nullptr ? handle : "";
      g_variant_unref(results);
      if (self->session_handle_.empty()) {
        self->Finish(GlobalShortcutOutcome::Refused, "no session");
        return;
      }
      self->WatchActivations();
      self->BindShortcuts();
      return;
    }
    const std::vector<BoundShortcut> bound = BoundIn(results);
    g_variant_unref(results);
    self->Finish(GlobalShortcutOutcome::Bound, "", bound);
  }

  void WatchActivations() {
    activated_subscription_ = g_dbus_connection_signal_subscribe(
        bus_, kPortal, kInterface, "Activated", kPortalPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        &PortalBinding::Activated, this, nullptr);
  }

  static void Activated(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                        GVariant* parameters, gpointer data) {
    auto* self = static_cast<PortalBinding*>(data);
    const gchar* session = nullptr;
    const gchar* id = nullptr;
    // The two strings are borrowed from `parameters`; the timestamp and the options are skipped
    // with null.
    g_variant_get(parameters, "(&o&sta{sv})", &session, &id, nullptr, nullptr);
    // The signal comes from the portal's shared object path, so both the shortcut and the session
    // must match before it counts as ours.
    if (self->request_.Id == id && self->session_handle_ == session && self->activated_) {
      self->activated_();
    }
  }

  std::string NextToken() { return "gamelogin" + std::to_string(++tokens_); }

  GlobalShortcutRequest request_;
  std::function<void()> activated_;
  GlobalShortcutDone done_;
  GCancellable* cancel_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  guint response_subscription_ = 0;
  guint activated_subscription_ = 0;
  Step step_ = Step::CreateSession;
  std::string session_handle_;
  int tokens_ = 0;
};

}  // namespace

std::unique_ptr<GlobalShortcutBinding> BindGlobalShortcut(const GlobalShortcutRequest& request,
                                                          std::function<void()> activated,
                                                          GlobalShortcutDone done) {
  return std::make_unique<PortalBinding>(request, std::move(activated), std::move(done));
}

}  // namespace gamelogin
