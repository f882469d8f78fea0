// The short request threads of the login window (server info, ad report). Each request
// runs on a thread of its own with a fresh client, and the owner ends them all: its
// destructor aborts every transfer still running and waits for the threads, so that none
// outlives the program's shutdown or writes into state that is already gone.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "platform/http_client.h"

namespace gamelogin {

class RequestThreads {
 public:
  RequestThreads(HttpClientFactory clients, HttpTimeouts timeouts);
  ~RequestThreads();
  RequestThreads(const RequestThreads&) = delete;
  RequestThreads& operator=(const RequestThreads&) = delete;

  // Runs `work` on a new thread with a fresh client; what it throws ends the request with
  // a log line naming it `what`. Threads of requests that have ended are joined here, so
  // they never pile up. Throws std::system_error when no thread can be made.
  void Start(std::string what, std::function<void(HttpClient&)> work);

 private:
  struct Request;

  const HttpClientFactory clients_;
  const HttpTimeouts timeouts_;
  std::mutex mutex_;
  std::list<std::unique_ptr<Request>> requests_;
};

}  // namespace gamelogin
