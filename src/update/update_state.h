// The self-update record shared by the start-up sequence, the update worker, the install
// step and the windows. The launcher has one, owned by its composition root (src/app) and
// handed by reference to whoever reads or writes it; the worker writes it from its own
// thread, so text fields are read and written under one lock (readers take a copy) and
// CopyOnExit is atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

#include "startup/update_mode.h"

namespace gamelogin {

struct UpdateStateData {
  std::string CurVersion = "1.0.8.0";
  std::string ParamFile = "./aa_updateself_param.ini";
  std::string ClientId;
  std::string TmpFile;
  int32_t ForceCopy = 0;
  std::string LastVer;
  std::string LastMd5;
  std::string LastSrcPath;
  std::string LastUpdateTmp;
  std::string SelfMd5;
  int32_t UpdateMode = 0;
  std::string ServerInfoUrl;
  // The page checksum of a build that was not downloaded because the program file
  // cannot be replaced; the refusal is logged once per build.
  std::string NoReplaceMd5;
  // The page checksum of a build that was installed, could not start and was rolled
  // back; it is not downloaded again.
  std::string BadMd5;
};

class UpdateState {
 public:
  // A copy of every field, taken under the lock.
  UpdateStateData Snapshot() const {
    std::lock_guard lock(mutex_);
    return data_;
  }

  // The result of `read` on the fields, under the lock; cheaper than a Snapshot when a
  // caller needs one field.
  template <typename Reader>
  auto Read(Reader&& read) const {
    std::lock_guard lock(mutex_);
    return read(std::as_const(data_));
  }

  // Runs `change` on the fields under the lock.
  template <typename Change>
  void Modify(Change&& change) {
    std::lock_guard lock(mutex_);
    change(data_);
  }

  std::atomic<bool> CopyOnExit{false};

 private:
  mutable std::mutex mutex_;
  UpdateStateData data_;
};

}  // namespace gamelogin
