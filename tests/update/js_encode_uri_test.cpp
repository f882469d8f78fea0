/*
 * Checks jsEncodeURI first against fixed tables of accepted and malformed input, then against
 * encodeURI of a Node found on the PATH. For the comparison, SampleTexts produces valid UTF-8
 * strings, JsonArray turns them into an input file, and RunNode runs a short script that writes
 * the encoded results separated by line feeds. The test reads them back in the same order. A line
 * feed can serve as separator because encodeURI escapes it as %0A, so it cannot occur inside a
 * result.
 */
#include "update/js_encode_uri.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/temp_folder.h"

// POSIX leaves the declaration of environ to the program; RunNode hands it on so that node
// inherits this process's environment.
extern char** environ;

namespace gamelogin {
namespace {

TEST(JsEncodeUri, KeepsTheReservedAndUnreservedSetAndEscapesTheRest) {
  // The input is a string_view so that a row can give an explicit length: the text with a NUL byte
  // would otherwise end before its first character. Note the row %41, which becomes %2541: a
  // percent sign is escaped even where it already starts a valid escape.
  const struct {
    std::string_view in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"http://res.example/a/b.exe?x=1&y=2#top", "http://res.example/a/b.exe?x=1&y=2#top"},
      {"AZaz09;,/?:@&=+$-_.!~*'()#", "AZaz09;,/?:@&=+$-_.!~*'()#"},
      {"a b", "a%20b"},
      {"100%", "100%25"},
      {"%41", "%2541"},
      {"\"<>[]{}|\\^`", "%22%3C%3E%5B%5D%7B%7D%7C%5C%5E%60"},
      {"\t\r\n", "%09%0D%0A"},
      {std::string_view("\0x", 2), "%00x"},
      {"\x7F", "%7F"},
      {"\xC3\xA9", "%C3%A9"},                                        // é
      {"/\xE6\x9B\xB4\xE6\x96\xB0.exe", "/%E6%9B%B4%E6%96%B0.exe"},  // 更新
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},                          // U+1F600
      {"\xEF\xBF\xBF", "%EF%BF%BF"},                                 // U+FFFF
      {"\xF4\x8F\xBF\xBF", "%F4%8F%BF%BF"},                          // U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(jsEncodeURI(c.in), c.out) << c.in;
  }
}

TEST(JsEncodeUri, RejectsMalformedUtf8) {
  const char* const cases[] = {
      "\x80",              // lone continuation byte
      "a\xC3",             // truncated two-byte sequence
      "\xE6\x9B",          // truncated three-byte sequence
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong "/" in three bytes
      "\xED\xA0\x80",      // high surrogate U+D800 encoded in UTF-8
      "\xED\xBF\xBF",      // low surrogate U+DFFF
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xFF",              // never valid
      "\xC3(",             // lead byte followed by a non-continuation
  };
  for (const char* in : cases) {
    // An error anywhere rejects the whole text: in the second row the valid letter before the
    // broken sequence yields no partial result.
    EXPECT_THROW(jsEncodeURI(in), UriEncodeError) << in;
  }
}

// --- Comparison with a real ECMAScript engine ---------------------------------------

bool NodeOnPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr)
    return false;
  std::stringstream dirs(path);
  std::string dir;
  // Empty entries are skipped, although a shell would read them as the current folder.
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && access((dir + "/node").c_str(), X_OK) == 0)
      return true;
  }
  return false;
}

// Expects a Unicode scalar value and does not check it; surrogates or values above 0x10FFFF would
// give malformed bytes. For example, 0xE9 is below 0x800, so it becomes 0xC0 | 3 = C3 and 0x80 |
// 0x29 = A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Every ASCII character alone, then random texts drawn from ASCII, Latin, CJK,
// the edges of the planes and astral characters.
std::vector<std::string> SampleTexts() {
  std::vector<std::string> texts;
  for (char32_t c = 0; c < 0x80; ++c) texts.emplace_back(1, static_cast<char>(c));
  // Both ends are inclusive. D800 to DFFF is left out because surrogates have no valid UTF-8 form
  // and jsEncodeURI would throw. The overlapping ranges make CJK, emoji, printable ASCII and the
  // last code points come up more often.
  const char32_t ranges[][2] = {{0x00, 0x7F},       {0x80, 0x7FF},        {0x800, 0xD7FF},
                                {0xE000, 0xFFFF},   {0x4E00, 0x9FFF},     {0x10000, 0x10FFFF},
                                {0x1F300, 0x1F64F}, {0x10FFF0, 0x10FFFF}, {0x20, 0x7E}};
  // The fixed seed makes a reported text number reproducible. The standard fixes the output of
  // mt19937 but not that of its distributions, hence the plain remainders below.
  std::mt19937 random(20240611);
  for (int n = 0; n < 2000; ++n) {
    std::string text;
    // Lengths run from 0 to 23 code points, so empty texts occur too.
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) {
      const auto& range = ranges[random() % std::size(ranges)];
      // The + 1 makes the upper end reachable: 0x20 to 0x7E gives a remainder over 95 values, 0 to
      // 94.
      AppendUtf8(text, range[0] + static_cast<char32_t>(random() % (range[1] - range[0] + 1)));
    }
    texts.push_back(text);
  }
  return texts;
}

std::string JsonArray(const std::vector<std::string>& texts) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "[";
  for (const auto& text : texts) {
    if (json.size() > 1)
      json += ",";
    json += '"';
    for (const char ch : text) {
      // Where char is signed, UTF-8 bytes from 0x80 up are negative and would be taken for control
      // characters by the test against 0x20.
      const auto c = static_cast<unsigned char>(ch);
      if (c == '"' || c == '\\') {
        json += '\\';
        json += ch;
      } else if (c < 0x20) {
        json += "\\u00";
        json += kHex[c >> 4];
        json += kHex[c & 0xF];
      } else {
        json += ch;  // UTF-8 passes through JSON unchanged
      }
    }
    json += '"';
  }
  return json + "]";
}

// Returns node's exit code, or -1 if it could not be started or was ended by a signal. The first
// argument is the program name that the child sees as its own.
int RunNode(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers refer into args, which outlives the spawn call; posix_spawnp does not modify the
  // strings despite the non-const type.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "node", nullptr, nullptr, argv.data(), environ) != 0)
    return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(JsEncodeUri, MatchesNodesEncodeUri) {
  if (!NodeOnPath())
    GTEST_SKIP() << "node is not on PATH";
  const testing::TempFolder folder;
  const std::string input = folder.File("in.json");
  const std::string output = folder.File("out.txt");

  const std::vector<std::string> texts = SampleTexts();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before node opens it.
  std::ofstream(input, std::ios::binary) << JsonArray(texts);
  // The texts travel as data in a file; the script itself is fixed.
  const std::string script =
      "const fs = require('fs');"
      "const texts = JSON.parse(fs.readFileSync(process.argv[1], 'utf8'));"
      "fs.writeFileSync(process.argv[2], texts.map(encodeURI).join('\\n'));";
  // With -e there is no script path in process.argv, so the input file is argv[1] and the output
  // file argv[2].
  ASSERT_EQ(RunNode({"node", "-e", script, input, output}), 0);

  std::ifstream results(output, std::ios::binary);
  std::string expected;
  size_t index = 0;
  while (std::getline(results, expected)) {
    // Fatal, because a surplus line would make the next statement read past the end of texts.
    ASSERT_LT(index, texts.size());
    EXPECT_EQ(jsEncodeURI(texts[index]), expected) << "text #" << index;
    ++index;
  }
  // Catches output that ends early, which the loop alone would accept.
  EXPECT_EQ(index, texts.size());
}

}  // namespace
}  // namespace gamelogin
