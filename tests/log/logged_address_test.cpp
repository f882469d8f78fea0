#include "log/logged_address.h"

#include <gtest/gtest.h>

#include <string>

namespace gamelogin {
namespace {

TEST(LoggedAddressTest, LongAddressesAreCutAtACharacterAndMarked) {
  EXPECT_EQ(LoggedAddress("http://h/a"), "http://h/a");
  const std::string fits(kLoggedAddressBytes, 'a');
  EXPECT_EQ(LoggedAddress(fits), fits);
  EXPECT_EQ(LoggedAddress(fits + "b"), fits + "...[cut, 1025 bytes]");
  // "区" takes three bytes; one that would straddle the cut is left out whole.
  const std::string straddling = std::string(kLoggedAddressBytes - 1, 'a') + "区区";
  EXPECT_EQ(LoggedAddress(straddling),
            std::string(kLoggedAddressBytes - 1, 'a') + "...[cut, 1029 bytes]");
}

}  // namespace
}  // namespace gamelogin
