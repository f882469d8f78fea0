#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "fakes/loopback_http_server.h"
#include "platform/http_client.h"

namespace gamelogin {
namespace {

using testing::LoopbackHttpServer;

// Records the notifications of one request.
struct Recorder {
  std::string body;
  // One entry per begin call: the announced body size, -1 when it is unknown.
  std::vector<int64_t> begins;
  std::vector<int64_t> works;
  int ends = 0;

  // The returned function points back at this Recorder, which therefore has to outlive the
  // request.
  HttpClient::Sink Sink() {
    return [this](std::string_view chunk) { body.append(chunk); };
  }
  HttpProgress Progress() {
    return {[this](int64_t n) { begins.push_back(n); }, [this](int64_t n) { works.push_back(n); },
            [this] { ++ends; }};
  }
};

// Limits for tests that expect a failure: a transfer below 100000 bytes per second for one second
// is given up.
HttpTimeouts ShortTimeouts() {
  HttpTimeouts t;
  t.connect = std::chrono::milliseconds(2000);
  t.low_speed_time = std::chrono::seconds(1);
  // libcurl averages the speed over several seconds; a high floor makes a stall count at once.
  t.low_speed_bytes = 100000;
  return t;
}

// Other exception types pass through, so a wrong kind of failure does not look like an expected
// one.
std::string Message(HttpClient& client, const std::string& url, Recorder& recorder) {
  try {
    client.Get(url, recorder.Sink(), recorder.Progress());
  } catch (const HttpError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(CurlHttpClient, StreamsA200BodyWithProgress) {
  LoopbackHttpServer server;
  std::string payload(300000, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 + 3);
  server.Server().Get("/build", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(payload, "application/octet-stream");
  });

  Recorder r;
  CreateCurlHttpClient()->Get(server.Url("/build"), r.Sink(), r.Progress());

  EXPECT_EQ(r.body, payload);
  EXPECT_EQ(r.begins, std::vector<int64_t>{static_cast<int64_t>(payload.size())});
  ASSERT_FALSE(r.works.empty());
  EXPECT_TRUE(std::is_sorted(r.works.begin(), r.works.end()));
  EXPECT_EQ(r.works.back(), static_cast<int64_t>(payload.size()));
  EXPECT_EQ(r.ends, 1);
}

TEST(CurlHttpClient, UnknownLengthAndEmptyBodies) {
  LoopbackHttpServer server;
  server.Server().Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      if (offset < 6) {
        sink.write("abc", 3);
      } else {
        sink.done();
      }
      return true;
    });
  });
  server.Server().Get("/empty", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("", "text/plain");
  });

  Recorder chunked;
  CreateCurlHttpClient()->Get(server.Url("/chunked"), chunked.Sink(), chunked.Progress());
  EXPECT_EQ(chunked.body, "abcabc");
  EXPECT_EQ(chunked.begins, std::vector<int64_t>{-1});
  EXPECT_EQ(chunked.ends, 1);

  Recorder empty;
  CreateCurlHttpClient()->Get(server.Url("/empty"), empty.Sink(), empty.Progress());
  EXPECT_EQ(empty.body, "");
  EXPECT_EQ(empty.begins, std::vector<int64_t>{0});
  EXPECT_TRUE(empty.works.empty());
  EXPECT_EQ(empty.ends, 1);
}

TEST(CurlHttpClient, ErrorAndRedirectStatusesFailWithTheStatusLine) {
  LoopbackHttpServer server;
  std::atomic<int> target_hits = 0;
  server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("not here", "text/plain");
  });
  server.Server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("oops", "text/plain");
  });
  server.Server().Get("/moved", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(server.Url("/target"));
  });
  server.Server().Get("/target", [&](const httplib::Request&, httplib::Response& res) {
    ++target_hits;
    res.set_content("target", "text/plain");
  });

  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"/missing", "HTTP/1.1 404 Not Found"},
      {"/broken", "HTTP/1.1 500 Internal Server Error"},
      {"/moved", "HTTP/1.1 302 Found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Recorder r;
    auto client = CreateCurlHttpClient();
    EXPECT_EQ(Message(*client, server.Url(c.path), r), c.message);
    EXPECT_EQ(r.body, "");
    EXPECT_TRUE(r.begins.empty());
    EXPECT_EQ(r.ends, 0);
  }
  EXPECT_EQ(target_hits, 0);
}

TEST(CurlHttpClient, TruncatedBodyIsAnError) {
  LoopbackHttpServer server;
  server.Server().Get("/short", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(1000, "application/octet-stream",
                             [](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset > 0)
                                 return false;  // drops the connection
                               sink.write(std::string(400, 'x').data(), 400);
                               return true;
                             });
  });

  Recorder r;
  auto client = CreateCurlHttpClient(ShortTimeouts());
  const std::string message = Message(*client, server.Url("/short"), r);
  EXPECT_NE(message, "(no error)");
  EXPECT_EQ(r.begins, std::vector<int64_t>{1000});
  EXPECT_EQ(r.ends, 1);
  EXPECT_LT(r.body.size(), 1000u);
}

TEST(CurlHttpClient, StalledServersTimeOut) {
  LoopbackHttpServer server;
  // Sends the headers and part of the body, then nothing more.
  server.Server().Get("/stall-body", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(1000, "application/octet-stream",
                             [&](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset == 0) {
                                 sink.write("partial", 7);
                                 return true;
                               }
                               server.WaitAtGate();
                               return false;
                             });
  });
  // Never answers at all.
  server.Server().Get("/stall-head",
                      [&](const httplib::Request&, httplib::Response&) { server.WaitAtGate(); });

  for (const char* path : {"/stall-body", "/stall-head"}) {
    SCOPED_TRACE(path);
    Recorder r;
    auto client = CreateCurlHttpClient(ShortTimeouts());
    const std::string message = Message(*client, server.Url(path), r);
    EXPECT_NE(message.find("too slow"), std::string::npos) << message;
    EXPECT_EQ(r.begins.size(), static_cast<size_t>(r.ends));
  }
}

// Servers that never end their answer: one pours bytes out as fast as it can, one sends a
// byte every 50 ms, a pace that passes any low-speed floor a document could be given.
class EndlessServer : public ::testing::Test {
 protected:
  EndlessServer() {
    server_.Server().Get("/flood", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        static const std::string piece(16384, 'x');
        return sink.write(piece.data(), piece.size());
      });
    });
    server_.Server().Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return sink.write("x", 1);
      });
    });
  }
  testing::LoopbackHttpServer server_;
};

TEST_F(EndlessServer, DocumentsAreCappedWithoutHoldingMore) {
  for (const size_t limit : {size_t{1}, size_t{100000}, kMaxDocumentBytes}) {
    SCOPED_TRACE(limit);
    auto client = CreateCurlHttpClient(ShortTimeouts());
    EXPECT_THROW(
        {
          try {
            ReadDocument(*client, server_.Url("/flood"), {}, limit);
          } catch (const HttpAnswerTooLarge& e) {
            EXPECT_EQ(std::string(e.what()),
                      "answer larger than " + std::to_string(limit) + " bytes");
            throw;
          }
        },
        HttpAnswerTooLarge);
  }
  // A document within the cap is read whole.
  server_.Server().Get("/page", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kMaxDocumentBytes, 'p'), "text/plain");
  });
  EXPECT_EQ(ReadDocument(*CreateCurlHttpClient(), server_.Url("/page")),
            std::string(kMaxDocumentBytes, 'p'));
}

TEST_F(EndlessServer, AnOverallDeadlineEndsATrickle) {
  HttpTimeouts timeouts = ShortTimeouts();
  timeouts.low_speed_bytes = 1;  // the trickle keeps above this floor
  // One byte per 50 ms is about 20 bytes per second, far above the floor of 1, so it is this limit
  // that stops the transfer.
  timeouts.total = std::chrono::milliseconds(500);
  Recorder r;
  auto client = CreateCurlHttpClient(timeouts);
  const std::string message = Message(*client, server_.Url("/trickle"), r);
  EXPECT_NE(message.find("timed out"), std::string::npos) << message;
  EXPECT_EQ(r.ends, 1);
}

TEST(CurlHttpClient, AbortEndsARunningTransferAndLaterOnes) {
  LoopbackHttpServer server;
  std::promise<void> reached;
  server.Server().Get("/hang", [&](const httplib::Request&, httplib::Response&) {
    reached.set_value();
    server.WaitAtGate();
  });

  auto client = CreateCurlHttpClient();  // default time-outs: only Abort can end this early
  Recorder r;
  auto result =
      std::async(std::launch::async, [&] { return Message(*client, server.Url("/hang"), r); });
  reached.get_future().wait();
  client->Abort();
  EXPECT_EQ(result.get(), "transfer aborted");

  Recorder later;
  EXPECT_EQ(Message(*client, server.Url("/hang"), later), "transfer aborted");
}

TEST(CurlHttpClient, ConnectionFailuresAndForeignSchemesAreErrors) {
  int closed_port = 0;
  {
    LoopbackHttpServer gone;
    closed_port = gone.Port();
  }
  Recorder r;
  auto client = CreateCurlHttpClient(ShortTimeouts());
  EXPECT_NE(Message(*client, "http://127.0.0.1:" + std::to_string(closed_port) + "/", r),
            "(no error)");
  EXPECT_NE(Message(*client, "file:///etc/hostname", r), "(no error)");
  EXPECT_EQ(r.body, "");
}

TEST(CurlHttpClient, SinkExceptionsReachTheCaller) {
  LoopbackHttpServer server;
  server.Server().Get("/data", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("payload", "text/plain");
  });
  struct DiskFull : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  int ends = 0;
  HttpProgress progress;
  progress.end = [&] { ++ends; };
  EXPECT_THROW(
      CreateCurlHttpClient()->Get(
          server.Url("/data"), [](std::string_view) { throw DiskFull("disk full"); }, progress),
      DiskFull);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace gamelogin
