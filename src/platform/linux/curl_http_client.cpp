#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <optional>
#include <mutex>

#include "platform/http_client.h"
#include "platform/linux/curl_library.h"

namespace gamelogin {
namespace {

// libcurl, loaded and set up by the first request of the process. curl_global_init is
// not safe to race with itself or with handles being made, so it runs once. Throws
// HttpError when either fails.
const CurlLibrary& ReadyCurl() {
  const Result<CurlLibrary>& library = LoadLibraryOnce<CurlLibrary>();
  if (!library) {
    throw HttpError(library.Error().Reason);
  }
  static std::once_flag once;
  // Static like the flag, so a failed set-up is remembered and every later request throws the same
  // error.
  static CURLcode result = CURLE_OK;
  std::call_once(once, [&] { result = library->GlobalInit(CURL_GLOBAL_DEFAULT); });
  if (result != CURLE_OK) {
    throw HttpError(library->EasyStrerror(result));
  }
  return *library;
}

struct EasyDeleter {
  const CurlLibrary* curl;
  void operator()(CURL* easy) const { curl->EasyCleanup(easy); }
};
struct MultiDeleter {
  const CurlLibrary* curl;
  void operator()(CURLM* multi) const { curl->MultiCleanup(multi); }
};

// What one transfer learns from libcurl's callbacks. Exceptions must not cross the C
// callbacks, so they are kept here and rethrown once libcurl has returned.
struct Transfer {
  const CurlLibrary* curl = nullptr;
  CURL* easy = nullptr;
  const HttpClient::Sink* sink = nullptr;
  const HttpProgress* progress = nullptr;
  const std::atomic<bool>* aborted = nullptr;
  const HttpTimeouts* timeouts = nullptr;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  // Set once the answer has announced its length, when the time-outs ask for it.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  std::chrono::milliseconds deadline_length{0};
  std::string status_line;
  bool refused = false;  // the answer was not 2xx; the body is not read
  bool begun = false;
  int64_t received = 0;
  std::exception_ptr failure;

  // False tells the callback to return a value that makes libcurl stop the transfer.
  template <typename Call>
  bool Guard(Call&& call) {
    try {
      call();
      return true;
    } catch (...) {
      failure = std::current_exception();
      return false;
    }
  }
};

bool IsSuccess(long code) {
  return code >= 200 && code < 300;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  std::string_view line(data, length);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    t.status_line = line;
    return length;
  }
  if (line != "\r\n" && line != "\n")
    return length;
  // End of one header block; informational answers (1xx) are followed by another.
  long code = 0;
  t.curl->EasyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  if (code >= 100 && code < 200)
    return length;
  if (!IsSuccess(code)) {
    t.refused = true;
    return 0;  // makes libcurl stop before the body
  }
  curl_off_t expected = -1;
  t.curl->EasyGetinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
  t.begun = true;
  if (t.timeouts->total_for_length &&
      !t.Guard([&] { t.deadline_length = t.timeouts->total_for_length(expected < 0 ? -1 : expected); })) {
    return 0;
  }
  if (t.timeouts->total_for_length) {
    t.deadline = t.started + t.deadline_length;
  }
  if (t.progress->begin && !t.Guard([&] { t.progress->begin(expected < 0 ? -1 : expected); })) {
    return 0;
  }
  return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  if (!t.begun || t.aborted->load())
    return 0;
  const bool ok = t.Guard([&] {
    (*t.sink)(std::string_view(data, length));
    // Counted after the sink returns, so `work` reports only bytes the sink has accepted.
    t.received += static_cast<int64_t>(length);
    if (t.progress->work)
      t.progress->work(t.received);
  });
  return ok ? length : 0;
}

// libcurl calls it about once a second even while nothing arrives, so a deadline set by
// the answer's length ends the transfer on time.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.aborted->load())
    return 1;
  if (t.deadline && std::chrono::steady_clock::now() > *t.deadline && !t.failure) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(t.deadline_length);
    t.failure = std::make_exception_ptr(HttpError(
        "the transfer took longer than its deadline of " + std::to_string(seconds.count()) + " s"));
    return 1;
  }
  return 0;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(const HttpTimeouts& timeouts) : timeouts_(timeouts) {}

  void Get(const std::string& url, const Sink& sink, const HttpProgress& progress) override {
    const CurlLibrary& curl = ReadyCurl();
    if (aborted_)
      throw HttpError(kAborted);
    std::unique_ptr<CURL, EasyDeleter> easy(curl.EasyInit(), EasyDeleter{&curl});
    std::unique_ptr<CURLM, MultiDeleter> multi(curl.MultiInit(), MultiDeleter{&curl});
    if (!easy || !multi)
      throw HttpError("out of memory");

    Transfer t;
    t.curl = &curl;
    t.easy = easy.get();
    t.sink = &sink;
    t.progress = &progress;
    t.aborted = &aborted_;
    t.timeouts = &timeouts_;
    char error_text[CURL_ERROR_SIZE] = "";
    Configure(curl, easy.get(), url, t, error_text);

    curl.MultiAddHandle(multi.get(), easy.get());
    {
      std::lock_guard lock(mutex_);
      active_ = multi.get();
    }
    const CURLcode result = Run(curl, multi.get(), easy.get());
    {
      std::lock_guard lock(mutex_);
      active_ = nullptr;
    }
    curl.MultiRemoveHandle(multi.get(), easy.get());

    if (t.begun && progress.end)
      t.Guard([&] { progress.end(); });
    if (t.failure)
      std::rethrow_exception(t.failure);
    if (aborted_)
      throw HttpError(kAborted);
    if (t.refused)
      throw HttpError(t.status_line);
    if (result != CURLE_OK) {
      throw HttpError(error_text[0] != '\0' ? error_text : curl.EasyStrerror(result));
    }
    long code = 0;
    curl.EasyGetinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code);
    if (!IsSuccess(code)) {
      throw HttpError(t.status_line.empty() ? "no HTTP answer" : t.status_line);
    }
  }

  void Abort() override {
    // Set before active_ is looked at: a Get that has not published its handle yet finds the flag
    // in Run's loop condition, and one already waiting is woken.
    aborted_ = true;
    std::lock_guard lock(mutex_);
    // A transfer is active only once libcurl has been loaded.
    if (active_ != nullptr)
      LoadLibraryOnce<CurlLibrary>()->MultiWakeup(active_);
  }

 private:
  static constexpr const char* kAborted = "transfer aborted";

  void Configure(const CurlLibrary& curl, CURL* easy, const std::string& url, Transfer& t,
                 char* error_text) const {
    curl.EasySetopt(easy, CURLOPT_URL, url.c_str());
    curl.EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect therefore arrives as a plain 3xx answer, which OnHeader refuses.
    curl.EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for time-outs, which do not suit a process with several
    // threads.
    curl.EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Otherwise a proxy's 200 answer to CONNECT would reach OnHeader and pass for the server's own
    // acceptance.
    curl.EasySetopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl.EasySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl.EasySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, timeouts_.low_speed_bytes);
    curl.EasySetopt(easy, CURLOPT_LOW_SPEED_TIME,
                    static_cast<long>(timeouts_.low_speed_time.count()));
    curl.EasySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    // Larger pieces than the 16 KiB default: a build passes through checksum, signature
    // and file writes, and every piece costs a round of calls.
    curl.EasySetopt(easy, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl.EasySetopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl.EasySetopt(easy, CURLOPT_HEADERDATA, &t);
    curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl.EasySetopt(easy, CURLOPT_WRITEDATA, &t);
    // libcurl calls the progress callback only when this is off.
    curl.EasySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl.EasySetopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl.EasySetopt(easy, CURLOPT_XFERINFODATA, &t);
    curl.EasySetopt(easy, CURLOPT_ERRORBUFFER, error_text);
  }

  // Drives the transfer; Abort wakes the wait so that it ends without delay.
  CURLcode Run(const CurlLibrary& curl, CURLM* multi, CURL* easy) {
    int running = 1;
    while (running > 0 && !aborted_) {
      if (curl.MultiPerform(multi, &running) != CURLM_OK)
        return CURLE_FAILED_INIT;
      // Waits at most a second, less when a socket becomes active or Abort wakes it.
      if (running > 0 && curl.MultiPoll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
        return CURLE_FAILED_INIT;
      }
    }
    int pending = 0;
    // MultiPerform reports only its own errors; the transfer's result comes as a message.
    while (CURLMsg* message = curl.MultiInfoRead(multi, &pending)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
        return message->data.result;
      }
    }
    // Reached when Abort ended the loop before the transfer was done; Get then reports the abort
    // instead of this code.
    return CURLE_ABORTED_BY_CALLBACK;
  }

  const HttpTimeouts timeouts_;
  std::atomic<bool> aborted_{false};
  std::mutex mutex_;
  // Non-null only while Run may be using the handle; guarded by mutex_.
  CURLM* active_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpClient> CreateCurlHttpClient(const HttpTimeouts& timeouts) {
  return std::make_unique<CurlHttpClient>(timeouts);
}

}  // namespace gamelogin
