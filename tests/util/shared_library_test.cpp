#include "util/shared_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Declared for its type only; no library defines it.
extern "C" size_t GameloginAbsentFunction(const char* text);

namespace gamelogin {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Tables like the launcher's, on the C library that every process has.
#define C_FUNCTIONS(F) F(Strlen, strlen)
#define ABSENT_FUNCTIONS(F) F(Strlen, strlen) F(Absent, GameloginAbsentFunction)

struct CLibrary {
  static constexpr const char* kSoname = "libc.so.6";
  GAMELOGIN_LIBRARY_FUNCTIONS(C_FUNCTIONS)
};
struct AbsentLibrary {
  static constexpr const char* kSoname = "libgamelogin-absent.so.1";
  GAMELOGIN_LIBRARY_FUNCTIONS(C_FUNCTIONS)
};
struct AbsentFunction {
  static constexpr const char* kSoname = "libc.so.6";
  GAMELOGIN_LIBRARY_FUNCTIONS(ABSENT_FUNCTIONS)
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
                    HasSubstr("undefined symbol: GameloginAbsentFunction")));
}

}  // namespace
}  // namespace gamelogin
