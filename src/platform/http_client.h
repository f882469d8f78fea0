// A blocking HTTP GET that streams the body into a sink, for the update worker.
//
// Redirects are never followed, and any answer outside 2xx (redirects included) is an
// error whose message is the answer's status line, e.g. "HTTP/1.1 404 Not Found".
// Connect, low-speed and overall time-outs make sure that a stalled or trickling server
// cannot hold the caller for ever, and Abort lets another thread end a transfer at once
// (the program's exit waits for the update worker and the request threads).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gamelogin {

// Every failure of a request: connection, time-out, status, aborted, or the sink's own.
class HttpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HttpProgress {
  // The body of a successful answer begins; the announced length or -1 when unknown.
  std::function<void(int64_t expected)> begin;
  // Bytes of the body received so far.
  std::function<void(int64_t received)> work;
  // The body ended, successfully or not; called exactly once after every `begin`.
  std::function<void()> end;
};

struct HttpTimeouts {
  std::chrono::milliseconds connect{15000};
  // A transfer that moves fewer than `low_speed_bytes` per second for this long fails.
  std::chrono::seconds low_speed_time{30};
  long low_speed_bytes = 1;
  // The whole request, from connecting to the last byte, must end within this; zero
  // means no overall deadline.
  std::chrono::milliseconds total{0};
  // When set, a second overall deadline that depends on the answer: called once the
  // answer announces its length (-1 when it does not), it gives the time the whole
  // request may take from its start. Builds use it, as their size sets a fair deadline.
  std::function<std::chrono::milliseconds(int64_t announced)> total_for_length;
};

// Small documents (the version page, the server-info answer, the ad report): an answer
// that has not ended within a minute fails, whatever pace it keeps. Bodies are capped
// by ReadDocument.
HttpTimeouts DocumentTimeouts();

// Builds: a floor of 1 KiB/s averaged over a minute, which a real transfer never falls
// under and a server that trickles a byte at a time does. Their overall deadline depends
// on their size; the update worker sets it through total_for_length.
HttpTimeouts BuildTimeouts();

class HttpClient {
 public:
  // Receives the body in pieces; an exception thrown here ends the transfer and
  // reaches the caller of Get unchanged.
  using Sink = std::function<void(std::string_view chunk)>;

  virtual ~HttpClient() = default;

  // Throws HttpError on failure. The sink sees only the body of a 2xx answer.
  virtual void Get(const std::string& url, const Sink& sink, const HttpProgress& progress) = 0;

  // Callable from any thread, also before or after Get: a running Get ends soon with
  // an HttpError, and a later Get fails at once.
  virtual void Abort() = 0;
};

// Makes a fresh client with the given time-outs.
using HttpClientFactory = std::function<std::unique_ptr<HttpClient>(const HttpTimeouts&)>;

// The libcurl client (platform library). The environment's proxy settings apply; only
// http and https addresses are fetched.
std::unique_ptr<HttpClient> CreateCurlHttpClient(const HttpTimeouts& timeouts = {});

// The longest small document the launcher reads: far above any real version page or
// server answer, and small enough that an endless answer costs nothing.
inline constexpr size_t kMaxDocumentBytes = 64 * 1024;

// A body that grew past its cap: the transfer is ended there.
class HttpAnswerTooLarge : public HttpError {
 public:
  explicit HttpAnswerTooLarge(size_t limit);
};

// GETs a small document whole. Throws HttpAnswerTooLarge as soon as the body passes
// `limit` bytes (nothing beyond the limit is ever held), and HttpError as Get does.
std::string ReadDocument(HttpClient& client, const std::string& url,
                         const HttpProgress& progress = {}, size_t limit = kMaxDocumentBytes);

}  // namespace gamelogin
