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
  kEndedBadly = -2,
  kFailed = -1,
  kCreated = 0,
  kCheckingVersion = 1,
  // The running launcher is current; also forced when updating is switched off.
  kCurrent = 2,
  kDownloading = 3,
  kDownloaded = 4,
  // Validated, saved and recorded in the state file; passed on the way to 6, 7 or 8.
  kSaved = 5,
  // The user is asked whether to run the new launcher.
  kAskRunNewBuild = 6,
  // The user is asked whether to install the waiting build now.
  kAskInstallNow = 7,
  // The install step runs at once and ends the process.
  kInstallingNow = 8,
};

constexpr int32_t StatusNumber(UpdateStatus status) {
  return static_cast<int32_t>(status);
}

constexpr bool IsFailure(UpdateStatus status) {
  return StatusNumber(status) < 0;
}

// The version check is over, whatever its outcome (errors included), or updating is off.
constexpr bool VersionCheckEnded(UpdateStatus status) {
  return status != UpdateStatus::kCreated && status != UpdateStatus::kCheckingVersion;
}

// The build is being downloaded, validated or saved.
constexpr bool IsInstallingBuild(UpdateStatus status) {
  return status >= UpdateStatus::kDownloading && status <= UpdateStatus::kSaved;
}

// The run has its outcome: the launcher is current, a build waits for the user or is being
// installed, or the run failed. A code past the known ones counts as an outcome too.
constexpr bool IsOutcome(UpdateStatus status) {
  return status == UpdateStatus::kCurrent || status >= UpdateStatus::kAskRunNewBuild ||
         IsFailure(status);
}

inline std::string StatusNumberText(UpdateStatus status) {
  return std::to_string(StatusNumber(status));
}

}  // namespace gamelogin
