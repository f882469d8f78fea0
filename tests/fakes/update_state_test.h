// A test fixture with a fresh update record whose state file lives in a test folder, the
// process log sent to that folder, and the texts logged so far.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"
#include "update/update_state.h"

namespace gamelogin::testing {

class UpdateStateTest : public ::testing::Test {
 protected:
  // Also called again by tests that start over within one case.
  void SetUp() override {
    state_.Modify([&](UpdateStateData& data) {
      data = UpdateStateData{};
      data.ParamFile = folder_.File("param.ini");
    });
    state_.CopyOnExit = false;
  }

  // The logged texts, without time stamps and line ends.
  std::vector<std::string> LoggedTexts() const {
    return testing::LoggedTexts(folder_.File("log.txt"));
  }

  TempFolder folder_;
  ScopedLogFile log_{folder_.File("log.txt")};
  UpdateState state_;
};

}  // namespace gamelogin::testing
