#include "update/update_worker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "fakes/locked_folder.h"
#include "fakes/main_context.h"
#include "fakes/loopback_http_server.h"
#include "fakes/pattern_bytes.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"
#include "update/checksum_text.h"
#include "update/crc32.h"
#include "update/previous_build.h"
#include "update/publisher_signing.h"
#include "update/update_files.h"
#include "update/update_model.h"
#include "update/update_state.h"
#include "util/ini_file.h"

namespace gamelogin {
namespace {

using testing::LoopbackHttpServer;
using testing::PatternBytes;
using testing::TempFolder;

// The checksum text the worker computes for a whole build.
std::string ChecksumOf(std::string_view build) {
  return ChecksumText(*BufferCrc32(build.data(), build.size()));
}

// The cast matters because toupper is undefined for negative values, which a plain char can hold.
// Pages announce checksums in capitals while the computed ones are in small letters, so the worker
// has to compare them without regard to case.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class UpdateWorker : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.Modify([&](UpdateStateData& data) {
      data.ClientId = "zur_4417";
      data.ParamFile = folder_.File("param.ini");
    });
    folder_.Write("program", Signed(PatternBytes(5000, 1), publisher_));
    self_checksum_ = calFileMd5(folder_.File("program"));
    build_ = Signed(PatternBytes(400000, 2), publisher_);
    build_checksum_ = ChecksumOf(build_);
    std::filesystem::remove(folder_.File("log.txt"));

    auto& http = server_.Server();
    http.Get("/ravnwd/4417/loginver.html", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      res.set_content(page_, "text/html; charset=utf-8");
    });
    http.Get("/build.exe", [this](const httplib::Request&, httplib::Response& res) {
      ++build_requests_;
      res.set_content(build_, "application/octet-stream");
    });
    http.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    http.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    http.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server_.Url("/build.exe"));
    });
    http.Get("/stall", [this](const httplib::Request&, httplib::Response&) {
      stalled_.set_value();
      server_.WaitAtGate();
    });
    // Answers that never end: one as fast as the line allows, one a byte every 50 ms.
    http.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        static const std::string piece(16384, '|');
        return sink.write(piece.data(), piece.size());
      });
    });
    http.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return sink.write("1", 1);
      });
    });
    http.Get("/short", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(build_.size(), "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0)
                                   return false;
                                 sink.write(build_.data(), build_.size() / 2);
                                 return true;
                               });
    });
  }

  // A build signed for `target` (none: a build that names no launcher).
  std::string Signed(std::string_view content, const SigningKey& key, uint64_t stamp = kStamp,
                     const std::optional<BuildTarget>& target = kTarget) const {
    const std::string named =
        std::string(content) + (target ? BuildTargetBytes(*target) : std::string());
    return named + key.TrailerFor(named, stamp);
  }

  void SetPage(std::string page) {
    std::lock_guard lock(mutex_);
    page_ = std::move(page);
  }
  // A page announcing a build other than the running one.
  std::string NewBuildPage(std::string_view policy, std::string_view path = "/build.exe") {
    // The four fields are version, checksum, policy and download address. The checksum is that of
    // build_ as last computed, so a test that changes build_ must renew build_checksum_ before
    // calling this.
    return "1.0.9.0|" + Upper(build_checksum_) + "|" + std::string(policy) + "|" +
           server_.Url(std::string(path));
  }

  UpdateWorkerConfig Config() {
    UpdateWorkerConfig config;
    updates_ = std::make_unique<UpdateModel>("1.0.8.0", testing::PostToTestLoop);
    config.publish = [updates = updates_.get()](const WorkerProgress& progress) {
      updates->Publish(progress);
    };
    config.http = CreateCurlHttpClient;
    config.copy_and_restart = [this] { ++installs_; };
    config.program_path = folder_.File("program");
    config.target = kTarget;
    return config;
  }

  // A worker that publishes to a fresh model, started; the run's end is awaited.
  std::unique_ptr<TThreadUpdateSelf> Run(int32_t mode = 1, UpdateWorkerConfig config = {}) {
    if (!config.http)
      config = Config();
    return RunToEnd(std::make_unique<TThreadUpdateSelf>(
        state_, server_.Url("/ravnwd/4417/loginver.html?cldver=1_2"),
        folder_.File("aa_7.zur_4417.quorix.tmp"), UpdateModeOf(mode), std::move(config)));
  }
  std::unique_ptr<TThreadUpdateSelf> RunToEnd(std::unique_ptr<TThreadUpdateSelf> worker) {
    worker->Start();
    testing::RunTestLoopUntil([this] { return Outcome().Ended; });
    return worker;
  }
  // The run as the main loop last saw it.
  const WorkerProgress& Outcome() const { return updates_->Progress(); }

  // "(none)" marks a missing key, which is not the same as a key stored empty, as lastupdatetmp is
  // after a passed check.
  std::string Setup(std::string_view key) {
    return IniReadString(folder_.File("param.ini"), "setup", key, "(none)");
  }
  std::string TmpFile() { return folder_.File("aa_7.zur_4417.quorix.tmp"); }
  bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  bool Logged(std::string_view text) {
    return folder_.Read("log.txt").find(text) != std::string::npos;
  }
  // Leaves the state of a run that had a build waiting. A passed check must overwrite it and a
  // failed one must leave it alone. A failed ASSERT in here returns from this helper only, not
  // from the test calling it.
  void WriteEarlierState() {
    const std::string file = folder_.File("param.ini");
    ASSERT_TRUE(IniWriteString(file, "setup", "forcecopy", "1"));
    ASSERT_TRUE(IniWriteString(file, "setup", "lastver", "1.0.7.0"));
    ASSERT_TRUE(IniWriteString(file, "setup", "lastmd5", "0badf00d"));
    ASSERT_TRUE(IniWriteString(file, "setup", "lastsrcpath", "/old/path"));
    ASSERT_TRUE(IniWriteString(file, "setup", "lastupdatetmp", "/old/tmp"));
    ASSERT_TRUE(IniWriteString(file, "param", "gx", "10"));
  }
  // The gx key belongs to another section and shows that the rest of the file survived as well.
  void ExpectEarlierStateKept() {
    EXPECT_EQ(Setup("forcecopy"), "1");
    EXPECT_EQ(Setup("lastmd5"), "0badf00d");
    EXPECT_EQ(Setup("lastupdatetmp"), "/old/tmp");
    EXPECT_EQ(IniReadString(folder_.File("param.ini"), "param", "gx", ""), "10");
  }

  // The running program's signing stamp; builds carry the same unless a test says otherwise.
  static constexpr uint64_t kStamp = 1700000000;
  inline static const BuildTarget kTarget{"4417", 5};

  TempFolder folder_;
  testing::ScopedLogFile log_{folder_.File("log.txt")};
  UpdateState state_;
  LoopbackHttpServer server_;
  SigningKey publisher_ = SigningKey::Generate();
  std::string self_checksum_;
  std::string build_;
  std::string build_checksum_;
  std::mutex mutex_;
  std::string page_;
  std::atomic<int> build_requests_ = 0;
  std::atomic<int> installs_ = 0;
  std::promise<void> stalled_;
  // The model of the worker made last with Config().
  std::unique_ptr<UpdateModel> updates_;
};

TEST_F(UpdateWorker, ACurrentLauncherPassesWithoutDownloading) {
  for (const std::string& page :
       {"1.0.9.0|" + Upper(self_checksum_) + "|0|http://127.0.0.1:1/x",
        "\"1.0.9.0|" + self_checksum_ + "|2|http://127.0.0.1:1/x|5|http://info/%s\""}) {
    SCOPED_TRACE(page);
    WriteEarlierState();
    SetPage(page);
    auto worker = Run();
    EXPECT_EQ(Outcome().StatusCode, UpdateStatus::Current);
    EXPECT_EQ(Outcome().StatusText, "版本检查通过");
    EXPECT_TRUE(Outcome().Started);
    EXPECT_EQ(Setup("forcecopy"), "0");
    EXPECT_EQ(Setup("lastver"), "1.0.9.0");
    EXPECT_EQ(Setup("lastmd5"), self_checksum_);
    EXPECT_EQ(Setup("lastsrcpath"), folder_.File("program"));
    EXPECT_EQ(Setup("lastupdatetmp"), "");
    EXPECT_EQ(IniReadString(folder_.File("param.ini"), "param", "gx", ""), "10");
    EXPECT_EQ(state_.Snapshot().CurVersion, "1.0.9.0");
    EXPECT_EQ(updates_->VersionLabel(), "ver:1.0.9.0");
    EXPECT_EQ(state_.Snapshot().ServerInfoUrl, "");  // only read when not current
    EXPECT_FALSE(state_.CopyOnExit);
  }
  EXPECT_EQ(build_requests_, 0);
  EXPECT_TRUE(Logged("版本检查通过,并且修改配置文件:" + self_checksum_ + ":" + self_checksum_));
  EXPECT_TRUE(Logged("版本更新结果:2:版本检查通过"));
}

TEST_F(UpdateWorker, ANewBuildIsDownloadedValidatedSavedAndRecorded) {
  const struct {
    const char* policy;
    UpdateStatus code;
    const char* text;
    int installs;
  } cases[] = {
      {"0", UpdateStatus::AskRunNewBuild, "新版本更新完成", 0},
      {"x", UpdateStatus::AskRunNewBuild, "新版本更新完成", 0},
      {"1", UpdateStatus::AskInstallNow, "新版本更新完成,需要立即重启", 0},
      {"2", UpdateStatus::InstallingNow, "新版本更新完成,立即重启", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.policy);
    installs_ = 0;
    std::filesystem::remove(TmpFile());
    SetPage(NewBuildPage(c.policy) + "|ignored|http://info/?z=%s");
    auto worker = Run();
    EXPECT_EQ(Outcome().StatusCode, c.code);
    EXPECT_EQ(Outcome().StatusText, c.text);
    EXPECT_EQ(installs_, c.installs);
    EXPECT_EQ(folder_.Read("aa_7.zur_4417.quorix.tmp"), build_);
    EXPECT_FALSE(Exists(TmpFile() + ".part"));
    EXPECT_EQ(Setup("forcecopy"), "1");
    EXPECT_EQ(Setup("lastver"), "1.0.9.0");
    EXPECT_EQ(Setup("lastmd5"), build_checksum_);
    EXPECT_EQ(Setup("lastupdatetmp"), TmpFile());
    EXPECT_TRUE(state_.CopyOnExit);
    EXPECT_EQ(state_.Snapshot().ServerInfoUrl, "http://info/?z=%s");
    EXPECT_EQ(Outcome().WorkMax, static_cast<int64_t>(build_.size()));
    EXPECT_EQ(Outcome().WorkPos, Outcome().WorkMax);
    // The running launcher is still the recorded version.
    EXPECT_EQ(updates_->VersionLabel(), "ver:1.0.8.0");
  }
  struct stat info {};
  ASSERT_EQ(::stat(TmpFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The log tells the whole road, in order.
  const std::string log = folder_.Read("log.txt");
  size_t at = 0;
  for (const std::string& line :
       {std::string("启动线程"),
        "启动自动升级:" + server_.Url("/ravnwd/4417/loginver.html?cldver=1_2"),
        std::string("开始下载(IdHTTPWorkBegin):"), std::string("结束下载(IdHTTPWorkEnd):"),
        "获得版本信息:" + NewBuildPage("2"),
        "版本检查有差异:" + build_checksum_ + ":" + self_checksum_,
        "开始下载:" + server_.Url("/build.exe"),
        "开始下载(IdHTTPWorkBegin):" + std::to_string(build_.size()),
        "结束下载(IdHTTPWorkEnd):" + std::to_string(build_.size()),
        "下载结束:" + server_.Url("/build.exe"), "calBufferMd5:" + build_checksum_,
        "新版本下载完成:" + build_checksum_ + ":" + build_checksum_, "getTmpFile:" + TmpFile(),
        std::string("版本更新结果:8:新版本更新完成,立即重启")}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

TEST_F(UpdateWorker, FiveFieldsLeaveTheServerInfoAddressAlone) {
  state_.Modify([](UpdateStateData& data) { data.ServerInfoUrl = "http://before/%s"; });
  SetPage(NewBuildPage("0") + "|five");
  auto worker = Run();
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::AskRunNewBuild);
  EXPECT_EQ(state_.Snapshot().ServerInfoUrl, "http://before/%s");
}

TEST_F(UpdateWorker, FailuresEndWithTheirCodeAndTextAndKeepTheStateFile) {
  const struct {
    const char* name;
    std::string page;
    UpdateStatus code;
    std::string text;
  } cases[] = {
      {"three fields", "1.0.9.0|abc|0", UpdateStatus::Failed,
       "版本检查异常:参数错误:1.0.9.0|abc|0"},
      {"empty body", "", UpdateStatus::Failed, "版本检查异常:参数错误:"},
      {"two quotes", "\"\"", UpdateStatus::Failed, "版本检查异常:参数错误:\"\""},
      {"separators only", "||||", UpdateStatus::Failed, "版本检查异常:参数错误:||||"},
      {"build missing", NewBuildPage("0", "/missing"), UpdateStatus::EndedBadly,
       "版本检查异常:HTTP/1.1 404 Not Found"},
      {"build broken", NewBuildPage("0", "/broken"), UpdateStatus::EndedBadly,
       "版本检查异常:HTTP/1.1 500 Internal Server Error"},
      {"build moved", NewBuildPage("0", "/moved"), UpdateStatus::EndedBadly,
       "版本检查异常:HTTP/1.1 302 Found"},
      {"build cut short", NewBuildPage("0", "/short"), UpdateStatus::EndedBadly, ""},
      {"checksum differs", "1.0.9.0|0a1b2c3d|0|" + server_.Url("/build.exe"),
       UpdateStatus::EndedBadly, "版本更新异常:下载后文件校验失败"},
      {"malformed download address", "1.0.9.0|0a1b2c3d|0|http://h/\xC3", UpdateStatus::EndedBadly,
       "版本检查异常:URI malformed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteEarlierState();
    SetPage(c.page);
    auto worker = Run();
    EXPECT_EQ(Outcome().StatusCode, c.code);
    if (c.text.empty()) {
      EXPECT_TRUE(Outcome().StatusText.starts_with("版本检查异常:")) << Outcome().StatusText;
    } else {
      EXPECT_EQ(Outcome().StatusText, c.text);
    }
    EXPECT_TRUE(Logged(
        "版本更新结果:" +
        StatusNumberText(c.code == UpdateStatus::EndedBadly ? UpdateStatus::Failed : c.code) + ":" +
        Outcome().StatusText));
    ExpectEarlierStateKept();
    EXPECT_FALSE(Exists(TmpFile()));
    EXPECT_FALSE(Exists(TmpFile() + ".part"));
    EXPECT_FALSE(state_.CopyOnExit);
  }
}

TEST_F(UpdateWorker, ATransferCutShortLogsWhatArrived) {
  SetPage(NewBuildPage("0", "/short"));
  auto worker = Run();
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
  EXPECT_TRUE(Logged("开始下载(IdHTTPWorkBegin):" + std::to_string(build_.size()) + "\r\n"));
  EXPECT_TRUE(Logged("结束下载(IdHTTPWorkEnd):" + std::to_string(build_.size() / 2) + "\r\n"));
  EXPECT_EQ(Outcome().WorkPos, static_cast<int64_t>(build_.size() / 2));
}

TEST_F(UpdateWorker, VersionPageErrorsEndTheRun) {
  const struct {
    const char* path;
    const char* text;
  } cases[] = {
      {"/missing", "版本检查异常:HTTP/1.1 404 Not Found"},
      {"/broken", "版本检查异常:HTTP/1.1 500 Internal Server Error"},
      {"/moved", "版本检查异常:HTTP/1.1 302 Found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto worker = RunToEnd(std::make_unique<TThreadUpdateSelf>(
        state_, server_.Url(c.path), TmpFile(), SelfUpdateMode::Updates, Config()));
    EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
    EXPECT_EQ(Outcome().StatusText, c.text);
    EXPECT_EQ(build_requests_, 0);
  }
}

TEST_F(UpdateWorker, BuildsOfAnotherOrNoPublisherOrForAnotherLauncherAreRefused) {
  const std::string content = PatternBytes(300000, 3);
  std::string tampered = Signed(content, publisher_);
  tampered[77] ^= 0x04;
  const struct {
    const char* name;
    std::string build;
    std::string log;
  } cases[] = {
      {"tampered", tampered, "publisher check failed:the build's signature does not match"},
      {"foreign", Signed(content, SigningKey::Generate()),
       "publisher check failed:the build is signed by another publisher"},
      {"unsigned", content, "publisher check failed:the build is not signed"},
      // An old build of the same publisher, replayed by whoever controls the network.
      {"older", Signed(content, publisher_, kStamp - 3600),
       "publisher check failed:the build's signing stamp 1699996400 is lower than the running "
       "program's 1700000000 (an older build)"},
      // Builds of the same publisher and stamp for other launchers.
      {"another operator", Signed(content, publisher_, kStamp, BuildTarget{"5518", 5}),
       "publisher check failed:the build is for operator 5518, edition 5, not for this "
       "launcher's operator 4417, edition 5"},
      {"the other edition", Signed(content, publisher_, kStamp, BuildTarget{"4417", 6}),
       "publisher check failed:the build is for operator 4417, edition 6, not for this "
       "launcher's operator 4417, edition 5"},
      {"no launcher named", Signed(content, publisher_, kStamp, std::nullopt),
       "publisher check failed:the build is for no launcher named, not for this launcher's "
       "operator 4417, edition 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build_ = c.build;  // the page announces its true checksum: only the signature is wrong
    build_checksum_ = ChecksumOf(build_);
    SetPage(NewBuildPage("0"));
    auto worker = Run();
    EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
    EXPECT_EQ(Outcome().StatusText, "版本更新异常:下载后文件校验失败");
    EXPECT_TRUE(Logged(c.log));
    EXPECT_FALSE(Exists(TmpFile()));
    EXPECT_FALSE(Exists(TmpFile() + ".part"));
  }
}

TEST_F(UpdateWorker, AnUnsignedRunningProgramRefusesEveryUpdate) {
  folder_.Write("program", PatternBytes(5000, 1));
  SetPage(NewBuildPage("0"));
  auto worker = Run();
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
  EXPECT_EQ(Outcome().StatusText, "版本更新异常:下载后文件校验失败");
  EXPECT_TRUE(Logged("publisher check refused every update:the running program is not signed: " +
                     folder_.File("program")));
  EXPECT_FALSE(Exists(TmpFile()));
}

TEST_F(UpdateWorker, AProgramFileThatCannotBeReplacedIsNeverDownloaded) {
  const std::string program = folder_.Read("program");
  testing::LockedFolder locked(folder_.Path(), "system-wide", [&](const std::string& path) {
    testing::WriteFile(path + "program", program);
  });
  SetPage(NewBuildPage("2"));
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    // Every start reads the state file again, as the launcher does.
    state_.Modify([](UpdateStateData& data) { data.NoReplaceMd5.clear(); });
    initloaclparam(state_);
    UpdateWorkerConfig config = Config();
    config.program_path = locked.Path() + "program";
    auto worker = Run(2, std::move(config));
    EXPECT_EQ(Outcome().StatusCode, UpdateStatus::Failed);
    EXPECT_EQ(Outcome().StatusText, "版本更新异常:更新源文件不能覆盖");
  }
  EXPECT_EQ(build_requests_, 0);
  EXPECT_EQ(installs_, 0);
  EXPECT_FALSE(state_.CopyOnExit);
  EXPECT_EQ(Setup("noreplacemd5"), build_checksum_);
  // Said once for this build, not on every start.
  const std::string log = folder_.Read("log.txt");
  const std::string refusal = "the program file cannot be replaced:cannot replace " +
                              locked.Path() + "program: Permission denied";
  const size_t first = log.find(refusal);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(refusal, first + 1), std::string::npos);
}

// The install script put the previous build back after the new one failed to start; the
// previous build takes note at its start, and from then on that build is not downloaded
// again, while the next one announced is.
TEST_F(UpdateWorker, ABuildThatWasRolledBackIsNotDownloadedAgain) {
  ASSERT_TRUE(WritePendingBuildRecord(state_, "1.0.9.0", build_checksum_, folder_.File("program"),
                                      TmpFile()));
  const std::string mark = RollBackMarkPath(folder_.Path(), "zur_4417");
  folder_.Write(std::string_view(mark).substr(folder_.Path().size()),
                "the new build ended with status 3 before it showed its login page\n");
  SetPage(NewBuildPage("2"));
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    initloaclparam(state_);
    TakeNoteOfRollBack(state_, folder_.Path());
    auto worker = Run(2);
    EXPECT_EQ(Outcome().StatusCode, UpdateStatus::Failed);
    EXPECT_EQ(Outcome().StatusText, "版本更新异常:新版本未能启动,已退回旧版本");
  }
  EXPECT_EQ(build_requests_, 0);
  EXPECT_EQ(installs_, 0);
  EXPECT_FALSE(Exists(mark));
  EXPECT_EQ(Setup("badmd5"), build_checksum_);
  EXPECT_EQ(Setup("forcecopy"), "0");
  EXPECT_EQ(Setup("lastupdatetmp"), "");
  EXPECT_EQ(Setup("lastver"), "");
  EXPECT_EQ(Setup("lastmd5"), "");
  EXPECT_TRUE(
      Logged("rolled back to the previous build:the new build ended with status 3 "
             "before it showed its login page; version 1.0.9.0 (" +
             build_checksum_ + ") is not downloaded again"));

  build_ = Signed(PatternBytes(300000, 3), publisher_);
  build_checksum_ = ChecksumOf(build_);
  SetPage(NewBuildPage("0"));
  initloaclparam(state_);
  auto worker = Run(2);
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::AskRunNewBuild);
  EXPECT_EQ(build_requests_, 1);
}

TEST_F(UpdateWorker, WithoutAnUpdateModeNothingIsKept) {
  WriteEarlierState();
  SetPage(NewBuildPage("0"));
  auto worker = Run(0);
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::Failed);
  EXPECT_EQ(Outcome().StatusText, "版本更新异常:更新源文件不能覆盖");
  EXPECT_EQ(build_requests_, 1);
  EXPECT_FALSE(Exists(TmpFile()));
  EXPECT_FALSE(Exists(TmpFile() + ".part"));
  EXPECT_FALSE(state_.CopyOnExit);
  ExpectEarlierStateKept();
}

TEST_F(UpdateWorker, TakesUpABuildOfAnEarlierRunWhileItIsStillThere) {
  const std::string earlier = folder_.File("aa_3.zur_4417.quorix.tmp");
  folder_.Write("aa_3.zur_4417.quorix.tmp", build_);
  folder_.Write("installed", "an older launcher");
  const std::string file = folder_.File("param.ini");
  ASSERT_TRUE(IniWriteString(file, "setup", "forcecopy", "1"));
  ASSERT_TRUE(IniWriteString(file, "setup", "lastmd5", build_checksum_));
  ASSERT_TRUE(IniWriteString(file, "setup", "lastsrcpath", folder_.File("installed")));
  ASSERT_TRUE(IniWriteString(file, "setup", "lastupdatetmp", earlier));
  state_.Modify([&](UpdateStateData& data) {
    data.ForceCopy = 1;
    data.LastMd5 = build_checksum_;
    data.LastSrcPath = folder_.File("installed");
    data.LastUpdateTmp = earlier;
  });
  SetPage(NewBuildPage("0"));

  auto worker = Run();
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::AskInstallNow);
  EXPECT_EQ(Outcome().StatusText, "新版本更新完成,需要立即重启");
  EXPECT_EQ(build_requests_, 0);
  EXPECT_EQ(state_.Snapshot().TmpFile, earlier);
  EXPECT_TRUE(state_.CopyOnExit);
  EXPECT_TRUE(Logged("上次下载的是最新版本并且文件还存在,目标程序也不是最新版本"));

  // Once that file is gone the build is fetched again into this run's own file.
  std::filesystem::remove(earlier);
  worker = Run();
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::AskRunNewBuild);
  EXPECT_EQ(build_requests_, 1);
  EXPECT_EQ(state_.Snapshot().TmpFile, TmpFile());
  EXPECT_EQ(folder_.Read("aa_7.zur_4417.quorix.tmp"), build_);
  EXPECT_EQ(Setup("lastupdatetmp"), TmpFile());
}

TEST_F(UpdateWorker, AnEarlierBuildThatWasTamperedWithIsDownloadedAgain) {
  const std::string earlier = folder_.File("aa_3.zur_4417.quorix.tmp");
  std::string tampered = build_;
  tampered[10] ^= 1;
  folder_.Write("aa_3.zur_4417.quorix.tmp", tampered);
  const std::string tampered_checksum =
      ChecksumOf(tampered);
  state_.Modify([&](UpdateStateData& data) {
    data.ForceCopy = 1;
    data.LastMd5 = tampered_checksum;
    data.LastSrcPath = folder_.File("program");
    data.LastUpdateTmp = earlier;
  });
  build_ = tampered;  // the server serves it too, but signed content was changed
  build_checksum_ = tampered_checksum;
  SetPage(NewBuildPage("0"));
  auto worker = Run();
  EXPECT_TRUE(Logged("上次还没更新:" + earlier));
  EXPECT_TRUE(Logged("publisher check failed:the build's signature does not match"));
  EXPECT_FALSE(Logged("上次下载的是最新版本"));
  EXPECT_EQ(build_requests_, 1);
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
}

TEST_F(UpdateWorker, StalledServersTimeOut) {
  UpdateWorkerConfig config = Config();
  config.build_timeouts.low_speed_time = std::chrono::seconds(1);
  config.build_timeouts.low_speed_bytes = 100000;
  SetPage(NewBuildPage("0", "/stall"));
  auto worker = Run(1, std::move(config));
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
  EXPECT_TRUE(Outcome().StatusText.starts_with("版本检查异常:")) << Outcome().StatusText;
  EXPECT_FALSE(Exists(TmpFile() + ".part"));
}

TEST_F(UpdateWorker, AnEndlessVersionPageIsCutAtTheCap) {
  WriteEarlierState();
  auto worker = RunToEnd(std::make_unique<TThreadUpdateSelf>(
      state_, server_.Url("/endless"), TmpFile(), SelfUpdateMode::Updates, Config()));
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
  EXPECT_EQ(Outcome().StatusText, "版本检查异常:answer larger than 65536 bytes");
  EXPECT_TRUE(
      Logged("version page refused:answer larger than 65536 bytes:" + server_.Url("/endless")));
  // The page is never logged, nor anything of it.
  EXPECT_FALSE(Logged("获得版本信息:"));
  EXPECT_LT(folder_.Read("log.txt").size(), size_t{4096});
  ExpectEarlierStateKept();
}

TEST_F(UpdateWorker, TricklingServersCannotHoldTheCheck) {
  // The version page has an overall deadline, whatever pace it keeps.
  UpdateWorkerConfig config = Config();
  config.page_timeouts.total = std::chrono::milliseconds(500);
  auto worker = RunToEnd(std::make_unique<TThreadUpdateSelf>(
      state_, server_.Url("/trickle"), TmpFile(), SelfUpdateMode::Updates, std::move(config)));
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
  EXPECT_NE(Outcome().StatusText.find("timed out"), std::string::npos) << Outcome().StatusText;

  // A build has no overall deadline, but a floor that a trickle falls under.
  config = Config();
  config.build_timeouts.low_speed_time = std::chrono::seconds(1);
  config.build_timeouts.low_speed_bytes = 1000;
  SetPage(NewBuildPage("0", "/trickle"));
  worker = Run(1, std::move(config));
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
  EXPECT_NE(Outcome().StatusText.find("too slow"), std::string::npos) << Outcome().StatusText;
  EXPECT_FALSE(Exists(TmpFile() + ".part"));
}

TEST_F(UpdateWorker, BuildsAreBoundedInSizeAndTime) {
  const struct {
    const char* name;
    const char* path;
    int64_t cap;
    std::chrono::milliseconds deadline;  // zero: the rule for the build's size
    const char* refusal;
  } cases[] = {
      {"announced above the cap", "/build.exe", 400000, {}, "above the cap of 400000 bytes"},
      {"endless body", "/endless", 1 << 20, {}, "grew past the cap of 1048576 bytes"},
      // 20 bytes a second: above the floor below, yet never done.
      {"trickle above the floor", "/trickle", 1 << 20, std::chrono::milliseconds(700),
       "longer than its deadline"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateWorkerConfig config = Config();
    config.max_build_bytes = c.cap;
    config.build_timeouts.low_speed_bytes = 1;
    if (c.deadline.count() > 0) {
      config.build_timeouts.total_for_length = [&c](int64_t) { return c.deadline; };
    }
    SetPage(NewBuildPage("0", c.path));
    auto worker = Run(1, std::move(config));
    EXPECT_EQ(Outcome().StatusCode, UpdateStatus::EndedBadly);
    EXPECT_NE(Outcome().StatusText.find(c.refusal), std::string::npos) << Outcome().StatusText;
    EXPECT_LE(Outcome().WorkPos, c.cap + (1 << 20));
    EXPECT_FALSE(Exists(TmpFile()));
    EXPECT_FALSE(Exists(TmpFile() + ".part"));
  }
}

TEST_F(UpdateWorker, ReleasingARunningWorkerAbortsItsTransfer) {
  SetPage(NewBuildPage("0", "/stall"));
  auto worker = std::make_unique<TThreadUpdateSelf>(
      state_, server_.Url("/ravnwd/4417/loginver.html"), TmpFile(), SelfUpdateMode::Updates,
      Config());  // long time-outs
  worker->Start();
  stalled_.get_future().wait();
  worker.reset();  // must not wait for the server
  EXPECT_TRUE(Logged("版本更新结果:-1:版本检查异常:transfer aborted"));
  EXPECT_FALSE(Exists(TmpFile() + ".part"));
}

TEST_F(UpdateWorker, ANeverStartedWorkerDoesNothing) {
  state_.CopyOnExit = true;
  {
    TThreadUpdateSelf worker(state_, server_.Url("/ravnwd/4417/loginver.html"), TmpFile(),
                             SelfUpdateMode::UpdatesToo, Config());
    g_main_context_iteration(nullptr, FALSE);
    EXPECT_FALSE(Outcome().Started);
    EXPECT_EQ(Outcome().StatusCode, UpdateStatus::Created);
    EXPECT_EQ(state_.Snapshot().TmpFile, TmpFile());
    EXPECT_EQ(state_.Snapshot().UpdateMode, SelfUpdateMode::UpdatesToo);
    EXPECT_FALSE(state_.CopyOnExit);
    // What the start-up does when updating is switched off: the recorded version stays.
    worker.MarkPassed();
    testing::RunTestLoopUntil([this] { return Outcome().Started; });
    EXPECT_EQ(Outcome().StatusCode, UpdateStatus::Current);
    EXPECT_EQ(updates_->VersionLabel(), "ver:1.0.8.0");
  }
  EXPECT_FALSE(Exists(folder_.File("log.txt")));
}

TEST_F(UpdateWorker, DownloadAddressesAreEncodedLikeABrowserDoes) {
  std::string requested;
  server_.Server().Get(R"(/builds/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    requested = req.target;
    res.set_content(build_, "application/octet-stream");
  });
  SetPage("1.0.9.0|" + build_checksum_ + "|0|" + server_.Url("/builds/新 版.exe?a=1&b=%"));
  auto worker = Run();
  EXPECT_EQ(Outcome().StatusCode, UpdateStatus::AskRunNewBuild);
  EXPECT_EQ(requested, "/builds/%E6%96%B0%20%E7%89%88.exe?a=1&b=%25");
}

}  // namespace
}  // namespace gamelogin
