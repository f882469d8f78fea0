// A test fixture with a fresh process UpdateState whose log and state file live in a test
// folder, and the texts logged so far.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/temp_folder.h"
#include "update/update_state.h"

namespace gamelogin::testing {

class UpdateStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    State().Modify([&](UpdateStateData& data) {
      data = UpdateStateData{};
      data.LogFile = folder_.File("log.txt");
      data.ParamFile = folder_.File("param.ini");
    });
  }
  void TearDown() override {
    State().Modify([](UpdateStateData& data) { data = UpdateStateData{}; });
  }

  // The logged texts, without time stamps and line ends.
  std::vector<std::string> LoggedTexts() const {
    std::vector<std::string> texts;
    const std::string log = folder_.Read("log.txt");
    size_t start = 0;
    for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
      texts.push_back(log.substr(start + 20, end - start - 20));
    }
    return texts;
  }

  TempFolder folder_;
};

}  // namespace gamelogin::testing
