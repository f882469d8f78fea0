/*
 * Hands the worker's latest progress to the main loop and derives the version label from it.
 * Publish fills one mutex-guarded slot and posts a delivery; Deliver empties the slot into the
 * main loop's copy and tells the observer when the label changes.
 */
#include "update/update_model.h"

#include <mutex>
#include <optional>
#include <utility>

namespace gamelogin {

struct UpdateModel::Shared {
  // Written by the publishing thread, taken by the main loop.
  std::mutex mutex;
  // A value here also means that a delivery has been posted and has not run yet.
  std::optional<WorkerProgress> pending;
  // Main loop only.
  WorkerProgress current;
  std::string shown_version;
  std::function<void(const std::string&)> version_observer;
};

std::string VersionLabelText(const std::string& version) {
  return "ver:" + version;
}

UpdateModel::UpdateModel(std::string recorded_version, PostToMainLoop post)
    : shared_(std::make_shared<Shared>()), post_(std::move(post)) {
  shared_->shown_version = std::move(recorded_version);
}

UpdateModel::~UpdateModel() = default;

void UpdateModel::Publish(WorkerProgress progress) {
  bool delivery_queued = false;
  {
    std::lock_guard lock(shared_->mutex);
    // Must be read before the slot is overwritten. Three publishes before one main loop turn post
    // one delivery, which finds the third.
    delivery_queued = shared_->pending.has_value();
    shared_->pending = std::move(progress);
  }
  if (delivery_queued) {
    return;
  }
  post_([weak = std::weak_ptr<Shared>(shared_)] {
    if (const std::shared_ptr<Shared> shared = weak.lock()) {
      Deliver(*shared);
    }
  });
}

void UpdateModel::Deliver(Shared& shared) {
  {
    // The lock covers only the handover, so the observer below runs without it and cannot hold up
    // a publisher.
    std::lock_guard lock(shared.mutex);
    if (!shared.pending) {
      return;
    }
    shared.current = std::move(*shared.pending);
    shared.pending.reset();
  }
  const WorkerProgress& now = shared.current;
  if (now.StatusCode != UpdateStatus::Current || now.PageVersion.empty() ||
      now.PageVersion == shared.shown_version) {
    return;
  }
  // Set before the observer runs, so VersionLabel already gives the new text there.
  shared.shown_version = now.PageVersion;
  if (shared.version_observer) {
    shared.version_observer(VersionLabelText(shared.shown_version));
  }
}

const WorkerProgress& UpdateModel::Progress() const {
  // The reference shows new values after the next delivery; copy what must stay fixed.
  return shared_->current;
}

std::string UpdateModel::VersionLabel() const {
  return VersionLabelText(shared_->shown_version);
}

void UpdateModel::OnVersionLabelChanged(std::function<void(const std::string& label)> observer) {
  shared_->version_observer = std::move(observer);
}

}  // namespace gamelogin
