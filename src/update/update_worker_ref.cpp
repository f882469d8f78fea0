/*
 * Keeps the program's one update worker in a function-local slot: CreateUpdateWorker fills it,
 * UpdateWorker and ReadWorkerProgress look at it, and FreeUpdateWorker empties it. The slot has no
 * lock, so filling and emptying must not overlap with use from another thread.
 */
#include "update/update_worker_ref.h"

#include "platform/http_client.h"
#include "platform/process_info.h"
#include "update/replace_restart.h"

namespace gamelogin {
namespace {

std::unique_ptr<TThreadUpdateSelf>& Slot() {
  static std::unique_ptr<TThreadUpdateSelf> worker;
  return worker;
}

}  // namespace

TThreadUpdateSelf* UpdateWorker() {
  return Slot().get();
}

void CreateUpdateWorker(const std::string& versionUrl, const std::string& tmpFile,
                        int32_t updateMode, bool autoUpdate) {
  UpdateWorkerConfig config;
  config.http = [] { return CreateCurlHttpClient(); };
  config.copy_and_restart = doCopyAndRestart;
  config.program_path = ProgramPath();
  Slot() = std::make_unique<TThreadUpdateSelf>(versionUrl, tmpFile, updateMode, std::move(config));
  if (!autoUpdate) {
    Slot()->MarkPassed();
  }
}

void FreeUpdateWorker() {
  // The slot is emptied first, so UpdateWorker already returns null while the worker's destructor
  // waits for its thread.
  std::unique_ptr<TThreadUpdateSelf> worker = std::move(Slot());
  worker.reset();
}

WorkerProgress ReadWorkerProgress() {
  const TThreadUpdateSelf* worker = UpdateWorker();
  if (worker == nullptr) {
    return {};
  }
  return {worker->Started, worker->StatusCode, worker->StatusText(), worker->WorkMax,
          worker->WorkPos};
}

}  // namespace gamelogin
