/*
 * Computes what the progress window does next without touching a window or keeping state between
 * calls. DecideProgressTick takes the worker's progress and the present bar and returns a complete
 * ProgressTick, which the window applies and whose bar it passes in again next time. When a tick
 * asks a question, the user's reply goes through DecideAnswer. CentreOver gives the window's place
 * over the login window.
 */
#include "update/progress_poll.h"

#include <algorithm>

#include "util/text.h"

namespace gamelogin {
namespace {

// (2 * base + offset) / 2 rounded to the nearest integer, halves to the even one.
int32_t HalfRoundedToEven(int32_t base, int32_t offset) {
  const int64_t doubled = 2 * static_cast<int64_t>(base) + offset;
  // C++ division cuts toward zero, so negative values are rounded down by hand: -3 gives -2. For
  // base 100 and offset 5, doubled is 205 and floor 102, which is even and stays; base 101 gives
  // 207 and 103, which is odd and becomes 104.
  const int64_t floor = doubled >= 0 ? doubled / 2 : -((-doubled + 1) / 2);
  if (doubled % 2 == 0 || floor % 2 == 0) {
    return static_cast<int32_t>(floor);
  }
  return static_cast<int32_t>(floor + 1);
}

void FillBar(ProgressTick& tick) {
  tick.Bar.Position = tick.Bar.Maximum;
}

}  // namespace

double ProgressBarState::Fraction() const {
  // Also keeps the division below from dividing by zero.
  if (Maximum <= 0) {
    return 1.0;
  }
  const int64_t clamped = std::clamp<int64_t>(Position, 0, Maximum);
  return static_cast<double>(clamped) / static_cast<double>(Maximum);
}

ProgressTick DecideProgressTick(const WorkerProgress& worker, const ProgressBarState& bar,
                                const ProgressTexts& texts) {
  ProgressTick tick;
  // Starting from the present bar lets states that set only a label leave the drawn progress
  // alone.
  tick.Bar = bar;
  if (!worker.Started) {
    tick.Label = texts.Texts.TxtChecking;
    return tick;
  }
  const LauncherTexts& t = texts.Texts;
  const UpdateStatus code = worker.StatusCode;
  switch (code) {
    case UpdateStatus::Created:
      tick.Label = t.TxtStartingCheck;
      break;
    case UpdateStatus::CheckingVersion:
      tick.Label = t.TxtFetchingVersion;
      break;
    case UpdateStatus::Current:
      tick.Label = t.TxtAlreadyLatest;
      break;
    case UpdateStatus::Downloading:
      tick.Label = t.TxtDownloading;
      // Until the transfer announces its size there is no range to show.
      if (worker.WorkMax < 0) {
        return tick;
      }
      tick.Bar.Maximum = worker.WorkMax;
      // Capped at the announced size, so a transfer that delivers more cannot push the bar past
      // its end.
      tick.Bar.Position = worker.WorkPos < worker.WorkMax ? worker.WorkPos : worker.WorkMax;
      break;
    case UpdateStatus::Downloaded:
      FillBar(tick);
      tick.Label = t.TxtDownloaded;
      break;
    case UpdateStatus::Saved:
      FillBar(tick);
      tick.Label = t.TxtUpdated;
      break;
    case UpdateStatus::AskRunNewBuild:
    case UpdateStatus::AskInstallNow: {
      FillBar(tick);
      // The question is modal; the timer stays stopped so the tick cannot run again.
      tick.StopTimer = true;
      // Set here because the return below skips the shared steps after the switch; Close stays
      // false for the same reason.
      tick.ShowAndDisableLogin = true;
      const bool run_new = code == UpdateStatus::AskRunNewBuild;
      tick.Label = run_new ? t.TxtUpdatedAsk : t.TxtUpdatedAsk2;
      tick.Question = run_new ? UpdateQuestion::RunNewBuild : UpdateQuestion::InstallNow;
      tick.QuestionText =
          FormatS(run_new ? t.TxtUpdateDoneAsk : t.TxtPendingAsk, {texts.GameTitle});
      tick.QuestionCaption = run_new ? t.TxtUpdateDoneCaption : t.TxtPendingCaption;
      // What follows depends on the answer.
      return tick;
    }
    case UpdateStatus::InstallingNow:
      // The worker installs and restarts by itself.
      FillBar(tick);
      tick.StopTimer = true;
      break;
    case UpdateStatus::Failed:
      tick.Label = worker.StatusText;
      break;
    case UpdateStatus::EndedBadly:
    default:
      // Codes without a case of their own land here too, and the number tells them apart in the
      // label.
      tick.Label = worker.StatusText + ":" + StatusNumberText(code);
      break;
  }
  if (IsInstallingBuild(code)) {
    tick.ShowAndDisableLogin = true;
    tick.CentreOverLogin = true;
  }
  if (IsOutcome(code)) {
    tick.Close = true;
  }
  return tick;
}

AnswerAction DecideAnswer(bool ok) {
  return ok ? AnswerAction::InstallAndEnd : AnswerAction::Close;
}

// A window larger than the login window gives a negative offset and sticks out on both sides. With
// Left 100, login width 800 and width 301, the exact 349.5 becomes 350.
Rect CentreOver(const Rect& login, int32_t width, int32_t height) {
  return {HalfRoundedToEven(login.Left, login.Width - width),
          HalfRoundedToEven(login.Top, login.Height - height), width, height};
}

}  // namespace gamelogin
