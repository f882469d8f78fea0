// The self-update worker: asks the resource host for the version page, decides whether
// the running launcher is current and, when it is not, downloads the new build,
// validates it (checksum and publisher), saves it as the update temp file and records
// it in the state file. It runs at most once per launcher run, on its own thread at the
// lowest priority, and reports only by publishing its progress (see update_model.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/http_client.h"
#include "update/build_limits.h"
#include "update/publisher_check.h"
#include "update/update_decisions.h"
#include "update/update_model.h"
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
  // Receives every change of the run's progress, on the worker's thread (and on the
  // caller's for MarkPassed); normally UpdateModel::Publish.
  std::function<void(const WorkerProgress&)> publish;
};

class TThreadUpdateSelf {
 public:
  // Created suspended: nothing runs before Start. Sets the record's TmpFile and
  // UpdateMode and clears CopyOnExit; `state` must outlive the worker.
  TThreadUpdateSelf(UpdateState& state, std::string version_url, const std::string& tmp_file,
                    SelfUpdateMode update_mode, UpdateWorkerConfig config);
  // Asks a running worker to stop (its transfer is aborted) and waits for it; a worker
  // that was never started ends at once.
  ~TThreadUpdateSelf();
  TThreadUpdateSelf(const TThreadUpdateSelf&) = delete;
  TThreadUpdateSelf& operator=(const TThreadUpdateSelf&) = delete;

  // Starts the run; only the first call has an effect. Throws std::system_error when
  // no thread can be made.
  void Start();

  const std::string VersionUrl;

  // What every reader takes as "the launcher is current" (updating switched off): publishes
  // Current as started, for a worker that is never started.
  void MarkPassed();

  void resetProgress();
  // Progress of the current transfer, called on the worker's thread.
  void IdHTTPWorkBegin(int64_t expected);
  void IdHTTPWork(int64_t received);
  void IdHTTPWorkEnd();

 private:
  void Execute();
  void SetStatus(std::string text, UpdateStatus code);
  void Publish();
  // Runs `request` with a fresh client that the destructor can abort, and with the
  // progress handlers attached.
  void WithClient(const HttpTimeouts& timeouts,
                  const std::function<void(HttpClient&, const HttpProgress&)>& request);
  // Whether a build could be installed at all; logs and records a refusal once per build.
  bool ProgramReplaceable(const std::string& page_checksum);
  bool TakeUpEarlierBuild(const std::string& page_checksum);
  PublisherVerdict JudgeBuild(const SignatureResult& build);
  bool DownloadAndSave(const VersionCheck& check);

  UpdateState& state_;
  const UpdateWorkerConfig config_;
  // Written on the worker's thread only (before Start, on the caller's); others see them
  // through what is published.
  WorkerProgress progress_;
  std::chrono::steady_clock::time_point last_work_published_;

  std::once_flag started_once_;
  std::thread thread_;
  std::mutex client_mutex_;
  HttpClient* client_ = nullptr;
  bool stopping_ = false;
  std::optional<TrustedPublisher> trusted_;
};

}  // namespace gamelogin
