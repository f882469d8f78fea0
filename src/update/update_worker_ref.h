// The process's one update worker (`UpdateWorker`): created suspended by the start-up
// sequence, started by the login window's first show, read by the progress window and
// the login page watchdog, and freed after the message loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "update/progress_poll.h"
#include "update/update_worker.h"

namespace gamelogin {

// The worker, or nullptr before it is created and after it is freed. Set and cleared on
// the interface thread only.
TThreadUpdateSelf* UpdateWorker();

// Creates the worker for this run, suspended, with the real HTTP client, the install
// step doCopyAndRestart and the running program's publisher. With updating switched off
// it is marked as passed at once (MarkPassed) and is never started.
void CreateUpdateWorker(const std::string& versionUrl, const std::string& tmpFile,
                        int32_t updateMode, bool autoUpdate);

// Clears the reference and frees the worker, which waits for a running worker to end.
void FreeUpdateWorker();

// A copy of the worker's polled fields; a worker that does not exist has not started.
WorkerProgress ReadWorkerProgress();

}  // namespace gamelogin
