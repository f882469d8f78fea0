/*
 * Compares the reported process id, program path and file name with what the system says about the
 * running test.
 */
#include "platform/process_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace gamelogin {
namespace {

TEST(ProcessInfo, DescribesTheRunningTestProgram) {
  EXPECT_EQ(ProcessId(), static_cast<int>(getpid()));
  const std::string path = ProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  // Compares the files themselves and not the path texts, as /proc/self/exe is a link.
  EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
  EXPECT_EQ(ProgramFileName(), "platform_tests");
}

}  // namespace
}  // namespace gamelogin
