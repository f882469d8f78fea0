/*
 * Shows download progress in a small window kept above others and carries out what
 * DecideProgressTick returns. A 500 ms timer drives it: each tick feeds the worker's progress and
 * the previous bar state into the decision, and Apply changes the widgets, asks the question,
 * installs or closes. While the window is up the login window is disabled, so the paths that close
 * it must enable that window again. The login side is reached through hooks that may be empty.
 * Install errors get their own message boxes, shown from the interface thread.
 */
#include "update/ui/checkupdate_window.h"

#include <glib.h>
#include <glibmm/main.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/messagedialog.h>
#include <gtkmm/stylecontext.h>

#include <exception>
#include <memory>
#include <thread>

#include "log/handler_errors.h"
#include "platform/process_info.h"
#include "ui/own_decorations.h"
#include "ui/question_icon.h"
#include "ui/run_on_main_loop.h"

namespace gamelogin {
namespace {

constexpr int kWidth = 347;
constexpr int kHeight = 90;
constexpr unsigned kPollMs = 500;

// The provider is attached to this widget's own style context, so the "*" rule does not reach the
// rest of the program.
void SetDesignFont(Gtk::Widget& widget) {
  auto css = Gtk::CssProvider::create();
  css->load_from_data("* { font-family: Tahoma, sans-serif; font-size: 8pt; }");
  widget.get_style_context()->add_provider(css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// run() spins its own main loop until the box is answered, so the caller blocks and no outer loop
// needs to be running.
void RunErrorBox(const std::string& text) {
  Gtk::MessageDialog box(text, false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK, true);
  box.set_title(ProgramFileName());
  box.set_keep_above(true);
  box.run();
}

}  // namespace

ProgressLoginSide LoginSideOf(Gtk::Window& login) {
  ProgressLoginSide side;
  // Both hooks hold a reference to `login`, so the window must outlive the returned value.
  side.Bounds = [&login]() -> std::optional<Rect> {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    login.get_position(left, top);
    login.get_size(width, height);
    return Rect{left, top, width, height};
  };
  side.SetEnabled = [&login](bool enabled) { login.set_sensitive(enabled); };
  return side;
}

Tcheckupdate::Tcheckupdate(ProgressFormContext context)
    : profile_(context.Profile), updates_(context.Updates), installer_(context.Installer) {
  set_decorated(false);
  KeepOwnDecorations(*this);
  set_resizable(false);
  // A window that is not resizable takes its requested size, so the default size alone would not
  // hold these dimensions.
  set_size_request(kWidth, kHeight);
  set_default_size(kWidth, kHeight);
  layout_.put(lbl1_, 8, 8);
  layout_.put(pb1_, 8, 32);
  pb1_.set_size_request(319, 23);
  SetDesignFont(lbl1_);
  add(layout_);
  // Shows the contents only; the window itself stays hidden until a tick or CentreOverLogin shows
  // it.
  layout_.show_all();
  FormCreate();
}

Tcheckupdate::~Tcheckupdate() {
  StopTimer();
}

void Tcheckupdate::FormCreate() {
  set_title(Texts().TxtAutoUpdate);
  lbl1_.set_text(Texts().TxtCheckUpdate);
  set_position(Gtk::WIN_POS_CENTER);
  // A helper of the launcher, not an application of its own in taskbars and pagers.
  set_skip_taskbar_hint(true);
  set_skip_pager_hint(true);
}

void Tcheckupdate::on_show() {
  Gtk::Window::on_show();
  set_keep_above(true);
}

bool Tcheckupdate::on_delete_event(GdkEventAny*) {
  // Never hidden this way: the next tick would only show it again over a disabled login
  // window.
  if (login_.ConfirmQuit) {
    login_.ConfirmQuit();
  }
  return true;
}

void Tcheckupdate::EnableTimer() {
  // Without this test a second call would start another timeout and lose the connection that stops
  // the first.
  if (!tmr1_.connected()) {
    tmr1_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &Tcheckupdate::tmr1Timer), kPollMs);
  }
}

void Tcheckupdate::StopTimer() {
  tmr1_.disconnect();
}

bool Tcheckupdate::tmr1Timer() {
  // A failing tick is dropped; the next one starts afresh from the worker's progress.
  ContainHandlerErrors("progress timer", [this] {
    Apply(DecideProgressTick(updates_.Progress(), bar_, ProgressTexts{Texts(), profile_.GameTitle}));
  });
  // GLib keeps the timeout while this is true. It turns false once Apply has called StopTimer.
  return tmr1_.connected();
}

void Tcheckupdate::Apply(const ProgressTick& tick) {
  bar_ = tick.Bar;
  pb1_.set_fraction(bar_.Fraction());
  // This comes before the question because the box in Ask runs a nested main loop, where a live
  // timer would tick again.
  if (tick.StopTimer) {
    StopTimer();
  }
  // Acting only on a hidden window disables the login window once per showing, not on every tick.
  if (tick.ShowAndDisableLogin && !get_visible()) {
    show();
    if (login_.SetEnabled) {
      login_.SetEnabled(false);
    }
  }
  if (tick.Label) {
    lbl1_.set_text(*tick.Label);
  }
  bool close = tick.Close;
  if (tick.Question != UpdateQuestion::None) {
    if (DecideAnswer(Ask(tick)) == AnswerAction::InstallAndEnd) {
      installer_.doCopyAndRestart();
      // Should the install not end the process (an error was shown), the launcher ends
      // all the same: the user chose to leave this version.
      installer_.EndProcess(0);
      return;
    }
    // Any answer that does not install closes the window, which gives the login window back to the
    // user.
    close = true;
  }
  // Centring also shows the window, so it has to come before the hide below; in the other order a
  // closed window would reappear.
  if (tick.CentreOverLogin) {
    CentreOverLogin();
  }
  if (close) {
    if (login_.SetEnabled) {
      login_.SetEnabled(true);
    }
    StopTimer();
    hide();
  }
}

bool Tcheckupdate::Ask(const ProgressTick& tick) {
  Gtk::MessageDialog box(*this, tick.QuestionText, false, Gtk::MESSAGE_QUESTION,
                         Gtk::BUTTONS_OK_CANCEL, true);
  box.set_title(tick.QuestionCaption);
  ShowQuestionIcon(box);
  box.set_default_response(Gtk::RESPONSE_OK);
  box.set_keep_above(true);
  // Closing the box without a button gives another response and counts as Cancel.
  return box.run() == Gtk::RESPONSE_OK;
}

void Tcheckupdate::CentreOverLogin() {
  if (!login_.Bounds) {
    return;
  }
  // With no bounds the window is neither moved nor shown.
  const std::optional<Rect> login = login_.Bounds();
  if (!login) {
    return;
  }
  int width = 0;
  int height = 0;
  get_size(width, height);
  const Rect place = CentreOver(*login, width, height);
  move(place.Left, place.Top);
  show();
  raise();
}

std::function<void(const std::string& message)> InstallErrorBoxes() {
  // The thread id is taken here, when the function is made, not when an error arrives. The queued
  // box holds its own copy of the message, because the caller may have returned by then.
  return [interface_thread = std::this_thread::get_id()](const std::string& message) {
    if (std::this_thread::get_id() == interface_thread) {
      RunErrorBox(message);
      return;
    }
    // Off the interface thread (the worker's immediate install): hand the box over.
    RunOnMainLoop([message] { RunErrorBox(message); });
  };
}

}  // namespace gamelogin
