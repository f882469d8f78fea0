#include "util/shared_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace gamelogin {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Tables like the launcher's, on the C library that every process has.
struct CLibrary {
  static constexpr const char* kSoname = "libc.so.6";
  decltype(&std::strlen) Strlen = nullptr;
  std::vector<LibraryFunction> Named() { return {{"strlen", Strlen}}; }
};
struct AbsentLibrary {
  static constexpr const char* kSoname = "libgamelogin-absent.so.1";
  decltype(&std::strlen) Strlen = nullptr;
  std::vector<LibraryFunction> Named() { return {{"strlen", Strlen}}; }
};
struct AbsentFunction {
  static constexpr const char* kSoname = "libc.so.6";
  decltype(&std::strlen) Strlen = nullptr;
  decltype(&std::strlen) Absent = nullptr;
  std::vector<LibraryFunction> Named() {
    return {{"strlen", Strlen}, {"gamelogin_absent_function", Absent}};
  }
};

TEST(SharedLibrary, FillsTheTableWithCallableFunctions) {
  const Result<CLibrary>& library = LoadLibraryOnce<CLibrary>();
  ASSERT_TRUE(library) << library.Error().Reason;
  EXPECT_EQ(library->Strlen("seven++"), 7u);
  EXPECT_EQ(&LoadLibraryOnce<CLibrary>(), &library);
}

// The launcher then goes on without the feature: no table to call through, and a reason
// for the log that names the library and the cause.
TEST(SharedLibrary, MissingLibraryOrFunctionIsAFailure) {
  const Result<AbsentLibrary>& library = LoadLibraryOnce<AbsentLibrary>();
  ASSERT_FALSE(library);
  EXPECT_THAT(library.Error().Reason,
              StartsWith("libgamelogin-absent.so.1 could not be loaded: "
                         "libgamelogin-absent.so.1: cannot open shared object file"));

  const Result<AbsentFunction>& function = LoadLibraryOnce<AbsentFunction>();
  ASSERT_FALSE(function);
  EXPECT_THAT(function.Error().Reason,
              AllOf(StartsWith("libc.so.6 could not be loaded: "),
                    HasSubstr("undefined symbol: gamelogin_absent_function")));
}

}  // namespace
}  // namespace gamelogin
