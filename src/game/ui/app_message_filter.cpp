/*
 * Stands between GDK and GTK's dispatch: an event is reduced to a plain description, DecideMessage
 * judges it against a snapshot of the launcher's state, and the decision is carried out before the
 * event goes on or is dropped. The global hot key enters the same decision without a GDK event.
 * GDK holds a raw pointer to the installed filter, so the object must live until Remove, which the
 * destructor calls.
 */
#include "game/ui/app_message_filter.h"

#include <gtk/gtk.h>

#include "log/handler_errors.h"
#include "log/write_log.h"
#include "startup/startup_sequence.h"
#include "ui/open_outside.h"

namespace gamelogin {
namespace {

// GTK's own dispatch, for when the filter is gone.
void DispatchAsGtkDoes(GdkEvent* event, gpointer) {
  gtk_main_do_event(event);
}

// Only the key symbol counts, not the modifiers held: Ctrl+F5 is F5 here too.
FilterKey KeyOf(const GdkEventKey& key) {
  switch (key.keyval) {
    case GDK_KEY_F5:
      return FilterKey::F5;
    case GDK_KEY_F9:
      return FilterKey::F9;
    case GDK_KEY_F12:
      return FilterKey::F12;
    default:
      return FilterKey::Other;
  }
}

}  // namespace

AppMessageFilter::AppMessageFilter(MessageFilterWindows windows, const LauncherProfile& profile,
                                   const GameSession& session, const DebugKeys& debug_keys)
    : windows_(std::move(windows)), profile_(profile), session_(session), debug_keys_(debug_keys) {}

AppMessageFilter::~AppMessageFilter() {
  Remove();
}

void AppMessageFilter::Install() {
  gdk_event_handler_set(&AppMessageFilter::OnEvent, this, nullptr);
  installed_ = true;
}

void AppMessageFilter::Remove() {
  // Without the flag, destroying a filter that was never installed would put GTK's dispatch over
  // whatever handler is in place.
  if (installed_) {
    gdk_event_handler_set(&DispatchAsGtkDoes, nullptr, nullptr);
    installed_ = false;
  }
}

void AppMessageFilter::HotKey() {
  const FilterEvent event{FilterEventKind::HotKey, FilterKey::F9, 0, FilterTarget::Other};
  // HandOn is not looked at: there is no event here to swallow.
  Apply(DecideMessage(event, CurrentState()));
}

void AppMessageFilter::OnEvent(GdkEvent* event, gpointer self) {
  // A failing rule must not eat the player's input: the event still reaches GTK.
  bool hand_on = true;
  ContainHandlerErrors("message filter",
                       [&] { hand_on = static_cast<AppMessageFilter*>(self)->Filter(event); });
  if (hand_on) {
    gtk_main_do_event(event);
  }
}

bool AppMessageFilter::Filter(GdkEvent* event) {
  const FilterEvent described = Describe(event);
  // Motion, redraws and the like leave here, before the state is gathered and the login URL copied
  // for nothing.
  if (described.Kind == FilterEventKind::Other) {
    return true;
  }
  const FilterDecision decision = DecideMessage(described, CurrentState());
  Apply(decision);
  return decision.HandOn;
}

FilterEvent AppMessageFilter::Describe(GdkEvent* event) const {
  FilterEvent described;
  switch (event->type) {
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS: {
      described.Kind = FilterEventKind::ButtonPress;
      described.Button = static_cast<int>(event->button.button);
      const bool login_showing = windows_.Login != nullptr && windows_.Login->get_visible();
      const WindowRef login_browser =
          windows_.LoginBrowser != nullptr ? windows_.LoginBrowser->gobj() : nullptr;
      // The press may land on a child of the browser widget, hence the climb through the parents.
      // Without an event widget the climb ends at once and the target stays Other.
      if (IsLoginBrowserWindow(gtk_get_event_widget(event), login_browser, login_showing,
                               [](WindowRef widget) -> WindowRef {
                                 return gtk_widget_get_parent(
                                     GTK_WIDGET(const_cast<void*>(widget)));
                               })) {
        described.Target = FilterTarget::LoginPage;
      }
      break;
    }
    case GDK_KEY_PRESS:
      described.Kind = FilterEventKind::KeyPress;
      described.Key = KeyOf(event->key);
      break;
    case GDK_KEY_RELEASE:
      described.Kind = FilterEventKind::KeyRelease;
      described.Key = KeyOf(event->key);
      break;
    default:
      break;
  }
  return described;
}

// Read afresh for each event that is judged, since windows come, go and hide in between. A missing
// window or an empty callback counts as false.
FilterState AppMessageFilter::CurrentState() const {
  FilterState state;
  state.LoginWindowExists = windows_.Login != nullptr;
  state.LoginWindowShowing = state.LoginWindowExists && windows_.Login->get_visible();
  state.LoginHasBrowser = windows_.LoginBrowser != nullptr;
  state.GameWindowShowing = windows_.Game != nullptr && windows_.Game->GameShowing();
  state.InGame = session_.InGame;
  state.DebugKeys = debug_keys_.On();
  state.HotKeyAnswered = RegistersHotKey(profile_);
  state.HotKeyFromKeyPresses = windows_.HotKeyFromKeyPresses && windows_.HotKeyFromKeyPresses();
  state.LoginUrl = profile_.LoginUrl;
  return state;
}

// DecideMessage sets at most one of the three actions, so their order does not matter; the log
// lines go first, so that "F5 reload" is logged before the page loads.
void AppMessageFilter::Apply(const FilterDecision& decision) {
  for (const std::string& line : decision.LogLines) {
    Log(line);
  }
  if (decision.ShowHide && windows_.ShowHide) {
    windows_.ShowHide();
  }
  if (decision.ReloadLoginPage && windows_.LoginWeb) {
    windows_.LoginWeb(profile_.LoginUrl);
  }
  if (decision.OpenOutside) {
    OpenOutside("F12 open", *decision.OpenOutside);
  }
}

}  // namespace gamelogin
