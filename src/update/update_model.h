// The one picture of the update worker's run that the launcher's windows read: the worker
// publishes its progress from its own thread, the main loop takes the latest of it at its
// next turn, and the progress window, the login page watchdog and the login window's
// version label all read that copy. Nothing else reads the worker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "update/update_status.h"

namespace gamelogin {

// Where one run of the worker stands.
struct WorkerProgress {
  bool Started = false;
  UpdateStatus StatusCode = UpdateStatus::Created;
  std::string StatusText;
  int64_t WorkMax = -1;
  int64_t WorkPos = -1;
  // The version the version page announces; empty until the page has been read.
  std::string PageVersion;
  // The run is over: nothing is published after this.
  bool Ended = false;
};

// The login window's version label for `version`.
std::string VersionLabelText(const std::string& version);

class UpdateModel {
 public:
  // Runs a function once on the main loop, from any thread.
  using PostToMainLoop = std::function<void(std::function<void()>)>;

  // `recorded_version` is the launcher's version from the state file, shown until the
  // version check confirms the page's one.
  UpdateModel(std::string recorded_version, PostToMainLoop post);
  ~UpdateModel();
  UpdateModel(const UpdateModel&) = delete;
  UpdateModel& operator=(const UpdateModel&) = delete;

  // Any thread. Progress published faster than the main loop turns is merged: the main
  // loop sees the latest, and always the last one of a run.
  void Publish(WorkerProgress progress);

  // Main loop only.
  const WorkerProgress& Progress() const;
  // "ver:" and the running launcher's version: the recorded one, or the page's once the
  // check found the launcher current.
  std::string VersionLabel() const;
  // Called on the main loop whenever VersionLabel changes; an empty function stops it.
  void OnVersionLabelChanged(std::function<void(const std::string& label)> observer);

 private:
  struct Shared;
  static void Deliver(Shared& shared);

  // Shared with the functions posted to the main loop, which do nothing once the model is
  // gone.
  std::shared_ptr<Shared> shared_;
  PostToMainLoop post_;
};

}  // namespace gamelogin
