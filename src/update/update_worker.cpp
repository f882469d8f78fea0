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

TThreadUpdateSelf::TThreadUpdateSelf(UpdateState& state, std::string versionUrl,
                                     const std::string& tmpFile, int32_t updateMode,
                                     UpdateWorkerConfig config)
    : VersionUrl(std::move(versionUrl)),
      state_(state),
      config_(WithBuildDeadline(std::move(config))),
      status_text_("启动版本检查") {
  state_.Modify([&](UpdateStateData& data) {
    data.TmpFile = tmpFile;
    data.UpdateMode = updateMode;
  });
  state_.CopyOnExit = false;
  resetProgress();
}

TThreadUpdateSelf::~TThreadUpdateSelf() {
  {
    std::lock_guard lock(client_mutex_);
    stopping_ = true;
    if (client_ != nullptr)
      client_->Abort();
  }
  if (thread_.joinable())
    thread_.join();
}

void TThreadUpdateSelf::Start() {
  std::call_once(started_once_, [this] { thread_ = std::thread([this] { Execute(); }); });
}

void TThreadUpdateSelf::WaitUntilEnded() {
  if (thread_.joinable())
    thread_.join();
}

std::string TThreadUpdateSelf::StatusText() const {
  std::lock_guard lock(status_mutex_);
  return status_text_;
}

void TThreadUpdateSelf::SetStatus(std::string text, UpdateStatus code) {
  {
    std::lock_guard lock(status_mutex_);
    status_text_ = std::move(text);
  }
  StatusCode = code;
}

void TThreadUpdateSelf::MarkPassed() {
  StatusCode = UpdateStatus::kCurrent;
  Started = true;
}

void TThreadUpdateSelf::resetProgress() {
  WorkMax = -1;
  WorkPos = -1;
}

void TThreadUpdateSelf::IdHTTPWorkBegin(int64_t expected) {
  WorkMax = expected;
  WorkPos = 0;
  Log(FormatS("开始下载(IdHTTPWorkBegin):%s", {ToText(WorkMax)}));
}

void TThreadUpdateSelf::IdHTTPWork(int64_t received) {
  WorkPos = received;
}

// WorkPos keeps what arrived: a transfer cut short must not be logged as complete, and
// for a complete one it already equals the announced length.
void TThreadUpdateSelf::IdHTTPWorkEnd() {
  Log(FormatS("结束下载(IdHTTPWorkEnd):%s", {ToText(WorkPos)}));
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
  if (verdict == PublisherVerdict::kNoTrustedPublisher) {
    Log(FormatS("publisher check refused every update:%s", {trusted_->refusal}));
  } else if (verdict != PublisherVerdict::kPassed) {
    Log(FormatS("publisher check failed:%s", {DescribeVerdict(verdict, build, *trusted_)}));
  }
  return verdict;
}

void TThreadUpdateSelf::Execute() {
  Log("启动线程");
  LowerThreadPriority();
  Started = true;
  bool endedBadly = false;  // an error or a failed validation
  try {
    resetProgress();
    SetStatus("获得版本信息", UpdateStatus::kCheckingVersion);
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
    const std::vector<std::string> fields = SplitVersionFields(text);
    std::string pageChecksum;
    std::string downloadUrl;
    int32_t restartPolicy = 0;
    if (fields.size() < 4) {
      SetStatus(FormatS("版本检查异常:参数错误:%s", {text}), UpdateStatus::kFailed);
    } else {
      state_.Modify([&](UpdateStateData& data) { data.CurVersion = fields[0]; });
      pageChecksum = AsciiLower(fields[1]);
      if (pageChecksum == calSelfMd5(state_, config_.program_path, true)) {
        // The record goes first so that a failed write cannot change an outcome that
        // readers may already have seen.
        if (const Result<void> written =
                WritePassedCheckRecord(state_, fields[0], pageChecksum, config_.program_path);
            !written) {
          throw std::runtime_error(written.Error().Reason);
        }
        SetStatus("版本检查通过", UpdateStatus::kCurrent);
        Log(FormatS("版本检查通过,并且修改配置文件:%s:%s",
                    {pageChecksum, calSelfMd5(state_, config_.program_path, false)}));
      } else {
        Log(FormatS("版本检查有差异:%s:%s",
                    {pageChecksum, calSelfMd5(state_, config_.program_path, false)}));
        restartPolicy = ParseRestartPolicy(fields[2]);
        downloadUrl = fields[3];
        if (fields.size() >= 6) {
          state_.Modify([&](UpdateStateData& data) { data.ServerInfoUrl = fields[5]; });
        }
      }
    }
    if (StatusCode != UpdateStatus::kCurrent && !IsFailure(StatusCode) &&
        pageChecksum == state_.Read([](const UpdateStateData& d) { return d.BadMd5; })) {
      Log(FormatS("update not downloaded, the build was rolled back after it could not start:%s",
                  {pageChecksum}));
      SetStatus("版本更新异常:新版本未能启动,已退回旧版本", UpdateStatus::kFailed);
    }
    if (StatusCode != UpdateStatus::kCurrent && !IsFailure(StatusCode) &&
        !ProgramReplaceable(pageChecksum)) {
      SetStatus("版本更新异常:更新源文件不能覆盖", UpdateStatus::kFailed);
    }
    if (StatusCode != UpdateStatus::kCurrent && !TakeUpEarlierBuild(pageChecksum) &&
        !IsFailure(StatusCode)) {
      endedBadly = !DownloadAndSave(fields[0], pageChecksum, downloadUrl, restartPolicy);
    }
  } catch (const std::exception& e) {
    SetStatus(std::string("版本检查异常:") + e.what(), UpdateStatus::kFailed);
    endedBadly = true;
  } catch (...) {
    SetStatus("版本检查异常:unknown error", UpdateStatus::kFailed);
    endedBadly = true;
  }
  Log(FormatS("版本更新结果:%s:%s", {StatusNumberText(StatusCode), StatusText()}));
  if (endedBadly)
    StatusCode = UpdateStatus::kEndedBadly;
}

bool TThreadUpdateSelf::ProgramReplaceable(const std::string& pageChecksum) {
  // Modes that keep no build never install one; they end with their own text.
  if (!UpdateModeRunsLauncher(state_.Read([](const UpdateStateData& d) { return d.UpdateMode; })))
    return true;
  const Result<void> replaceable = CanReplaceProgram(config_.program_path);
  if (replaceable)
    return true;
  // Said once per build: every later start finds the same folder and the same build.
  if (state_.Read([](const UpdateStateData& d) { return d.NoReplaceMd5; }) != pageChecksum) {
    Log(FormatS("update not downloaded, the program file cannot be replaced:%s",
                {replaceable.Error().Reason}));
    if (const Result<void> written = WriteNoReplaceRecord(state_, pageChecksum); !written) {
      ReportFailure("recording the refused build", written.Error());
    }
  }
  return false;
}

bool TThreadUpdateSelf::TakeUpEarlierBuild(const std::string& pageChecksum) {
  const UpdateStateData state = state_.Snapshot();
  if (state.ForceCopy != 1 || state.LastUpdateTmp.empty())
    return false;
  Log(FormatS("上次还没更新:%s", {state.LastUpdateTmp}));
  std::error_code error;
  const bool takeUp =
      state.LastMd5 == pageChecksum && calFileMd5(state.LastSrcPath) != state.LastMd5 &&
      std::filesystem::exists(state.LastUpdateTmp, error) &&
      calFileMd5(state.LastUpdateTmp) == state.LastMd5 &&
      JudgeBuild(CheckFileSignature(state.LastUpdateTmp)) == PublisherVerdict::kPassed;
  if (!takeUp)
    return false;
  Log("上次下载的是最新版本并且文件还存在,目标程序也不是最新版本");
  state_.CopyOnExit = true;
  state_.Modify([&](UpdateStateData& data) { data.TmpFile = state.LastUpdateTmp; });
  SetStatus("新版本更新完成,需要立即重启", UpdateStatus::kAskInstallNow);
  return true;
}

// Returns false when the build failed validation (the run then ends as kEndedBadly).
bool TThreadUpdateSelf::DownloadAndSave(const std::string& version, const std::string& pageChecksum,
                                        const std::string& downloadUrl, int32_t restartPolicy) {
  resetProgress();
  SetStatus("下载新版本", UpdateStatus::kDownloading);
  Log(FormatS("开始下载:%s", {downloadUrl}));

  // A build that is not to be kept still streams through the partial file, which is then
  // removed: the checks read it back from there.
  const auto state = state_.Snapshot();
  const bool keep = UpdateModeRunsLauncher(state.UpdateMode);
  BuildDownload download(state.TmpFile + ".part");
  BuildSizeCheck size(config_.max_build_bytes, FreeBytesIn(ParentFolder(state.TmpFile)));
  WithClient(config_.build_timeouts, [&](HttpClient& client, const HttpProgress& progress) {
    HttpProgress checked = progress;
    checked.begin = [&](int64_t expected) {
      progress.begin(expected);
      size.Announced(expected);
    };
    client.Get(
        jsEncodeURI(downloadUrl),
        [&](std::string_view chunk) {
          size.Arrived(static_cast<int64_t>(chunk.size()));
          download.Add(chunk);
        },
        checked);
  });
  Log(FormatS("下载结束:%s", {downloadUrl}));
  Pause(10);
  SetStatus("新版本下载完成", UpdateStatus::kDownloaded);

  // The hashing may still be catching up with the last bytes; it went on during the pause.
  download.Finish();
  const std::string received = download.ChecksumText();
  Log(FormatS("calBufferMd5:%s", {received}));
  Log(FormatS("新版本下载完成:%s:%s", {pageChecksum, received}));
  if (received != pageChecksum || JudgeBuild(download.Signature()) != PublisherVerdict::kPassed) {
    SetStatus("版本更新异常:下载后文件校验失败", UpdateStatus::kFailed);
    return false;
  }

  Pause(10);
  if (!keep) {
    SetStatus("版本更新异常:更新源文件不能覆盖", UpdateStatus::kFailed);
    return true;
  }
  const std::string tmpFile = getTmpFile(state_);
  download.SaveAs(tmpFile);
  Pause(10);

  state_.CopyOnExit = true;
  SetStatus("新版本更新完成,检查是否重启", UpdateStatus::kSaved);
  if (const Result<void> written =
          WritePendingBuildRecord(state_, version, pageChecksum, config_.program_path, tmpFile);
      !written) {
    throw std::runtime_error(written.Error().Reason);
  }
  if (restartPolicy == 2) {
    SetStatus("新版本更新完成,立即重启", UpdateStatus::kInstallingNow);
    Pause(500);
    if (config_.copy_and_restart)
      config_.copy_and_restart();
  } else if (restartPolicy == 1) {
    SetStatus("新版本更新完成,需要立即重启", UpdateStatus::kAskInstallNow);
  } else {
    SetStatus("新版本更新完成", UpdateStatus::kAskRunNewBuild);
  }
  return true;
}

WorkerProgress ReadWorkerProgress(const TThreadUpdateSelf* worker) {
  if (worker == nullptr) {
    return {};
  }
  return {worker->Started, worker->StatusCode, worker->StatusText(), worker->WorkMax,
          worker->WorkPos};
}

}  // namespace gamelogin
