/*
 * Runs the log writer against real files in temporary folders and reads the bytes back. The first
 * tests look at stamp, text, line end, appending, file mode and failures that must stay silent.
 * The concurrency tests let threads or forked processes write to one file, then compare the lines
 * found with the lines sent. The log file is one setting for the whole process, so each test names
 * its own before it logs and puts the earlier one back afterwards.
 */
#include "log/write_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::TempFolder;

// Ten characters of date, a blank, eight of time and a blank make 20, the offset at which the
// tests below cut the stamp off.
const std::regex kStamp(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} )");

// The file cut at CR LF; fails the test when the file does not end with one.
std::vector<std::string> LinesOf(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The start moves past both bytes of each CR LF, so it equals the size just when nothing follows
  // the last one. Empty content gives no lines and passes.
  for (size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(content.substr(start, end - start));
  }
  EXPECT_EQ(start, content.size()) << "text after the last CR LF";
  return lines;
}

// Log to `file`: the tests below each name their own log file, and the one the process had
// is given back after each test.
void LogTo(const std::string& file, std::string_view text) {
  SetLogFile(file);
  Log(text);
}

class WriteLog : public ::testing::Test {
 protected:
  void TearDown() override { SetLogFile(before_); }

 private:
  // Read when the fixture object is built, before the test body can name another file; gtest
  // builds a new object for each test.
  std::string before_ = LogFile();
};

TEST_F(WriteLog, WritesStampBlankTextAndCrLf) {
  TempFolder dir;
  const std::string log = dir.File("log.txt");
  LogTo(log, "first");
  LogTo(log, "");
  LogTo(log, "\xE7\x89\x88\xE6\x9C\xAC:1.0.8.0");

  const std::vector<std::string> lines = LinesOf(dir.Read("log.txt"));
  ASSERT_EQ(lines.size(), 3u);
  const char* texts[] = {"first", "", "\xE7\x89\x88\xE6\x9C\xAC:1.0.8.0"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_search(lines[i], kStamp)) << lines[i];
    // Sizes are in bytes: the third text has six escaped bytes and eight plain characters, so its
    // line must be 34 long.
    EXPECT_EQ(lines[i].size(), 20 + std::string(texts[i]).size());
    EXPECT_EQ(lines[i].substr(20), texts[i]);
  }
  EXPECT_EQ(lines[0].find('\n'), std::string::npos);
}

TEST_F(WriteLog, AppendsToWhatIsThereAndCreatesPrivateFiles) {
  TempFolder dir;
  const std::string kept = dir.File("kept.txt");
  dir.Write("kept.txt", "earlier\r\n");
  LogTo(kept, "later");
  const std::string content = dir.Read("kept.txt");
  EXPECT_EQ(content.rfind("earlier\r\n", 0), 0u);
  EXPECT_EQ(LinesOf(content).size(), 2u);

  // An empty mask takes no permission bits away, so the mode found is the one the writer asked
  // for. The mask belongs to the whole process and is put back right after the write.
  const mode_t old_mask = umask(0);
  const std::string fresh = dir.File("fresh.txt");
  LogTo(fresh, "x");
  umask(old_mask);
  struct stat info {};
  ASSERT_EQ(stat(fresh.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(WriteLog, FailsSilently) {
  TempFolder dir;
  const std::string target = dir.File("target.txt");
  dir.Write("target.txt", "");
  const std::string link = dir.File("log.txt");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

  LogTo(link, "must not reach the link's target");
  LogTo(dir.File("missing/log.txt"), "no folder");
  LogTo(dir.Path(), "a folder");
  LogTo("", "no name");
  EXPECT_EQ(dir.Read("target.txt"), "");
}

// Long lines make a split write visible as a broken line.
std::string LineText(int writer, int index) {
  std::ostringstream text;
  text << "writer " << writer << " line " << index << ' ' << std::string(1500, 'a' + writer % 26);
  return text.str();
}

void ExpectEveryLineWholeAndOnce(const std::string& content, int writers, int lines_each) {
  std::set<std::string> expected;
  for (int w = 0; w < writers; ++w) {
    for (int i = 0; i < lines_each; ++i) {
      expected.insert(LineText(w, i));
    }
  }
  // A multiset keeps repeats, so a line written twice makes the sizes differ. Both containers are
  // sorted, which lets them be compared item by item.
  std::multiset<std::string> seen;
  for (const std::string& line : LinesOf(content)) {
    ASSERT_TRUE(std::regex_search(line, kStamp)) << line.substr(0, 60);
    seen.insert(line.substr(20));
  }
  EXPECT_EQ(seen.size(), expected.size());
  EXPECT_TRUE(std::equal(seen.begin(), seen.end(), expected.begin(), expected.end()));
}

TEST_F(WriteLog, LinesOfManyThreadsNeverInterleaveOrGetLost) {
  TempFolder dir;
  const std::string log = dir.File("log.txt");
  constexpr int kThreads = 8;
  constexpr int kLines = 400;
  SetLogFile(log);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The writer number is copied because the loop changes t while earlier threads still run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i) {
        Log(LineText(t, i));
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  ExpectEveryLineWholeAndOnce(dir.Read("log.txt"), kThreads, kLines);
}

TEST_F(WriteLog, LinesOfSeveralProcessesNeverInterleave) {
  TempFolder dir;
  const std::string log = dir.File("log.txt");
  constexpr int kProcesses = 4;
  constexpr int kLines = 300;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0; i < kLines; ++i) {
        LogTo(log, LineText(p, i));
      }
      // The child ends here without running destructors, so it neither cleans up its copy of dir
      // nor goes on with the remaining tests.
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ExpectEveryLineWholeAndOnce(dir.Read("log.txt"), kProcesses, kLines);
}

// There is no fixture here, so the log file is put back by hand. The single-digit month, day,
// hour, minute and second show the zero padding.
TEST(Log, WritesToTheProcessLogFileWithItsClock) {
  TempFolder dir;
  const std::string log = dir.File("own.txt");
  const std::string before = LogFile();
  SetLogFile(log);
  SetLogClock([] { return CalendarTime{2024, 3, 7, 9, 5, 1}; });
  Log("hello");
  SetLogClock(nullptr);
  SetLogFile(before);

  EXPECT_EQ(dir.Read("own.txt"), "2024-03-07 09:05:01 hello\r\n");
}

}  // namespace
}  // namespace gamelogin
