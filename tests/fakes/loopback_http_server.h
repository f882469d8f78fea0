// A real HTTP server on 127.0.0.1 (port chosen by the system) for tests of the HTTP
// client and the update worker. Handlers that must hang (a stalled server) wait on
// WaitAtGate(), which the destructor opens so that the server can always be stopped.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace gamelogin::testing {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    // One request per connection: a worker thread of the server never sits waiting for a
    // next request, so stopping the server does not wait for its keep-alive time-out.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
      throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LoopbackHttpServer() {
    OpenGate();
    server_.stop();
    thread_.join();
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  httplib::Server& Server() { return server_; }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Blocks the calling handler until the gate opens (at the latest when the server ends).
  void WaitAtGate() {
    std::unique_lock lock(mutex_);
    gate_changed_.wait(lock, [this] { return gate_open_; });
  }
  void OpenGate() {
    {
      std::lock_guard lock(mutex_);
      gate_open_ = true;
    }
    gate_changed_.notify_all();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable gate_changed_;
  bool gate_open_ = false;
};

}  // namespace gamelogin::testing
