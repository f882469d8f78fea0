// The update worker's status codes: where one run of the worker stands, published to the
// update model and read there by the progress window and the login page watchdog. The
// numbers are the ones the log shows ("版本更新结果:%d:%s", the watchdog's finish line).
#pragma once

#include <cstdint>
#include <string>

namespace gamelogin {

enum class UpdateStatus : int32_t {
  // Ended after a download that failed validation, or after an error; the text of the
  // failure is kept.
  EndedBadly = -2,
  Failed = -1,
  Created = 0,
  CheckingVersion = 1,
  // The running launcher is current; also forced when updating is switched off.
  Current = 2,
  Downloading = 3,
  Downloaded = 4,
  // Validated, saved and recorded in the state file; passed on the way to 6, 7 or 8.
  Saved = 5,
  // The user is asked whether to run the new launcher.
  AskRunNewBuild = 6,
  // The user is asked whether to install the waiting build now.
  AskInstallNow = 7,
  // The install step runs at once and ends the process.
  InstallingNow = 8,
};

constexpr int32_t StatusNumber(UpdateStatus status) {
  return static_cast<int32_t>(status);
}

constexpr bool IsFailure(UpdateStatus status) {
  return StatusNumber(status) < 0;
}

// The version check is over, whatever its outcome (errors included), or updating is off.
constexpr bool VersionCheckEnded(UpdateStatus status) {
  return status != UpdateStatus::Created && status != UpdateStatus::CheckingVersion;
}

// The build is being downloaded, validated or saved.
constexpr bool IsInstallingBuild(UpdateStatus status) {
  return status >= UpdateStatus::Downloading && status <= UpdateStatus::Saved;
}

// The run has its outcome: the launcher is current, a build waits for the user or is being
// installed, or the run failed. A code past the known ones counts as an outcome too.
constexpr bool IsOutcome(UpdateStatus status) {
  return status == UpdateStatus::Current || status >= UpdateStatus::AskRunNewBuild ||
         IsFailure(status);
}

inline std::string StatusNumberText(UpdateStatus status) {
  return std::to_string(StatusNumber(status));
}

}  // namespace gamelogin
