/*
 * Checks what callers see of the single update worker through its create, read and free calls. The
 * worker and State() are shared by the tests, so teardown has to put both back. Progress can be
 * read with no worker, a suspended one, or updating switched off.
 */
#include "update/update_worker_ref.h"

#include <gtest/gtest.h>

#include "update/update_state.h"

namespace gamelogin {
namespace {

class UpdateWorkerRefTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeUpdateWorker();
    // CopyOnExit sits outside UpdateStateData, so the Modify call below does not reset it.
    State().CopyOnExit = false;
    State().Modify([](UpdateStateData& data) { data = UpdateStateData{}; });
  }
};

TEST_F(UpdateWorkerRefTest, WithoutWorkerNothingHasStarted) {
  EXPECT_EQ(UpdateWorker(), nullptr);
  const WorkerProgress progress = ReadWorkerProgress();
  EXPECT_FALSE(progress.Started);
  EXPECT_EQ(progress.StatusCode, UpdateStatus::kCreated);
}

TEST_F(UpdateWorkerRefTest, CreatedWorkerWaitsSuspended) {
  // Set first so that the last check proves creation clears the flag.
  State().CopyOnExit = true;
  CreateUpdateWorker("http://127.0.0.1:9/v?cldver=1_2", "/tmp/x/aa_1.zur_4417.quorix.tmp", 1, true);
  ASSERT_NE(UpdateWorker(), nullptr);
  const WorkerProgress progress = ReadWorkerProgress();
  EXPECT_FALSE(progress.Started);
  EXPECT_EQ(progress.StatusCode, UpdateStatus::kCreated);
  EXPECT_EQ(progress.StatusText, "启动版本检查");
  EXPECT_EQ(progress.WorkMax, -1);
  const UpdateStateData state = State().Snapshot();
  EXPECT_EQ(state.TmpFile, "/tmp/x/aa_1.zur_4417.quorix.tmp");
  EXPECT_EQ(state.UpdateMode, 1);
  EXPECT_FALSE(State().CopyOnExit);

  // Freeing a worker that never started does not run it.
  FreeUpdateWorker();
  EXPECT_EQ(UpdateWorker(), nullptr);
}

TEST_F(UpdateWorkerRefTest, UpdatingOffCountsAsPassedAtOnce) {
  // With false as the last argument, progress already reads started and current without a run.
  CreateUpdateWorker("http://127.0.0.1:9/v", "/tmp/x/t", 2, false);
  const WorkerProgress progress = ReadWorkerProgress();
  EXPECT_TRUE(progress.Started);
  EXPECT_EQ(progress.StatusCode, UpdateStatus::kCurrent);
  EXPECT_EQ(progress.StatusText, "启动版本检查");
}

}  // namespace
}  // namespace gamelogin
