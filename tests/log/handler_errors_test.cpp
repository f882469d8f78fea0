/*
 * Checks that an exception thrown in a handler ends as one log line and does not reach the caller.
 * Standard exceptions give their own text, other thrown values "unknown error", and a handler that
 * succeeds logs nothing.
 */
#include "log/handler_errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "fakes/update_state_test.h"

namespace gamelogin {
namespace {

using ::testing::ElementsAre;

class HandlerErrorsTest : public testing::UpdateStateTest {};

TEST_F(HandlerErrorsTest, ContainedErrorsLeaveOneLineEachAndGoNoFurther) {
  ContainHandlerErrors("progress timer", [] { throw std::runtime_error("no label"); });
  ContainHandlerErrors("ad report", [] { throw 42; });
  ContainHandlerErrors("login timer", [] {});
  ReportFailure("game placement", Failure{"cannot write /x/param.ini: Read-only file system"});
  EXPECT_THAT(
      LoggedTexts(),
      ElementsAre("progress timer failed: no label", "ad report failed: unknown error",
                  "game placement failed: cannot write /x/param.ini: Read-only file system"));
}

TEST_F(HandlerErrorsTest, TheLineIsTheSameForCallersThatLogThroughAHost) {
  try {
    throw std::out_of_range("tick");
  } catch (...) {
    // Called inside the catch block because it gets only a name and takes the error from the
    // exception being handled. It returns the line without logging it.
    EXPECT_EQ(HandlerFailureLine("LoginWeb"), "LoginWeb failed: tick");
  }
  EXPECT_THAT(LoggedTexts(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace gamelogin
