// The self-update worker: asks the resource host for the version page, decides whether
// the running launcher is current and, when it is not, downloads the new build,
// validates it (checksum and publisher), saves it as the update temp file and records
// it in the state file. It runs at most once per launcher run, on its own thread at the
// lowest priority, and reports only through the polled fields below.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/http_client.h"
#include "update/build_limits.h"
#include "update/progress_poll.h"
#include "update/publisher_check.h"
#include "update/update_state.h"
#include "update/update_status.h"

namespace gamelogin {

struct UpdateWorkerConfig {
  // Makes a fresh client for each request.
  HttpClientFactory http;
  // The version page is a small document (capped, with an overall deadline); the build
  // streams to disk under a low-speed floor and, unless the time-outs name another, the
  // overall deadline of BuildDeadline. Tests shorten them.
  HttpTimeouts page_timeouts = DocumentTimeouts();
  HttpTimeouts build_timeouts = BuildTimeouts();
  // The largest build that is downloaded (the profile's MaxBuildMiB).
  int64_t max_build_bytes = kDefaultMaxBuildBytes;
  // Installs the saved build and restarts (restart policy 2); normally ends the process.
  std::function<void()> copy_and_restart;
  // Full path of the running launcher: recorded as lastsrcpath, and its own signature
  // names the publisher that builds must come from and the lowest stamp they may carry.
  std::string program_path;
  // Replaces the publisher taken from program_path's signature when set.
  std::optional<TrustedPublisher> trusted;
  // The launcher this is (the built-in profile's operator id and edition): builds for
  // another one are refused.
  BuildTarget target;
};

class TThreadUpdateSelf {
 public:
  // Created suspended: nothing runs before Start. Sets the record's TmpFile and
  // UpdateMode and clears CopyOnExit; `state` must outlive the worker.
  TThreadUpdateSelf(UpdateState& state, std::string versionUrl, const std::string& tmpFile,
                    int32_t updateMode, UpdateWorkerConfig config);
  // Asks a running worker to stop (its transfer is aborted) and waits for it; a worker
  // that was never started ends at once.
  ~TThreadUpdateSelf();
  TThreadUpdateSelf(const TThreadUpdateSelf&) = delete;
  TThreadUpdateSelf& operator=(const TThreadUpdateSelf&) = delete;

  // Starts the run; only the first call has an effect. Throws std::system_error when
  // no thread can be made.
  void Start();

  // Waits until a started run has ended, without asking it to stop.
  void WaitUntilEnded();

  const std::string VersionUrl;
  std::atomic<int64_t> WorkMax{-1};
  std::atomic<int64_t> WorkPos{-1};
  std::atomic<bool> Started{false};
  std::atomic<UpdateStatus> StatusCode{UpdateStatus::kCreated};

  // A copy taken under the status lock.
  std::string StatusText() const;

  // What every reader takes as "the launcher is current" (updating switched off): sets
  // StatusCode to kCurrent and Started, on a worker that is never started.
  void MarkPassed();

  void resetProgress();
  // Progress of the current transfer, called on the worker's thread.
  void IdHTTPWorkBegin(int64_t expected);
  void IdHTTPWork(int64_t received);
  void IdHTTPWorkEnd();

 private:
  void Execute();
  // Writes the text before the code, so that a reader who sees a new code finds its text.
  void SetStatus(std::string text, UpdateStatus code);
  // Runs `request` with a fresh client that the destructor can abort, and with the
  // progress handlers attached.
  void WithClient(const HttpTimeouts& timeouts,
                  const std::function<void(HttpClient&, const HttpProgress&)>& request);
  // Whether a build could be installed at all; logs and records a refusal once per build.
  bool ProgramReplaceable(const std::string& pageChecksum);
  bool TakeUpEarlierBuild(const std::string& pageChecksum);
  PublisherVerdict JudgeBuild(const SignatureResult& build);
  bool DownloadAndSave(const std::string& version, const std::string& pageChecksum,
                       const std::string& downloadUrl, int32_t restartPolicy);

  UpdateState& state_;
  const UpdateWorkerConfig config_;
  mutable std::mutex status_mutex_;
  std::string status_text_;

  std::once_flag started_once_;
  std::thread thread_;
  std::mutex client_mutex_;
  HttpClient* client_ = nullptr;
  bool stopping_ = false;
  std::optional<TrustedPublisher> trusted_;
};

// A copy of the worker's polled fields; without a worker nothing has started.
WorkerProgress ReadWorkerProgress(const TThreadUpdateSelf* worker);

}  // namespace gamelogin
