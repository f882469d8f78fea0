#include "browser/web_process_confinement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamelogin {
namespace {

using ::testing::ElementsAre;

TEST(WebProcessConfinementTest, FindsTheWebProcessBelowTheLauncherOnly) {
  // The launcher (100) starts the sandbox (110), which starts the web process (112); the
  // network process (101) and another program's web process (201) are not it.
  const std::vector<ProcessEntry> processes = {
      {112, 111, std::string(kWebProcessName)},
      {1, 0, "systemd"},
      {100, 1, "gamelogin"},
      {101, 100, "WebKitNetworkP"},
      {110, 100, "bwrap"},
      {111, 110, "bwrap"},
      {200, 1, "browser"},
      {201, 200, std::string(kWebProcessName)},
  };
  EXPECT_THAT(DescendantsNamed(processes, 100, kWebProcessName), ElementsAre(112));
  EXPECT_TRUE(DescendantsNamed(processes, 101, kWebProcessName).empty());
}

TEST(WebProcessConfinementTest, ReadsNamespaceAndFilterFromTheStatus) {
  struct Case {
    const char* status;
    bool pid_namespace;
    bool filter;
    const char* line;
  };
  const Case cases[] = {
      {"Name:\tWebKitWebProces\nNSpid:\t4242\t3\nSeccomp:\t2\nSeccomp_filters:\t1\n", true, true,
       "web process sandboxed (own process namespace, system call filter)"},
      {"Name:\tWebKitWebProces\nNSpid:\t4242\nSeccomp:\t0\n", false, false,
       "web process not sandboxed although the sandbox is on: no process namespace of its own, "
       "no system call filter"},
      {"NSpid:\t4242\t3\nSeccomp:\t0\n", true, false,
       "web process not sandboxed although the sandbox is on: no system call filter"},
      {"", false, false,
       "web process not sandboxed although the sandbox is on: no process namespace of its own, "
       "no system call filter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const Confinement confinement = ReadConfinement(c.status);
    EXPECT_EQ(confinement.OwnPidNamespace, c.pid_namespace);
    EXPECT_EQ(confinement.SeccompFilter, c.filter);
    EXPECT_EQ(ConfinementLine(confinement), c.line);
  }
}

}  // namespace
}  // namespace gamelogin
