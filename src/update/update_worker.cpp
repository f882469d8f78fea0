#include "update/update_worker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "log/handler_errors.h"
#include "log/write_log.h"
#include "update/build_download.h"
#include "update/checksum_text.h"
#include "update/js_encode_uri.h"
#include "update/program_replacement.h"
#include "update/update_files.h"
#include "update/update_state.h"
#include "update/version_page.h"
#include "util/path.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// How often the position of a transfer is published at most.
constexpr std::chrono::milliseconds kWorkPublishInterval{100};

void Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The lowest priority a thread can give itself without privileges. Nice 19 rather than
// SCHED_IDLE: an idle-class thread can starve for as long as anything else wants the
// processor, and the program's exit waits for this thread. Threads it starts afterwards
// (the build's hashing) inherit the priority.
void LowerThreadPriority() {
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19) != 0) {
    Log(FormatS("update thread priority not lowered:%s", {std::strerror(errno)}));
  }
}

std::string ToText(int64_t value) {
  return std::to_string(value);
}

UpdateWorkerConfig WithBuildDeadline(UpdateWorkerConfig config) {
  if (!config.build_timeouts.total_for_length) {
    config.build_timeouts.total_for_length = [cap = config.max_build_bytes](int64_t announced) {
      return BuildDeadline(announced, cap);
    };
  }
  return config;
}

}  // namespace

TThreadUpdateSelf::TThreadUpdateSelf(UpdateState& state, std::string version_url,
                                     const std::string& tmp_file, SelfUpdateMode update_mode,
                                     UpdateWorkerConfig config)
    : VersionUrl(std::move(version_url)),
      state_(state),
      config_(WithBuildDeadline(std::move(config))) {
  progress_.StatusText = "启动版本检查";
  state_.Modify([&](UpdateStateData& data) {
    data.TmpFile = tmp_file;
    data.UpdateMode = update_mode;
  });
  state_.CopyOnExit = false;
  resetProgress();
}

TThreadUpdateSelf::~TThreadUpdateSelf() {
  {
    // stopping_ and client_ change under one lock, so no request slips past: a registered client
    // is aborted here, and one registered later is aborted by WithClient. Only transfers are cut
    // short; pauses and hashing run to their end before the join returns.
    std::lock_guard lock(client_mutex_);
    stopping_ = true;
    if (client_ != nullptr)
      client_->Abort();
  }
  if (thread_.joinable())
    thread_.join();
}

void TThreadUpdateSelf::Start() {
  // If the thread cannot be made, the exception leaves the flag unset, so a later call may try
  // again.
  std::call_once(started_once_, [this] { thread_ = std::thread([this] { Execute(); }); });
}

void TThreadUpdateSelf::Publish() {
  if (config_.publish)
    config_.publish(progress_);
}

void TThreadUpdateSelf::SetStatus(std::string text, UpdateStatus code) {
  progress_.StatusText = std::move(text);
  progress_.StatusCode = code;
  Publish();
}

void TThreadUpdateSelf::MarkPassed() {
  progress_.StatusCode = UpdateStatus::Current;
  progress_.Started = true;
  Publish();
}

void TThreadUpdateSelf::resetProgress() {
  progress_.WorkMax = -1;
  progress_.WorkPos = -1;
}

void TThreadUpdateSelf::IdHTTPWorkBegin(int64_t expected) {
  progress_.WorkMax = expected;
  progress_.WorkPos = 0;
  Publish();
  Log(FormatS("开始下载(IdHTTPWorkBegin):%s", {ToText(expected)}));
}

void TThreadUpdateSelf::IdHTTPWork(int64_t received) {
  progress_.WorkPos = received;
  // A build arrives in thousands of pieces; the windows read the position twice a second,
  // and every later publication carries the latest one.
  const auto now = std::chrono::steady_clock::now();
  if (now - last_work_published_ >= kWorkPublishInterval) {
    last_work_published_ = now;
    Publish();
  }
}

// WorkPos keeps what arrived: a transfer cut short must not be logged as complete, and
// for a complete one it already equals the announced length.
void TThreadUpdateSelf::IdHTTPWorkEnd() {
  Log(FormatS("结束下载(IdHTTPWorkEnd):%s", {ToText(progress_.WorkPos)}));
}

void TThreadUpdateSelf::WithClient(
    const HttpTimeouts& timeouts,
    const std::function<void(HttpClient&, const HttpProgress&)>& request) {
  std::unique_ptr<HttpClient> client = config_.http(timeouts);
  {
    std::lock_guard lock(client_mutex_);
    if (stopping_)
      client->Abort();
    client_ = client.get();
  }
  HttpProgress progress{[this](int64_t n) { IdHTTPWorkBegin(n); },
                        [this](int64_t n) { IdHTTPWork(n); }, [this] { IdHTTPWorkEnd(); }};
  // Declared after client and so destroyed before it: client_ is null again before the client goes
  // away, also when request throws, and the destructor cannot abort a dead client.
  struct Unregister {
    TThreadUpdateSelf* self;
    ~Unregister() {
      std::lock_guard lock(self->client_mutex_);
      self->client_ = nullptr;
    }
  } unregister{this};
  request(*client, progress);
}

PublisherVerdict TThreadUpdateSelf::JudgeBuild(const SignatureResult& build) {
  if (!trusted_) {
    trusted_ = config_.trusted ? *config_.trusted : TrustedPublisherOf(config_.program_path);
    trusted_->target = config_.target;
  }
  const PublisherVerdict verdict = JudgePublisher(build, *trusted_);
  if (verdict == PublisherVerdict::NoTrustedPublisher) {
    Log(FormatS("publisher check refused every update:%s", {trusted_->refusal}));
  } else if (verdict != PublisherVerdict::Passed) {
    Log(FormatS("publisher check failed:%s", {DescribeVerdict(verdict, build, *trusted_)}));
  }
  return verdict;
}

void TThreadUpdateSelf::Execute() {
  Log("启动线程");
  LowerThreadPriority();
  progress_.Started = true;
  bool ended_badly = false;  // an error or a failed validation
  try {
    resetProgress();
    SetStatus("获得版本信息", UpdateStatus::CheckingVersion);
    Log(FormatS("启动自动升级:%s", {VersionUrl}));

    std::string body;
    WithClient(config_.page_timeouts, [&](HttpClient& client, const HttpProgress& progress) {
      try {
        body = ReadDocument(client, VersionUrl, progress);
      } catch (const HttpAnswerTooLarge& e) {
        // Never logged whole: the page line below is written only for pages within the cap.
        Log(FormatS("version page refused:%s:%s", {e.what(), VersionUrl}));
        throw;
      }
    });
    Pause(10);
    Log(FormatS("获得版本信息:%s", {body}));

    const std::string text = UnquoteVersionPage(body);
    const VersionCheck check = JudgeVersionPage(
        SplitVersionFields(text), [&] { return calSelfMd5(state_, config_.program_path, true); });
    const std::string& page_checksum = check.PageChecksum;
    if (check.Verdict == VersionCheck::Outcome::BadPage) {
      SetStatus(FormatS("版本检查异常:参数错误:%s", {text}), UpdateStatus::Failed);
    } else {
      state_.Modify([&](UpdateStateData& data) { data.CurVersion = check.Version; });
      progress_.PageVersion = check.Version;
    }
    if (check.Verdict == VersionCheck::Outcome::Current) {
      // The record goes first so that a failed write cannot change an outcome that
      // readers may already have seen.
      if (const Result<void> written =
              WritePassedCheckRecord(state_, check.Version, page_checksum, config_.program_path);
          !written) {
        throw std::runtime_error(written.Error().Reason);
      }
      SetStatus("版本检查通过", UpdateStatus::Current);
      Log(FormatS("版本检查通过,并且修改配置文件:%s:%s",
                  {page_checksum, calSelfMd5(state_, config_.program_path, false)}));
    } else if (check.Verdict == VersionCheck::Outcome::NewBuild) {
      Log(FormatS("版本检查有差异:%s:%s",
                  {page_checksum, calSelfMd5(state_, config_.program_path, false)}));
      if (check.ServerInfoUrl) {
        state_.Modify([&](UpdateStateData& data) { data.ServerInfoUrl = *check.ServerInfoUrl; });
      }
    }
    const auto goes_on = [this] {
      return progress_.StatusCode != UpdateStatus::Current && !IsFailure(progress_.StatusCode);
    };
    if (goes_on() && WasRolledBack(page_checksum, state_.Snapshot())) {
      Log(FormatS("update not downloaded, the build was rolled back after it could not start:%s",
                  {page_checksum}));
      SetStatus("版本更新异常:新版本未能启动,已退回旧版本", UpdateStatus::Failed);
    }
    if (goes_on() && !ProgramReplaceable(page_checksum)) {
      SetStatus("版本更新异常:更新源文件不能覆盖", UpdateStatus::Failed);
    }
    // A build of an earlier run is looked at whatever the checks above found.
    if (progress_.StatusCode != UpdateStatus::Current && !TakeUpEarlierBuild(page_checksum) &&
        !IsFailure(progress_.StatusCode)) {
      ended_badly = !DownloadAndSave(check);
    }
  } catch (const std::exception& e) {
    SetStatus(std::string("版本检查异常:") + e.what(), UpdateStatus::Failed);
    ended_badly = true;
  } catch (...) {
    SetStatus("版本检查异常:unknown error", UpdateStatus::Failed);
    ended_badly = true;
  }
  Log(FormatS("版本更新结果:%s:%s",
              {StatusNumberText(progress_.StatusCode), progress_.StatusText}));
  if (ended_badly)
    progress_.StatusCode = UpdateStatus::EndedBadly;
  progress_.Ended = true;
  Publish();
}

bool TThreadUpdateSelf::ProgramReplaceable(const std::string& page_checksum) {
  // Modes that keep no build never install one; they end with their own text.
  if (!RunsLauncher(state_.Read([](const UpdateStateData& d) { return d.UpdateMode; })))
    return true;
  const Result<void> replaceable = CanReplaceProgram(config_.program_path);
  if (replaceable)
    return true;
  // Said once per build: every later start finds the same folder and the same build.
  if (state_.Read([](const UpdateStateData& d) { return d.NoReplaceMd5; }) != page_checksum) {
    Log(FormatS("update not downloaded, the program file cannot be replaced:%s",
                {replaceable.Error().Reason}));
    if (const Result<void> written = WriteNoReplaceRecord(state_, page_checksum); !written) {
      ReportFailure("recording the refused build", written.Error());
    }
  }
  return false;
}

bool TThreadUpdateSelf::TakeUpEarlierBuild(const std::string& page_checksum) {
  const UpdateStateData state = state_.Snapshot();
  if (!HasEarlierBuild(state))
    return false;
  Log(FormatS("上次还没更新:%s", {state.LastUpdateTmp}));
  const EarlierBuildFacts facts{
      calFileMd5,
      [](const std::string& path) {
        std::error_code error;
        return std::filesystem::exists(path, error);
      },
      [this](const std::string& path) {
        return JudgeBuild(CheckFileSignature(path)) == PublisherVerdict::Passed;
      },
  };
  if (!TakesUpEarlierBuild(state, page_checksum, facts))
    return false;
  Log("上次下载的是最新版本并且文件还存在,目标程序也不是最新版本");
  state_.CopyOnExit = true;
  state_.Modify([&](UpdateStateData& data) { data.TmpFile = state.LastUpdateTmp; });
  const RestartStep step = AskInstallNowStep();
  SetStatus(step.Text, step.Code);
  return true;
}

// Returns false when the build failed validation (the run then ends as EndedBadly).
bool TThreadUpdateSelf::DownloadAndSave(const VersionCheck& check) {
  const std::string& page_checksum = check.PageChecksum;
  const std::string& download_url = check.DownloadUrl;
  resetProgress();
  SetStatus("下载新版本", UpdateStatus::Downloading);
  Log(FormatS("开始下载:%s", {download_url}));

  // A build that is not to be kept still streams through the partial file, which is then
  // removed: the checks read it back from there.
  const auto state = state_.Snapshot();
  const bool keep = RunsLauncher(state.UpdateMode);
  BuildDownload download(state.TmpFile + ".part");
  BuildSizeCheck size(config_.max_build_bytes, FreeBytesIn(ParentFolder(state.TmpFile)));
  WithClient(config_.build_timeouts, [&](HttpClient& client, const HttpProgress& progress) {
    HttpProgress checked = progress;
    checked.begin = [&](int64_t expected) {
      progress.begin(expected);
      size.Announced(expected);
    };
    client.Get(
        jsEncodeURI(download_url),
        [&](std::string_view chunk) {
          size.Arrived(static_cast<int64_t>(chunk.size()));
          download.Add(chunk);
        },
        checked);
  });
  Log(FormatS("下载结束:%s", {download_url}));
  Pause(10);
  SetStatus("新版本下载完成", UpdateStatus::Downloaded);

  // The hashing may still be catching up with the last bytes; it went on during the pause.
  download.Finish();
  const std::string received = download.ChecksumText();
  Log(FormatS("calBufferMd5:%s", {received}));
  Log(FormatS("新版本下载完成:%s:%s", {page_checksum, received}));
  if (!AcceptsBuild(received, page_checksum, JudgeBuild(download.Signature()))) {
    SetStatus("版本更新异常:下载后文件校验失败", UpdateStatus::Failed);
    return false;
  }

  Pause(10);
  if (!keep) {
    SetStatus("版本更新异常:更新源文件不能覆盖", UpdateStatus::Failed);
    return true;
  }
  const std::string tmp_file = getTmpFile(state_);
  download.SaveAs(tmp_file);
  Pause(10);

  state_.CopyOnExit = true;
  SetStatus("新版本更新完成,检查是否重启", UpdateStatus::Saved);
  if (const Result<void> written = WritePendingBuildRecord(state_, check.Version, page_checksum,
                                                           config_.program_path, tmp_file);
      !written) {
    throw std::runtime_error(written.Error().Reason);
  }
  const RestartStep step = DecideRestart(check.Restart);
  SetStatus(step.Text, step.Code);
  if (step.InstallNow) {
    Pause(500);
    if (config_.copy_and_restart)
      config_.copy_and_restart();
  }
  return true;
}

}  // namespace gamelogin
