// The decisions of the update progress window: every 500 ms it reads the worker's
// published progress (update_model.h) and turns it into a label, a bar position, whether to show itself
// over the login window, whether to ask the user about a finished build, and when to
// close for good. Kept free of windows so every branch can be checked without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "startup/launcher_profile.h"
#include "update/update_model.h"
#include "update/update_status.h"
#include "util/rect.h"

namespace gamelogin {

// The bar's range is 0 to Maximum. Sizes are 64-bit: a build of several gigabytes must not
// wrap the bar, so the fraction drawn is computed in double.
struct ProgressBarState {
  int64_t Maximum = 100;
  int64_t Position = 0;

  // Position / Maximum within 0..1; a bar whose range is empty counts as full.
  double Fraction() const;
  friend bool operator==(const ProgressBarState&, const ProgressBarState&) = default;
};

enum class UpdateQuestion {
  None,
  RunNewBuild,  // AskRunNewBuild: the build is saved; run the new launcher now?
  InstallNow,   // AskInstallNow: a build waits to be installed; install it now?
};

// What one tick does, applied by the window in the order of the members.
struct ProgressTick {
  ProgressBarState Bar;
  bool StopTimer = false;
  // Show the window (when hidden) and disable the login window.
  bool ShowAndDisableLogin = false;
  std::optional<std::string> Label;
  UpdateQuestion Question = UpdateQuestion::None;
  std::string QuestionText;
  std::string QuestionCaption;
  // Put the window centred over the login window, in front and shown.
  bool CentreOverLogin = false;
  // Enable the login window, stop the timer and hide the window: the poll is over. After a
  // question this is left to the answer (see DecideAnswer).
  bool Close = false;
};

// The texts a tick needs beside the worker's fields.
struct ProgressTexts {
  const LauncherTexts& Texts;
  std::string GameTitle;  // expanded, for the two questions
};

ProgressTick DecideProgressTick(const WorkerProgress& worker, const ProgressBarState& bar,
                                const ProgressTexts& texts);

enum class AnswerAction {
  InstallAndEnd,  // doCopyAndRestart, then end the process with exit code 0
  Close,          // keep the build for the exit step and close the window
};

AnswerAction DecideAnswer(bool ok);

// Where the window goes over the login window: centred, each coordinate rounded to the
// nearest integer with halves going to the even neighbour; its own size unchanged.
Rect CentreOver(const Rect& login, int32_t width, int32_t height);

}  // namespace gamelogin
