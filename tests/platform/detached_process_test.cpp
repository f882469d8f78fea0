#include "platform/detached_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace gamelogin {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of a "Name:\tvalue" line of /proc/<pid>/status.
std::string StatusField(int pid, const std::string& name) {
  std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name + ":")) {
      return line.substr(line.find_first_not_of(" \t", name.size() + 1));
    }
  }
  return {};
}

// The state and the session id: the third and sixth fields of /proc/<pid>/stat (counting
// the name in parentheses as the second).
struct ProcessStat {
  char state = '?';
  int session = 0;
};
ProcessStat ReadStat(int pid) {
  const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  ProcessStat read;
  int parent = 0;
  int group = 0;
  fields >> read.state >> parent >> group >> read.session;
  return read;
}

// The process as the launcher leaves itself when it starts the install script: a signal
// blocked, SIGPIPE ignored, standard input not /dev/null and a file open that is not
// closed on exec.
class DetachedProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigprocmask(SIG_BLOCK, &blocked, &old_mask_);
    old_pipe_ = signal(SIGPIPE, SIG_IGN);
    open_file_ = ::open("/proc/self/status", O_RDONLY);
    saved_input_ = ::dup(0);
    ::dup2(open_file_, 0);
    folder_ = fs::temp_directory_path() / ("detached-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::dup2(saved_input_, 0);
    ::close(saved_input_);
    ::close(open_file_);
    signal(SIGPIPE, old_pipe_);
    sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
    fs::remove_all(folder_);
  }

  sigset_t old_mask_{};
  sighandler_t old_pipe_ = SIG_DFL;
  int open_file_ = -1;
  int saved_input_ = -1;
  fs::path folder_;
  int pid_ = 0;
};

TEST_F(DetachedProcessTest, StartsInANewSessionWithNothingOfTheLauncher) {
  const DetachedStart started = StartDetached({{"/bin/sleep", "1000"}, folder_.string(), true});
  ASSERT_TRUE(started) << started.Error().Reason;
  pid_ = *started;

  // Until the program has replaced the copy of this process, the facts are this one's, and
  // until it sleeps it may still have its own files open.
  const std::string proc = "/proc/" + std::to_string(pid_);
  const fs::path sleep = fs::canonical("/bin/sleep");
  std::error_code ignored;
  while (fs::read_symlink(proc + "/exe", ignored) != sleep || ReadStat(pid_).state != 'S') {
    std::this_thread::yield();
  }

  EXPECT_EQ(ReadStat(pid_).session, pid_);
  EXPECT_EQ(fs::read_symlink(proc + "/cwd"), folder_);
  EXPECT_EQ(StatusField(pid_, "SigBlk"), "0000000000000000");
  const unsigned long long ignored_signals = std::stoull(StatusField(pid_, "SigIgn"), nullptr, 16);
  EXPECT_EQ(ignored_signals & (1ULL << (SIGPIPE - 1)), 0u);
  std::vector<std::string> descriptors;
  for (const fs::directory_entry& entry : fs::directory_iterator(proc + "/fd")) {
    descriptors.push_back(entry.path().filename().string() + " " +
                          fs::read_symlink(entry.path()).string());
  }
  std::sort(descriptors.begin(), descriptors.end());
  EXPECT_THAT(descriptors, ElementsAre("0 /dev/null", "1 /dev/null", "2 /dev/null"));

  // The id is of this process's own child, to wait for.
  ASSERT_EQ(::kill(pid_, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
  pid_ = 0;
  EXPECT_TRUE(WIFSIGNALED(status));
}

// The program is a path: a bare name is not looked up on PATH.
TEST_F(DetachedProcessTest, SaysWhyNothingStarted) {
  struct Case {
    ProgramLaunch launch;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{{}, "", true}, "no program"},
      {{{"sleep", "1"}, "/", true}, "sleep"},
      {{{"/nonexistent/install.sh"}, "", true}, "/nonexistent/install.sh"},
      {{{"/bin/sleep", "1"}, "/nonexistent-folder", true}, "/nonexistent-folder"},
  };
  for (const Case& c : cases) {
    const DetachedStart started = StartDetached(c.launch);
    ASSERT_FALSE(started) << c.reason;
    EXPECT_THAT(started.Error().Reason, HasSubstr(c.reason));
  }
}

}  // namespace
}  // namespace gamelogin
