// The update progress window: a small borderless window that shows the download of a new
// build over the login window and asks whether to install or run a build that has
// arrived. It polls the update worker every 500 ms; every decision of the poll is made by
// DecideProgressTick, this class only carries it out.
#pragma once

#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/window.h>

#include <functional>
#include <optional>
#include <string>

#include "startup/launcher_profile.h"
#include "update/progress_poll.h"
#include "update/replace_restart.h"
#include "update/update_state.h"
#include "util/rect.h"

namespace gamelogin {

// What the progress window touches in the login window. A hook left empty does nothing.
struct ProgressLoginSide {
  // The login window's position and size; none while there is no login window.
  std::function<std::optional<Rect>()> Bounds;
  std::function<void(bool enabled)> SetEnabled;
  // The login window's version label (lblVer).
  std::function<void(const std::string& text)> SetVersionLabel;
  // The quit prompt: while a download runs, the login window is disabled and this window
  // is the one in front, so closing it from the window manager asks whether to quit.
  std::function<void()> ConfirmQuit;
};

// The login side for a login window whose version label is set through `setVersionLabel`:
// its frame position and size, and its sensitivity as the enabled state.
ProgressLoginSide LoginSideOf(Gtk::Window& login,
                              std::function<void(const std::string& text)> setVersionLabel);

// The launcher's parts the progress window works with; all outlive the window.
struct ProgressFormContext {
  const LauncherProfile& Profile;
  // The update record (the version for the login window's label).
  const UpdateState& State;
  // Installs a build the user agreed to.
  SelfInstaller& Installer;
};

class Tcheckupdate : public Gtk::Window {
 public:
  // `readWorker` copies the worker's polled fields; it is called on every tick.
  Tcheckupdate(ProgressFormContext context, std::function<WorkerProgress()> readWorker);
  ~Tcheckupdate() override;
  Tcheckupdate(const Tcheckupdate&) = delete;
  Tcheckupdate& operator=(const Tcheckupdate&) = delete;

  void SetLoginSide(ProgressLoginSide login) { login_ = std::move(login); }

  // tmr1.Enabled := true; the start-up sequence calls it once all windows exist.
  void EnableTimer();

 private:
  void FormCreate();
  void on_show() override;  // FormShow
  bool on_delete_event(GdkEventAny* event) override;
  bool tmr1Timer();
  void Apply(const ProgressTick& tick);
  // The modal question with OK and Cancel; true for OK.
  bool Ask(const ProgressTick& tick);
  void CentreOverLogin();
  void StopTimer();

  const LauncherProfile& profile_;
  const UpdateState& state_;
  SelfInstaller& installer_;
  std::function<WorkerProgress()> readWorker_;
  ProgressLoginSide login_;
  ProgressBarState bar_;
  Gtk::Fixed layout_;
  Gtk::Label lbl1_;
  Gtk::ProgressBar pb1_;
  sigc::connection tmr1_;
};

// Shows an error that stopped the install in a message box, for InstallEnvironment's
// ShowError. Call it on the interface thread: the function it returns shows the box at
// once there, whether the main loop runs or has ended (the exit step), and from any other
// thread queues the box to the main loop.
std::function<void(const std::string& message)> InstallErrorBoxes();

}  // namespace gamelogin
