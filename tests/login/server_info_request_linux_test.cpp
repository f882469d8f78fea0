/*
 * Runs the server name request and the ad report against an HTTP server on the loopback interface,
 * after checking the parsing and address rules on plain strings. The fixture's handlers note each
 * target they record under a mutex, so a test can prove what was sent and, just as much, what was
 * not. Single requests are called directly with a curl client. The threaded ones go through
 * RequestThreads, whose callbacks arrive on other threads, so those tests wait for events or
 * recorded targets before they judge the outcome.
 */
#include "login/server_info_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fakes/loopback_http_server.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One answer with the zone asked for and the name expected from it. A code of 1 or one equal to
// the zone lets the name through: code 12 gives "S12" for zone 12 and nothing for zone 13. No
// value in name_shown means the answer names no server.
struct AnswerCase {
  const char* name;
  std::string answer;
  std::string zone;
  std::optional<std::string> name_shown;
};

TEST(ServerInfoTest, WhichAnswersNameTheServer) {
  const std::vector<AnswerCase> cases = {
      {"code 1", "<r><code>1</code><server_name>电信一区</server_name></r>", "12", "电信一区"},
      {"code equal to the zone", "<r><code>12</code><server_name>S12</server_name></r>", "12",
       "S12"},
      {"code of another zone", "<r><code>12</code><server_name>S12</server_name></r>", "13",
       std::nullopt},
      {"code 0", "<r><code>0</code><server_name>S</server_name></r>", "0x", std::nullopt},
      {"empty zone and code 1", "<r><code>1</code><server_name>S</server_name></r>", "", "S"},
      {"an empty zone reads as -1", "<r><code>-1</code><server_name>S</server_name></r>", "", "S"},
      {"nested two levels, name first",
       "<a><server_name>N</server_name><b><c><code>1</code></c></b></a>", "5", "N"},
      {"first in document order wins",
       "<a><b><code>1</code></b><code>7</code><server_name>A</server_name>"
       "<server_name>B</server_name></a>",
       "7", "A"},
      {"the root is no candidate", "<code><x>1</x><server_name>S</server_name></code>", "1",
       std::nullopt},
      {"empty name", "<r><code>1</code><server_name></server_name></r>", "1", std::nullopt},
      {"no name", "<r><code>1</code></r>", "1", std::nullopt},
      {"no code", "<r><server_name>S</server_name></r>", "1", std::nullopt},
      {"code not a number", "<r><code>one</code><server_name>S</server_name></r>", "1",
       std::nullopt},
      {"malformed", "<r><code>1</code><server_name>S</r>", "1", std::nullopt},
      {"not XML", "ok", "1", std::nullopt},
      {"empty answer", "", "1", std::nullopt},
      {"a declared encoding is overruled: the answer is UTF-8",
       "<?xml version=\"1.0\" encoding=\"GBK\"?><r><code>1</code>"
       "<server_name>网通二区</server_name></r>",
       "1", "网通二区"},
      // The reference stays text; the file it names is never read into the title.
      {"an external entity is not fetched",
       "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r><code>1</code>"
       "<server_name>&x;</server_name></r>",
       "1", "&x;"},
  };
  for (const AnswerCase& c : cases) {
    // Adds the row's label to a failure, since the rows share one EXPECT line.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AcceptedServerName(c.answer, c.zone), c.name_shown);
  }
}

TEST(ServerInfoTest, TemplateChoiceAndAddress) {
  EXPECT_EQ(ServerInfoTemplate("http://a/si.php?zone=%s", "http://b/%s"),
            "http://a/si.php?zone=%s");
  // A template of blanks counts as not set, so the second one is taken.
  EXPECT_EQ(ServerInfoTemplate("  ", "http://b/%s"), "http://b/%s");
  EXPECT_EQ(ServerInfoAddress("http://a/serverinfo.php?zone=%s", "12"),
            "http://a/serverinfo.php?zone=12");
}

class ServerRequestsTest : public ::testing::Test {
 protected:
  ServerRequestsTest() {
    // The provider never ends the body, and a chunked answer announces no length, so the client
    // can stop only by counting what arrives. Each piece is 45 bytes: 1456 of them make 65520, and
    // the 1457th passes the cap of 65536.
    server_.Server().Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/xml", [](size_t, httplib::DataSink& sink) {
        static const std::string piece = "<r><code>1</code><server_name>S</server_name>";
        return sink.write(piece.data(), piece.size());
      });
    });
    // The target is recorded before the handler blocks, so its presence in the list proves that
    // the request is under way.
    server_.Server().Get("/hang", [this](const httplib::Request& req, httplib::Response&) {
      Record(req.target);
      server_.WaitAtGate();
    });
    // The header declares a charset that does not fit the UTF-8 body. The name must still come out
    // intact, so the header must not steer the decoding.
    server_.Server().Get("/si.php", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.target);
      res.set_content("<result><code>1</code><server_name>Qelmara 12区</server_name></result>",
                      "text/xml; charset=iso-8859-1");
    });
    server_.Server().Get("/broken", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.target);
      // The body alone would be accepted, as its code is 1; the status is what makes this request
      // fail.
      res.status = 500;
      res.set_content("<r><code>1</code><server_name>S</server_name></r>", "text/xml");
    });
    server_.Server().Get("/ad", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.target);
      res.set_content("ok", "text/plain");
    });
  }
  // Handlers run on the server's threads while the test thread reads the list, hence the lock here
  // and in Targets().
  void Record(const std::string& target) {
    std::lock_guard lock(mutex_);
    targets_.push_back(target);
  }
  // Returns a copy taken under the lock, so the caller can compare it while handlers go on adding.
  std::vector<std::string> Targets() {
    std::lock_guard lock(mutex_);
    return targets_;
  }

  bool Logged(std::string_view text) {
    return folder_.Read("log.txt").find(text) != std::string::npos;
  }

  // Declared before log_, whose initialiser asks it for the path; in reverse order, the log goes
  // before its folder does.
  testing::TempFolder folder_;
  testing::ScopedLogFile log_{folder_.File("log.txt")};
  std::mutex mutex_;
  std::vector<std::string> targets_;
  // Last, so that it stops before what its handlers use goes away.
  testing::LoopbackHttpServer server_;
};

TEST_F(ServerRequestsTest, ServerInfoAsksForTheZoneAndReadsTheName) {
  const auto client = CreateCurlHttpClient();
  EXPECT_EQ(FetchServerName(*client, server_.Url("/si.php?zone=%s"), "12"), "Qelmara 12区");
  EXPECT_EQ(FetchServerName(*CreateCurlHttpClient(), server_.Url("/broken?zone=%s"), "12"),
            std::nullopt);
  // A blank template sends nothing, which the list of two targets below confirms.
  EXPECT_EQ(FetchServerName(*CreateCurlHttpClient(), " ", "12"), std::nullopt);
  EXPECT_THAT(Targets(), ElementsAre("/si.php?zone=12", "/broken?zone=12"));
}

TEST_F(ServerRequestsTest, ServerInfoThreadDeliversTheNameThenReportsItsEnd) {
  RequestThreads threads(CreateCurlHttpClient, DocumentTimeouts());
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
  // Runs on the request threads; the lock guards the list and the notification wakes the waits
  // below.
  const auto record = [&](std::string event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
    changed.notify_all();
  };
  // A failed request reports its end as well, or the next game start would wait for ever.
  StartServerInfoRequest(
      threads, server_.Url("/si.php?zoneid=%s"), "7",
      [&](const std::string& n) { record("name " + n); }, [&] { record("end 7"); });
  {
    // Waiting for both events ends request 7 before request 8 starts, which fixes the expected
    // order. The block gives the mutex back: held any longer, it would keep the next callbacks out
    // and deadlock the second lock.
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return events.size() == 2; });
  }
  StartServerInfoRequest(
      threads, server_.Url("/broken?zoneid=%s"), "8",
      [&](const std::string& n) { record("name " + n); }, [&] { record("end 8"); });
  std::unique_lock lock(mutex);
  // Three events, not four: the status 500 yields an end and no name.
  changed.wait(lock, [&] { return events.size() == 3; });
  EXPECT_THAT(events, ElementsAre("name Qelmara 12区", "end 7", "end 8"));
}

TEST_F(ServerRequestsTest, AdReportLogsTheAnswer) {
  const std::string address = server_.Url("/ad?mac=0A1B");
  EXPECT_EQ(SendAdReport(*CreateCurlHttpClient(), address), "sendad:" + address + ":ok");
  const std::string broken = server_.Url("/broken");
  EXPECT_EQ(SendAdReport(*CreateCurlHttpClient(), broken), "sendad:" + broken + ":");
  // A blank address is kept as it is in the line, but the server sees no request for it. A failed
  // request likewise leaves the part after the last colon empty.
  EXPECT_EQ(SendAdReport(*CreateCurlHttpClient(), "   "), "sendad:   :");
  EXPECT_EQ(SendAdReport(*CreateCurlHttpClient(), ""), "sendad::");
  EXPECT_THAT(Targets(), ElementsAre("/ad?mac=0A1B", "/broken"));
}

TEST_F(ServerRequestsTest, EndlessAnswersFailAtTheCapWithALogLine) {
  const std::string address = server_.Url("/endless?zone=%s");
  EXPECT_EQ(FetchServerName(*CreateCurlHttpClient(), address, "3"), std::nullopt);
  // The refusal names the address with the zone filled in, not the template.
  EXPECT_TRUE(Logged("server info refused:answer larger than 65536 bytes:" +
                     server_.Url("/endless?zone=3")));
  const std::string ad = server_.Url("/endless");
  EXPECT_EQ(SendAdReport(*CreateCurlHttpClient(), ad), "sendad:" + ad + ":");
  EXPECT_TRUE(Logged("ad report refused:answer larger than 65536 bytes:" + ad));
}

TEST_F(ServerRequestsTest, EndingTheOwnerEndsRunningRequests) {
  // Atomic because the request threads may set it, and outside the block so that it outlives them.
  std::atomic<bool> named = false;
  {
    // Default time-outs: only the owner's end can stop these before the server answers.
    RequestThreads threads(CreateCurlHttpClient, HttpTimeouts{});
    StartAdReport(threads, server_.Url("/hang?ad"));
    // With the ad report these make four requests. The loop below waits for all four targets, so
    // the owner's end meets requests that are already running rather than ones not yet sent.
    for (int i = 0; i < 3; ++i) {
      StartServerInfoRequest(
          threads, server_.Url("/hang?zone=%s"), std::to_string(i),
          [&](const std::string&) { named = true; }, [] {});
    }
    while (Targets().size() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Every thread has ended: the ad report wrote its failure line, and no name came later.
  EXPECT_TRUE(Logged("sendad:" + server_.Url("/hang?ad") + ":\r\n"));
  EXPECT_FALSE(named);
}

}  // namespace
}  // namespace gamelogin
