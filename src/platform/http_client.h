// A blocking HTTP GET that streams the body into a sink, for the update worker.
//
// Redirects are never followed, and any answer outside 2xx (redirects included) is an
// error whose message is the answer's status line, e.g. "HTTP/1.1 404 Not Found".
// Connect and low-speed time-outs make sure that a stalled server cannot hold the
// caller for ever, and Abort lets another thread end a transfer at once (the program's
// exit waits for the update worker).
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
};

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

using HttpClientFactory = std::function<std::unique_ptr<HttpClient>()>;

// The libcurl client (platform library). The environment's proxy settings apply; only
// http and https addresses are fetched.
std::unique_ptr<HttpClient> CreateCurlHttpClient(const HttpTimeouts& timeouts = {});

}  // namespace gamelogin
