/*
 * Runs each request on its own thread and keeps it in a list guarded by a mutex until it is
 * joined, either by a later start that finds it ended or by the destructor.
 */
#include "login/request_threads.h"

#include <atomic>
#include <thread>

#include "log/handler_errors.h"

namespace gamelogin {

struct RequestThreads::Request {
  std::unique_ptr<HttpClient> client;
  std::atomic<bool> ended{false};
  std::thread thread;
};

RequestThreads::RequestThreads(HttpClientFactory clients, HttpTimeouts timeouts)
    : clients_(std::move(clients)), timeouts_(timeouts) {}

RequestThreads::~RequestThreads() {
  std::list<std::unique_ptr<Request>> running;
  {
    std::lock_guard lock(mutex_);
    running.swap(requests_);
  }
  // All clients are aborted before the first join, so the threads wind down together.
  for (const auto& request : running) {
    request->client->Abort();
  }
  for (const auto& request : running) {
    request->thread.join();
  }
}

void RequestThreads::Start(std::string what, std::function<void(HttpClient&)> work) {
  auto request = std::make_unique<Request>();
  request->client = clients_(timeouts_);
  Request& started = *request;

  std::lock_guard lock(mutex_);
  requests_.remove_if([](const std::unique_ptr<Request>& earlier) {
    if (!earlier->ended) {
      return false;
    }
    // The flag is set at the end of the thread's work, so this join hardly waits.
    earlier->thread.join();
    return true;
  });
  // The reference stays valid because moving the unique_ptr into the list does not move the
  // Request.
  started.thread = std::thread([&started, what = std::move(what), work = std::move(work)] {
    // A request thread must never take the launcher down.
    ContainHandlerErrors(what, [&] { work(*started.client); });
    started.ended = true;
  });
  requests_.push_back(std::move(request));
}

}  // namespace gamelogin
