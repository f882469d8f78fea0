#include "browser/flash_player_files.h"

#include <gtest/gtest.h>

#include <string>

namespace gamelogin {
namespace {

std::string Header(const HttpHeaders& headers, const std::string& name) {
  for (const auto& [key, value] : headers) {
    if (key == name) {
      return value;
    }
  }
  return "(none)";
}

TEST(FlashFileFor, ServesScriptsAndModulesWithTheirTypeAndCrossOriginHeader) {
  const struct {
    const char* uri;
    const char* resource;
    const char* type;
  } cases[] = {
      {"gamelogin-flash://player/72a20ef1c0b8ceb37720.wasm",
       "/gamelogin/flash-player/72a20ef1c0b8ceb37720.wasm", "application/wasm"},
      {"gamelogin-flash://player/core.ruffle.c80159b526e567babaf5.js",
       "/gamelogin/flash-player/core.ruffle.c80159b526e567babaf5.js", "text/javascript"},
      // The loader may add a query or fragment to bust caches; the file stays the same.
      {"gamelogin-flash://player/a.wasm?v=0.6.0#x", "/gamelogin/flash-player/a.wasm",
       "application/wasm"},
  };
  for (const auto& c : cases) {
    const auto answer = FlashFileFor(c.uri);
    ASSERT_TRUE(answer.has_value()) << c.uri;
    EXPECT_EQ(answer->ResourcePath, c.resource) << c.uri;
    ASSERT_FALSE(answer->Headers.empty());
    // The content type comes first: the response's own type is set from it as well.
    EXPECT_EQ(answer->Headers.front(), std::make_pair(std::string("Content-Type"), std::string(c.type)));
    EXPECT_EQ(Header(answer->Headers, "Access-Control-Allow-Origin"), "*") << c.uri;
  }
}

TEST(FlashFileFor, AnswersNothingOutsideThePlayersOwnFiles) {
  for (const char* uri : {
           "gamelogin-flash://player/",                      // the folder itself
           "gamelogin-flash://player/ruffle.js.map",         // maps are not carried
           "gamelogin-flash://player/licenses/LICENSE_MIT",  // nothing below the folder
           "gamelogin-flash://player/../gamelogin/dlqbg",    // no climbing out
           "gamelogin-flash://player/%2e%2e/memconfig",      // nor escaped
           "gamelogin-flash://player/.hidden.js",            // no dot names
           "gamelogin-flash://other/a.js",                   // another host of the scheme
           "http://player/a.js",
       }) {
    EXPECT_FALSE(FlashFileFor(uri).has_value()) << uri;
  }
}

TEST(FlashNotFoundHeaders, LetThePageReadTheFailure) {
  const HttpHeaders headers = FlashNotFoundHeaders();
  EXPECT_EQ(headers.front().first, "Content-Type");
  EXPECT_EQ(Header(headers, "Access-Control-Allow-Origin"), "*");
}

}  // namespace
}  // namespace gamelogin
