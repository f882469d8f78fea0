#include "update/update_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gamelogin {
namespace {

// The main loop, turned by hand: posted work runs when the test says so.
class PostedWork {
 public:
  UpdateModel::PostToMainLoop Post() {
    return [this](std::function<void()> work) { queue_.push_back(std::move(work)); };
  }
  size_t Pending() const { return queue_.size(); }
  void RunAll() {
    std::vector<std::function<void()>> now;
    now.swap(queue_);
    for (auto& work : now) work();
  }

 private:
  std::vector<std::function<void()>> queue_;
};

WorkerProgress At(UpdateStatus code, int64_t pos = -1, std::string version = "") {
  WorkerProgress progress;
  progress.Started = true;
  progress.StatusCode = code;
  progress.WorkPos = pos;
  progress.PageVersion = std::move(version);
  return progress;
}

TEST(UpdateModel, TheMainLoopSeesTheLatestProgressOnceItTurns) {
  PostedWork loop;
  UpdateModel model("1.0.8.0", loop.Post());
  for (int64_t pos = 0; pos < 1000; ++pos) {
    model.Publish(At(UpdateStatus::Downloading, pos));
  }
  EXPECT_FALSE(model.Progress().Started) << "nothing is seen before the loop turns";
  EXPECT_EQ(loop.Pending(), 1u) << "a download's chunks must not flood the main loop";
  loop.RunAll();
  EXPECT_EQ(model.Progress().WorkPos, 999);

  WorkerProgress last = At(UpdateStatus::EndedBadly);
  last.Ended = true;
  model.Publish(last);
  loop.RunAll();
  EXPECT_TRUE(model.Progress().Ended);
}

TEST(UpdateModel, TheVersionLabelFollowsOnlyAConfirmedVersion) {
  PostedWork loop;
  UpdateModel model("1.0.8.0", loop.Post());
  std::vector<std::string> shown;
  model.OnVersionLabelChanged([&shown](const std::string& label) { shown.push_back(label); });
  EXPECT_EQ(model.VersionLabel(), "ver:1.0.8.0");

  // A new build announced: the running launcher is still the recorded version.
  model.Publish(At(UpdateStatus::Downloading, 0, "1.0.9.0"));
  loop.RunAll();
  // Updating switched off: passed without a page.
  model.Publish(At(UpdateStatus::Current));
  loop.RunAll();
  EXPECT_EQ(model.VersionLabel(), "ver:1.0.8.0");
  EXPECT_TRUE(shown.empty());

  model.Publish(At(UpdateStatus::Current, -1, "1.0.9.1"));
  loop.RunAll();
  model.Publish(At(UpdateStatus::Current, -1, "1.0.9.1"));
  loop.RunAll();
  EXPECT_EQ(model.VersionLabel(), "ver:1.0.9.1");
  EXPECT_EQ(shown, std::vector<std::string>{"ver:1.0.9.1"});
}

TEST(UpdateModel, WorkPostedBeforeTheModelWentDoesNothing) {
  PostedWork loop;
  bool told = false;
  {
    UpdateModel model("1.0.8.0", loop.Post());
    model.OnVersionLabelChanged([&told](const std::string&) { told = true; });
    model.Publish(At(UpdateStatus::Current, -1, "1.0.9.1"));
  }
  loop.RunAll();
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace gamelogin
