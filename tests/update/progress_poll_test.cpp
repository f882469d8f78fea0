#include "update/progress_poll.h"

#include <gtest/gtest.h>

#include <string>

namespace gamelogin {
namespace {

ProgressTexts TextsFor() {
  return {Texts(), "Qelmara"};
}

WorkerProgress Worker(UpdateStatus code, std::string text = "", int64_t max = -1,
                      int64_t pos = -1) {
  WorkerProgress progress;
  progress.Started = true;
  progress.StatusCode = code;
  progress.StatusText = std::move(text);
  progress.WorkMax = max;
  progress.WorkPos = pos;
  return progress;
}

TEST(ProgressPollTest, WorkerNotStartedOnlySaysItIsChecking) {
  const ProgressTick tick = DecideProgressTick(WorkerProgress{}, {}, TextsFor());
  EXPECT_EQ(tick.Label, "正在检查更新");
  EXPECT_FALSE(tick.ShowAndDisableLogin || tick.CentreOverLogin || tick.Close || tick.StopTimer);
  EXPECT_EQ(tick.Question, UpdateQuestion::None);
}

// Every status code: the label, and whether the tick shows, centres or closes the window.
TEST(ProgressPollTest, EachStatusCodeHasItsLabelAndWindowEffect) {
  struct Case {
    UpdateStatus code;
    std::string text;
    std::string label;
    bool shows;
    bool closes;
  };
  const Case cases[] = {
      {UpdateStatus::Created, "", "正在启动检查更新", false, false},
      {UpdateStatus::CheckingVersion, "", "正在获取最新版信息", false, false},
      {UpdateStatus::Current, "", "已经是最新版,不需要更新", false, true},
      {UpdateStatus::Downloaded, "", "最新版下载成功", true, false},
      {UpdateStatus::Saved, "", "最新版更新成功", true, false},
      {UpdateStatus::Failed, "版本检查异常:timeout", "版本检查异常:timeout", false, true},
      {UpdateStatus::EndedBadly, "版本更新异常:下载后文件校验失败",
       "版本更新异常:下载后文件校验失败:-2", false, true},
      // A code the worker never sets.
      {static_cast<UpdateStatus>(9), "odd", "odd:9", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StatusNumber(c.code));
    const ProgressTick tick = DecideProgressTick(Worker(c.code, c.text), {}, TextsFor());
    EXPECT_EQ(tick.Label, c.label);
    EXPECT_EQ(tick.ShowAndDisableLogin, c.shows);
    EXPECT_EQ(tick.CentreOverLogin, c.shows);
    EXPECT_EQ(tick.Close, c.closes);
    EXPECT_EQ(tick.Question, UpdateQuestion::None);
  }
}

TEST(ProgressPollTest, CurrentLauncherCloses) {
  const ProgressTick tick = DecideProgressTick(Worker(UpdateStatus::Current), {}, TextsFor());
  EXPECT_TRUE(tick.Close);
  EXPECT_FALSE(tick.ShowAndDisableLogin);
}

TEST(ProgressPollTest, DownloadOfUnknownSizeLeavesTheWindowHidden) {
  const ProgressBarState bar;
  const ProgressTick tick =
      DecideProgressTick(Worker(UpdateStatus::Downloading, "", -1, -1), bar, TextsFor());
  EXPECT_EQ(tick.Label, "正在下载最新版");
  EXPECT_EQ(tick.Bar, bar);
  EXPECT_FALSE(tick.ShowAndDisableLogin || tick.CentreOverLogin || tick.Close);
}

TEST(ProgressPollTest, DownloadRunsTheBarOverTheWholeSize) {
  struct Case {
    int64_t max;
    int64_t pos;
    ProgressBarState bar;
    double fraction;
  };
  const Case cases[] = {
      {3'000'000, 0, {3'000'000, 0}, 0.0},
      {3'000'000, 1'500'000, {3'000'000, 1'500'000}, 0.5},
      {3'000'000, 3'000'001, {3'000'000, 3'000'000}, 1.0},
      // Beyond 32 bits: 6 GiB with 1.5 GiB received.
      {6LL << 30, 3LL << 29, {6LL << 30, 3LL << 29}, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    const ProgressTick tick =
        DecideProgressTick(Worker(UpdateStatus::Downloading, "", c.max, c.pos), {}, TextsFor());
    EXPECT_EQ(tick.Bar, c.bar);
    EXPECT_DOUBLE_EQ(tick.Bar.Fraction(), c.fraction);
    EXPECT_TRUE(tick.ShowAndDisableLogin);
    EXPECT_TRUE(tick.CentreOverLogin);
    EXPECT_FALSE(tick.Close);
  }
}

TEST(ProgressPollTest, DownloadedAndSavedFillTheBar) {
  for (const UpdateStatus code :
       {UpdateStatus::Downloaded, UpdateStatus::Saved, UpdateStatus::InstallingNow}) {
    SCOPED_TRACE(StatusNumber(code));
    const ProgressTick tick = DecideProgressTick(Worker(code), {3'000'000, 10}, TextsFor());
    EXPECT_EQ(tick.Bar.Position, 3'000'000);
    EXPECT_DOUBLE_EQ(tick.Bar.Fraction(), 1.0);
  }
}

TEST(ProgressPollTest, ImmediateInstallStopsThePollWithoutAsking) {
  const ProgressTick tick = DecideProgressTick(Worker(UpdateStatus::InstallingNow), {}, TextsFor());
  EXPECT_TRUE(tick.StopTimer);
  EXPECT_TRUE(tick.Close);
  EXPECT_EQ(tick.Question, UpdateQuestion::None);
}

TEST(ProgressPollTest, FinishedBuildsAskTheirQuestion) {
  const ProgressTick run = DecideProgressTick(Worker(UpdateStatus::AskRunNewBuild), {}, TextsFor());
  EXPECT_EQ(run.Question, UpdateQuestion::RunNewBuild);
  EXPECT_EQ(run.QuestionText, "《Qelmara》极速登录器更新完成，是否运行新版登陆器？");
  EXPECT_EQ(run.QuestionCaption, "提示");
  EXPECT_EQ(run.Label, "最新版更新成功,是否需要运行新版本？");

  const ProgressTick install =
      DecideProgressTick(Worker(UpdateStatus::AskInstallNow), {}, TextsFor());
  EXPECT_EQ(install.Question, UpdateQuestion::InstallNow);
  EXPECT_EQ(install.QuestionText,
            "新版《Qelmara》极速登录器已经下载完成，还没更新，是否要现在更新成新版登录器？");
  EXPECT_EQ(install.QuestionCaption, "提示");
  EXPECT_EQ(install.Label, "最新版更新成功,是否需要运行新版本？");

  for (const ProgressTick& tick : {run, install}) {
    EXPECT_TRUE(tick.StopTimer);
    EXPECT_TRUE(tick.ShowAndDisableLogin);
    EXPECT_DOUBLE_EQ(tick.Bar.Fraction(), 1.0);
    // Closing waits for the answer; centring is only for a running download.
    EXPECT_FALSE(tick.Close);
    EXPECT_FALSE(tick.CentreOverLogin);
  }
}

TEST(ProgressPollTest, AnswersDecideBetweenInstallingAndKeepingTheBuild) {
  EXPECT_EQ(DecideAnswer(true), AnswerAction::InstallAndEnd);
  EXPECT_EQ(DecideAnswer(false), AnswerAction::Close);
}

TEST(ProgressPollTest, CentringRoundsHalvesToEven) {
  struct Case {
    Rect login;
    Rect expected;
  };
  // The window is 347 x 90: an odd width difference puts X on a half.
  const Case cases[] = {
      {{100, 100, 900, 600}, {376, 355, 347, 90}},  // 100 + 276.5 -> 376
      {{101, 100, 900, 600}, {378, 355, 347, 90}},  // 101 + 276.5 -> 378
      {{0, 0, 348, 91}, {0, 0, 347, 90}},           // 0.5 -> 0
      {{1, 1, 348, 91}, {2, 2, 347, 90}},           // 1.5 -> 2
      {{-3, -3, 348, 91}, {-2, -2, 347, 90}},       // -2.5 -> -2
      {{-2, 0, 348, 90}, {-2, 0, 347, 90}},         // -1.5 -> -2
      {{10, 20, 100, 50}, {-114, 0, 347, 90}},      // smaller login window: -113.5 -> -114
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login.Left);
    EXPECT_EQ(CentreOver(c.login, 347, 90), c.expected);
  }
}

TEST(ProgressPollTest, EmptyRangeCountsAsFull) {
  // With a maximum of 0 there is nothing to divide by, so the fraction is defined as 1.0 instead
  // of being computed.
  EXPECT_DOUBLE_EQ((ProgressBarState{0, 0}).Fraction(), 1.0);
  // A position below zero is treated as an empty bar, so the fraction does not turn negative.
  EXPECT_DOUBLE_EQ((ProgressBarState{100, -1}).Fraction(), 0.0);
}

}  // namespace
}  // namespace gamelogin
