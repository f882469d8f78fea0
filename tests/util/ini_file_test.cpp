#include "util/ini_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::testing::HasSubstr;
using testing::TempFolder;

std::string Repeated(std::string_view piece, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += piece;
  }
  return text;
}

// Names match without regard to case, blanks around names and values are trimmed, and the first
// match wins. The value starts after the first '=', so "pm=a=b=c" gives "a=b=c". An empty value
// counts as found and gives "", while DEF marks a key that is absent, commented out or in another
// section. A header without its closing bracket still opens a section.
TEST(IniText, FollowsTheReadingRules) {
  const struct {
    const char* text;
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"[setup]\r\npm=http://a/\r\n", "setup", "pm", "http://a/"},
      {"[SetUp]\r\nPM=x\r\n", "setup", "pm", "x"},
      {"[setup]\r\npm=x\r\n", "SETUP", "Pm", "x"},
      {"[setup]\r\n  pm  =   a b  \r\n", "setup", "pm", "a b"},
      {"[setup]\r\npm=a=b=c\r\n", "setup", "pm", "a=b=c"},
      {"[setup]\r\npm=\r\n", "setup", "pm", ""},
      {"[setup]\r\n;pm=x\r\n", "setup", "pm", "DEF"},
      {"[setup]\r\n  ;pm=x\r\n", "setup", "pm", "DEF"},
      {"pm=x\r\n[setup]\r\n", "setup", "pm", "DEF"},
      {"[other]\r\npm=x\r\n[setup]\r\n", "setup", "pm", "DEF"},
      {"[setup]\r\nq=1\r\n[other]\r\npm=x\r\n", "setup", "pm", "DEF"},
      {"[setup]\r\npm=1\r\npm=2\r\n", "setup", "pm", "1"},
      {"[setup]\r\npm=1\r\n[setup]\r\npm=2\r\n", "setup", "pm", "1"},
      {"[setup]\nx=lf\n", "setup", "x", "lf"},
      {"[setup]\rx=cr\ry=2\r", "setup", "x", "cr"},
      {"[setup]\rx=cr\ry=2\r", "setup", "y", "2"},
      {"[setup]\r\nx=last", "setup", "x", "last"},
      {" [ setup ] \r\nx=1\r\n", "setup", "x", "1"},
      {"[setup\r\nx=1\r\n", "setup", "x", "1"},
      {"\xEF\xBB\xBF[setup]\r\nx=1\r\n", "setup", "x", "1"},
      {"[setup]\r\njust text\r\nx=1\r\n", "setup", "x", "1"},
      {"[setup]\r\nx=\xE5\x8C\xBA\r\n", "setup", "x", "\xE5\x8C\xBA"},
      {"[setup]\r\nx=1\r\n", "setup", "missing", "DEF"},
      {"[setup]\r\nx=1\r\n", "nosuch", "x", "DEF"},
      {"", "setup", "x", "DEF"},
      {"\x01\x02\xFF\xFE garbage [\x80", "setup", "x", "DEF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniText(c.text).ReadString(c.section, c.key, "DEF"), c.expected)
        << c.text << " / [" << c.section << "] " << c.key;
  }
}

TEST(IniText, CutsAValueAtANulByte) {
  // The length is given because a plain literal would end at the NUL: 5 bytes for the header line,
  // 9 for x and 5 for y make 19. Finding y afterwards shows that the NUL ends only the value, not
  // the file.
  const std::string text("[s]\r\nx=ab\0cd\r\ny=2\r\n", 19);
  EXPECT_EQ(IniText(text).ReadString("s", "x", "DEF"), "ab");
  EXPECT_EQ(IniText(text).ReadString("s", "y", "DEF"), "2");
}

// An empty optional keeps "not a number" apart from a real 0. Hex is taken as a 32-bit pattern, so
// 0xFFFFFFFF becomes -1, while decimal must fit the signed range and 2147483648 is refused. Blanks
// around the number are allowed, but not inside it.
TEST(ParseIniInteger, AcceptsDecimalAndHexOnly) {
  const struct {
    const char* text;
    std::optional<int32_t> expected;
  } cases[] = {
      {"0", 0},
      {"1", 1},
      {"456", 456},
      {"-1", -1},
      {"+7", 7},
      {"007", 7},
      {"0x10", 16},
      {"0XfF", 255},
      {"0xFFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {" 12 ", 12},
      {"2147483648", std::nullopt},
      {"0x100000000", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"0x", std::nullopt},
      {"12abc", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"1 2", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseIniInteger(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(IniFileRead, GivesTheFallbackWhenTheFileIsUnusable) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("dir.ini"));
  // Eleven bytes, again counted by hand because of the embedded NULs. This file can be opened but
  // holds no [setup] section, unlike the other paths, which give no file content at all.
  folder.Write("binary.ini", std::string("\0\xFF\x00\r\n[\0]\n=\x01", 11));
  const std::string paths[] = {folder.File("missing.ini"), folder.File("dir.ini"),
                               folder.File("binary.ini"), folder.Path() + "nofolder/x.ini", ""};
  for (const std::string& path : paths) {
    EXPECT_EQ(IniReadString(path, "setup", "x", "DEF"), "DEF") << path;
    EXPECT_EQ(IniFileView(path).ReadInt("setup", "x", 42), 42) << path;
  }
}

TEST(IniFileRead, CapsFileValuesAt2047Characters) {
  TempFolder folder;
  const std::string ascii(5000, 'a');
  std::string wide;  // three bytes per character: the cap counts characters, not bytes
  for (int i = 0; i < 3000; ++i) {
    wide += "\xE5\x8C\xBA";
  }
  // The wide value has 3000 characters in 9000 bytes, and the cap keeps 2047 characters, which is
  // 6141 bytes. A cut by bytes would end much earlier and could split a character. The key after
  // both values shows that the rest of an overlong line is skipped and not read as new lines.
  folder.Write("big.ini", "[s]\r\na=" + ascii + "\r\nw=" + wide + "\r\nafter=1\r\n");
  EXPECT_EQ(IniReadString(folder.File("big.ini"), "s", "a", ""), ascii.substr(0, 2047));
  EXPECT_EQ(IniReadString(folder.File("big.ini"), "s", "w", ""), wide.substr(0, 3 * 2047));
  EXPECT_EQ(IniFileView(folder.File("big.ini")).ReadInt("s", "after", 0), 1);
}

TEST(IniFileRead, ReadsIntegersWithTheCallersFallbackForNonNumbers) {
  TempFolder folder;
  // The stored 0 must come back as 0 and not as the fallback 9, so a caller can tell it from a
  // missing key. A word or an empty value does give the fallback.
  folder.Write("n.ini", "[s]\nzero=0\nhex=0x1F\nword=yes\nempty=\n");
  const IniFileView file(folder.File("n.ini"));
  EXPECT_EQ(file.ReadInt("s", "zero", 9), 0);
  EXPECT_EQ(file.ReadInt("s", "hex", 9), 31);
  EXPECT_EQ(file.ReadInt("s", "word", 9), 9);
  EXPECT_EQ(file.ReadInt("s", "empty", 9), 9);
  EXPECT_EQ(file.ReadInt("s", "missing", 9), 9);
}

TEST(IniFileWrite, CreatesAPrivateFileOnFirstWrite) {
  TempFolder folder;
  const std::string path = folder.File("new.ini");
  // The three calls build the file step by step: the first creates it with its section, the second
  // appends to that section, and the third adds a new section at the end. The '=' inside the
  // address is stored as it is, since reading splits only at the first one.
  ASSERT_TRUE(IniWriteString(path, "setup", "pm", "http://a/?x=1"));
  ASSERT_TRUE(IniWriteString(path, "setup", "run_1", "0"));
  ASSERT_TRUE(IniWriteString(path, "param", "gx", "5"));
  EXPECT_EQ(folder.Read("new.ini"),
            "[setup]\r\npm=http://a/?x=1\r\nrun_1=0\r\n[param]\r\ngx=5\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(IniReadString(path, "SETUP", "PM", ""), "http://a/?x=1");
}

TEST(IniFileWrite, KeepsEverythingItDoesNotChange) {
  TempFolder folder;
  // The input mixes LF, CRLF and lone CR and has no final line end, and the rewrite turns them all
  // into CRLF. Comments, loose lines, blank lines and the duplicate pm stay in place.
  folder.Write("keep.ini",
               "; written by hand\n"
               "loose=line\n"
               "[Setup]\n"
               "; the login page\n"
               "PM = old\n"
               "pm=second\n"
               "other=1\n"
               "\n"
               "[param]\r\n"
               "gx=1\r"
               "gy=2");
  const std::string path = folder.File("keep.ini");
  ::chmod(path.c_str(), 0640);
  // Only the first pm is replaced. It keeps its spelling PM but loses the blanks around '='. The
  // new pmid goes after the section's last non-blank line, so the blank line still separates it
  // from [param].
  ASSERT_TRUE(IniWriteString(path, "setup", "pm", "new"));
  ASSERT_TRUE(IniWriteString(path, "SETUP", "pmid", "77"));
  ASSERT_TRUE(IniWriteString(path, "param", "gw", "800"));
  ASSERT_TRUE(IniWriteString(path, "extra", "k", ""));
  EXPECT_EQ(folder.Read("keep.ini"),
            "; written by hand\r\n"
            "loose=line\r\n"
            "[Setup]\r\n"
            "; the login page\r\n"
            "PM=new\r\n"
            "pm=second\r\n"
            "other=1\r\n"
            "pmid=77\r\n"
            "\r\n"
            "[param]\r\n"
            "gx=1\r\n"
            "gy=2\r\n"
            "gw=800\r\n"
            "[extra]\r\n"
            "k=\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // New files get 0600, so finding 0640 here proves that the mode was carried over from the old
  // file.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(IniFileWrite, RefusesTextThatWouldChangeTheFileStructure) {
  TempFolder folder;
  folder.Write("f.ini", "[s]\r\nk=v\r\n");
  const std::string path = folder.File("f.ini");
  const struct {
    const char* section;
    const char* key;
    std::string value;
  } cases[] = {
      {"s", "k", "a\r\n[evil]\r\nx=1"},
      {"s", "k", "a\nb"},
      {"s", "k", std::string("a\0b", 3)},
      {"s", "", "v"},
      {"s", "a=b", "v"},
      {"s", ";k", "v"},
      {"s", "[k", "v"},
      {"s]", "k", "v"},
      {"", "k", "v"},
      {"s\n", "k", "v"},
      {" s", "k", "v"},
      // Values a read would give back trimmed or cut.
      {"s", "k", " v"},
      {"s", "k", "v\t"},
      {"s", "k", "\vv"},
      {"s", "k", "v\f"},
      {"s", "k", std::string(2048, 'x')},
      {"s", "k", Repeated("\xE4\xB8\xAD", 2048)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(IniWriteString(path, c.section, c.key, c.value)) << c.section << "/" << c.key;
  }
  EXPECT_EQ(folder.Read("f.ini"), "[s]\r\nk=v\r\n");
}

TEST(IniFileWrite, ValuesAtTheReadLimitReadBack) {
  TempFolder folder;
  const std::string path = folder.File("f.ini");
  for (const std::string& value :
       {std::string(2047, 'x'), Repeated("\xE4\xB8\xAD", 2047), std::string("a \t b")}) {
    ASSERT_TRUE(IniWriteString(path, "s", "k", value));
    EXPECT_EQ(IniReadString(path, "s", "k", ""), value);
  }
}

TEST(IniFileWrite, LeavesWhatItCannotReplaceAlone) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("dir.ini"));
  // The file inside makes the directory non-empty, so its survival shows that the failed write
  // removed nothing.
  folder.Write("dir.ini/inside", "kept");
  EXPECT_FALSE(IniWriteString(folder.File("dir.ini"), "s", "k", "v"));
  EXPECT_EQ(folder.Read("dir.ini/inside"), "kept");
  // A missing parent folder makes the write fail, and the folder is not created on the way.
  EXPECT_FALSE(IniWriteString(folder.Path() + "nofolder/x.ini", "s", "k", "v"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "nofolder"));

  // Too large to be a configuration file: not read, and not replaced by a reduced copy.
  const std::string huge = "[s]\r\nk=" + std::string(17 * 1024 * 1024, 'x') + "\r\n";
  folder.Write("huge.ini", huge);
  // The cap on values alone would give 2047 x's here. DEF shows that the file is refused as a
  // whole, and the write has to refuse it too, or it would save a file without the content it
  // never read.
  EXPECT_EQ(IniReadString(folder.File("huge.ini"), "s", "k", "DEF"), "DEF");
  EXPECT_FALSE(IniWriteString(folder.File("huge.ini"), "s", "k", "v"));
  EXPECT_EQ(std::filesystem::file_size(folder.File("huge.ini")), huge.size());
}

// A link planted at the file's name (in a shared temporary folder) is neither read nor
// replaced by a copy of what it points to, with that file's contents and mode.
TEST(IniFile, RefusesAPlantedLink) {
  TempFolder folder;
  folder.Write("other.ini", "[setup]\r\nlastmd5=theirs\r\n");
  std::filesystem::permissions(folder.File("other.ini"), std::filesystem::perms(0644));
  std::filesystem::create_symlink(folder.File("other.ini"), folder.File("param.ini"));

  // The link's target holds this very key, so following the link would give "theirs". Both ways of
  // reading must give the fallback.
  EXPECT_EQ(IniReadString(folder.File("param.ini"), "setup", "lastmd5", "DEF"), "DEF");
  EXPECT_EQ(IniFileView(folder.File("param.ini")).ReadString("setup", "lastmd5", "DEF"), "DEF");
  EXPECT_FALSE(IniWriteString(folder.File("param.ini"), "setup", "forcecopy", "1"));
  // Replacing the link with a regular file would leave other.ini intact as well, so the link
  // itself is checked too.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("param.ini")));
  EXPECT_EQ(folder.Read("other.ini"), "[setup]\r\nlastmd5=theirs\r\n");
}

// A write that fails half-way (here: the file-size limit stops the temporary copy) must
// leave the old file exactly as it was and no temporary file behind. Runs in a child
// process so the limit cannot touch anything else.
TEST(IniFileWrite, AFailedWriteLeavesTheOldFileIntact) {
  TempFolder folder;
  const std::string original = "[s]\r\nk=old\r\n; comment\r\n";
  folder.Write("f.ini", original);
  const std::string path = folder.File("f.ini");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // SIGXFSZ would kill the child at the limit, so it is ignored and the write returns an error
  // instead. _exit ends the child without running the test program's exit handlers or flushing its
  // copied output buffers.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The rewritten file would need 120 bytes, so the 16-byte limit stops the copy after it has
    // been started.
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(IniWriteString(path, "s", "k", std::string(100, 'n')) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The child's code is inverted: 0 means that the write failed as it should, and 1 that it
  // claimed success. The check before this one rules out a child killed by a signal.
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
  EXPECT_EQ(folder.Read("f.ini"), original);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// Every write reads the file, changes one key and replaces the whole file. If two writers started
// from the same content, the later one would drop the other's key, so all 180 keys must be present
// at the end.
TEST(IniFileWrite, ConcurrentWritersLoseNoKey) {
  TempFolder folder;
  const std::string path = folder.File("shared.ini");
  constexpr int kThreads = 6;
  constexpr int kKeysPerThread = 30;
  // Written before the reader starts, so any answer other than "here" means a bad read and not a
  // file that does not exist yet.
  ASSERT_TRUE(IniWriteString(path, "setup", "sentinel", "here"));
  // A reader running alongside sees a whole file every time, never a half-written one.
  std::atomic<bool> done{false};
  // Needs no atomic: only the reader thread changes it, and the test looks at it after joining
  // that thread.
  int torn_reads = 0;
  std::thread reader([&] {
    while (!done) {
      torn_reads += IniReadString(path, "setup", "sentinel", "") != "here";
    }
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&path, t] {
      // Even threads write to [setup], which comes first in the file, and odd ones to [param]
      // behind it, so insertions in the middle and at the end compete.
      const std::string section = t % 2 == 0 ? "setup" : "param";
      for (int k = 0; k < kKeysPerThread; ++k) {
        // The value names its writer: thread 3 stores 3007 under t3k7, so a mix-up between threads
        // would show as a wrong number.
        EXPECT_TRUE(IniWriteString(path, section, "t" + std::to_string(t) + "k" + std::to_string(k),
                                   std::to_string(t * 1000 + k)));
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }
  // Set only after all writers have been joined, so the reader overlaps the whole run of writes.
  done = true;
  reader.join();
  EXPECT_EQ(torn_reads, 0);
  const IniText text(folder.Read("shared.ini"));
  for (int t = 0; t < kThreads; ++t) {
    const std::string section = t % 2 == 0 ? "setup" : "param";
    for (int k = 0; k < kKeysPerThread; ++k) {
      EXPECT_EQ(text.ReadString(section, "t" + std::to_string(t) + "k" + std::to_string(k), ""),
                std::to_string(t * 1000 + k));
    }
  }
}

// The view must answer exactly as the per-key readers do, for usable and unusable files.
TEST(IniFileView, AnswersAsThePerKeyReaders) {
  TempFolder folder;
  std::string wide;
  for (int i = 0; i < 2100; ++i) {
    wide += "\xE5\x8C\xBA";
  }
  // One file gathers the awkward cases: a byte-order mark, a line before any section, a repeated
  // key, a repeated section in another case, a number just past the signed range, lone CR line
  // ends and two values over the cap.
  folder.Write("mixed.ini",
               "\xEF\xBB\xBF; note\r\nloose=1\r\n[Setup]\r\n pm = a b \r\npm=2\r\n"
               "n=0x1F\r\nneg=-12\r\nword=yes\r\nbig=2147483648\r\nlong=" +
                   std::string(3000, 'q') + "\r\nwide=" + wide +
                   "\r\n[setup]\r\nlate=1\r\n[param]\rgx=10\rgy=\r");
  folder.Write("nul.ini", std::string("[s]\r\nx=ab\0cd\r\ny=7\r\n", 19));
  folder.Write("binary.ini", std::string("\0\xFF\x00\r\n[\0]\n=\x01", 11));
  folder.Write("empty.ini", "");
  std::filesystem::create_directory(folder.File("dir.ini"));
  const std::string paths[] = {folder.File("mixed.ini"),   folder.File("nul.ini"),
                               folder.File("binary.ini"),  folder.File("empty.ini"),
                               folder.File("dir.ini"),     folder.File("missing.ini"),
                               folder.Path() + "no/x.ini", ""};
  // The upper-case pair checks that the view ignores case too, and the empty pair that it handles
  // a request without names. Keys are asked of every path, so most combinations end in the
  // fallback.
  const std::pair<const char*, const char*> keys[] = {
      {"setup", "pm"},   {"SETUP", "PM"},    {"setup", "n"},    {"setup", "neg"},
      {"setup", "word"}, {"setup", "big"},   {"setup", "long"}, {"setup", "wide"},
      {"setup", "late"}, {"setup", "loose"}, {"param", "gx"},   {"param", "gy"},
      {"s", "x"},        {"s", "y"},         {"", ""},          {"setup", "missing"},
  };
  for (const std::string& path : paths) {
    // One view answers all the keys for its path, so a lookup that disturbed the next one would
    // show up as a difference.
    const IniFileView view(path);
    for (const auto& [section, key] : keys) {
      SCOPED_TRACE(path + " [" + section + "] " + key);
      EXPECT_EQ(view.ReadString(section, key, "DEF"), IniReadString(path, section, key, "DEF"));
      // An integer is the string answer read as a number.
      EXPECT_EQ(view.ReadInt(section, key, 42),
                ParseIniInteger(IniReadString(path, section, key, "")).value_or(42));
    }
  }
  // The table above must reach the interesting answers, not only fallbacks.
  const IniFileView mixed(folder.File("mixed.ini"));
  EXPECT_EQ(mixed.ReadString("setup", "pm", ""), "a b");
  EXPECT_EQ(mixed.ReadInt("setup", "n", 0), 31);
  EXPECT_EQ(mixed.ReadInt("setup", "neg", 0), -12);
  EXPECT_EQ(mixed.ReadString("setup", "long", "").size(), 2047u);
  EXPECT_EQ(mixed.ReadString("setup", "wide", ""), wide.substr(0, 3 * 2047));
  EXPECT_EQ(IniFileView(folder.File("nul.ini")).ReadString("s", "x", ""), "ab");
}

// A view is a snapshot, so later writes do not reach it. Code that writes and then wants the new
// value has to make a new view.
TEST(IniFileView, KeepsTheContentItWasMadeFrom) {
  TempFolder folder;
  const std::string path = folder.File("f.ini");
  ASSERT_TRUE(IniWriteString(path, "s", "k", "old"));
  const IniFileView view(path);
  ASSERT_TRUE(IniWriteString(path, "s", "k", "new"));
  EXPECT_EQ(view.ReadString("s", "k", ""), "old");
  EXPECT_EQ(IniFileView(path).ReadString("s", "k", ""), "new");
}

// One rewrite must leave exactly what the same writes one by one leave, including the
// file's mode, on every shape of file the single writes handle.
TEST(IniFileWriteStrings, EqualsTheSameSingleWritesInOrder) {
  const struct {
    const char* what;
    // Without a value the file does not exist before the write, while "" means that it exists and
    // is empty. The two differ in the mode the result should have.
    std::optional<std::string> content;
    const char* section;
    // Pairs apply in order, and a later one sees what the earlier ones left. With k=0 in the file,
    // the pairs k=1, x=a, k=2 give k=2 followed by x=a: the second k replaces the line and adds
    // none.
    std::vector<IniKeyValue> pairs;
  } cases[] = {
      {"new file", std::nullopt, "setup", {{"pm", "http://a/?x=1"}, {"run_1", "0"}}},
      {"new section", "[param]\r\ngx=1\r\n", "setup", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"replace and append",
       "[Setup]\nPM = old\npm=second\n\n[param]\r\ngx=1\r",
       "SETUP",
       {{"pm", "new"}, {"pmid", "77"}, {"PM", "newer"}, {"adurl", ""}}},
      {"same key twice", "[s]\r\nk=0\r\n", "s", {{"k", "1"}, {"x", "a"}, {"k", "2"}}},
      {"byte-order mark", "\xEF\xBB\xBF[s]\r\nk=v", "S", {{"k", "w"}, {"n", "1"}}},
      {"first of two sections",
       "[s]\r\na=1\r\n[t]\r\n[s]\r\nb=2\r\n",
       "s",
       {{"b", "3"}, {"a", "4"}}},
      {"comments and blanks", "; c\r\n[s]\r\n; x\r\n\r\n\r\n[t]\r\nq=1", "s", {{"k", "v"}}},
      {"empty file", "", "s", {{"k", "v"}, {"k2", "v2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string batched = folder.File("batched.ini");
    const std::string single = folder.File("single.ini");
    // Both files start with the same bytes and the same mode, so any difference at the end comes
    // from the way of writing.
    if (c.content) {
      folder.Write("batched.ini", *c.content);
      folder.Write("single.ini", *c.content);
      ::chmod(batched.c_str(), 0640);
      ::chmod(single.c_str(), 0640);
    }
    ASSERT_TRUE(IniWriteStrings(batched, c.section, c.pairs));
    for (const auto& [key, value] : c.pairs) {
      ASSERT_TRUE(IniWriteString(single, c.section, key, value));
    }
    EXPECT_EQ(folder.Read("batched.ini"), folder.Read("single.ini"));
    struct stat batched_info {};
    struct stat single_info {};
    ASSERT_EQ(::stat(batched.c_str(), &batched_info), 0);
    ASSERT_EQ(::stat(single.c_str(), &single_info), 0);
    EXPECT_EQ(batched_info.st_mode & 07777, single_info.st_mode & 07777);
    // Two entries are the two results themselves; a third would be a temporary copy left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
  }
}

TEST(IniFileWriteStrings, WritesSeveralKeysInOneRewrite) {
  TempFolder folder;
  folder.Write("f.ini", "[param]\r\ngx=1\r\n[setup]\r\npm=old\r\n");
  const std::string path = folder.File("f.ini");
  // The existing pm is replaced where it stands, and the two new keys follow in the order given
  // here.
  const IniKeyValue pairs[] = {{"pm", "new"}, {"run_1", "0"}, {"pm_1", "http://a/"}};
  ASSERT_TRUE(IniWriteStrings(path, "setup", pairs));
  EXPECT_EQ(folder.Read("f.ini"),
            "[param]\r\ngx=1\r\n[setup]\r\npm=new\r\nrun_1=0\r\npm_1=http://a/\r\n");

  // A reader running alongside sees every key of one call or none of them: the keys
  // never disagree, as they would between separate rewrites.
  std::atomic<bool> done{false};
  int mixed_reads = 0;
  std::thread reader([&] {
    while (!done) {
      // Both keys must come from one view. Two separate file reads could fall on either side of a
      // rewrite and count a mismatch that no file ever held. Before the first write both keys are
      // missing and give "", which counts as equal.
      const IniFileView view(path);
      mixed_reads += view.ReadString("setup", "a", "") != view.ReadString("setup", "b", "");
    }
  });
  for (int i = 0; i < 200; ++i) {
    const std::string value = std::to_string(i);
    const IniKeyValue both[] = {{"a", value}, {"b", value}};
    ASSERT_TRUE(IniWriteStrings(path, "setup", both));
  }
  done = true;
  reader.join();
  EXPECT_EQ(mixed_reads, 0);
}

// Pairs are checked as a group: one bad pair stops the good ones before and after it from being
// stored. The error gives the bad pair's position counted from 0, so "c=d" in third place reports
// 2. A bad section name belongs to no pair and reports 0.
TEST(IniFileWriteStrings, ARefusedPairLeavesTheFileUntouched) {
  TempFolder folder;
  const std::string original = "[s]\nk=v\n";
  folder.Write("f.ini", original);
  const std::string path = folder.File("f.ini");
  const struct {
    const char* section;
    std::vector<IniKeyValue> pairs;
    size_t refused;
  } cases[] = {
      {"s", {{"a", "1"}, {"b", "x\r\n[evil]"}, {"c", "3"}}, 1},
      {"s", {{"a", "1"}, {"b", "2"}, {"c=d", "3"}}, 2},
      {"s", {{"", "1"}, {"b", "2"}}, 0},
      {"s", {{"a", "1"}, {"b", std::string_view("x\0y", 3)}}, 1},
      {"s", {{"a", "1"}, {";b", "2"}}, 1},
      {"s]", {{"a", "1"}, {"b", "2"}}, 0},
  };
  for (const auto& c : cases) {
    const IniWriteResult written = IniWriteStrings(path, c.section, c.pairs);
    ASSERT_FALSE(written) << c.refused;
    EXPECT_EQ(written.Error().Pair, c.refused);
    EXPECT_THAT(written.Error().Reason, HasSubstr("cannot be stored as given"));
    // The same refusal must hold when there is no file yet, so that a rejected call does not leave
    // an empty or partial one.
    EXPECT_FALSE(IniWriteStrings(folder.File("new.ini"), c.section, c.pairs));
  }
  EXPECT_EQ(folder.Read("f.ini"), original);
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.ini")));

  // A file that cannot be replaced is reported on the first pair.
  const IniKeyValue fine[] = {{"a", "1"}, {"b", "2"}};
  const IniWriteResult written = IniWriteStrings(folder.Path() + "no/x.ini", "s", fine);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.Error().Pair, 0u);
  // The reason tells the two failures apart, since position 0 alone could also mean a refused
  // first pair.
  EXPECT_THAT(written.Error().Reason, HasSubstr("cannot write " + folder.Path() + "no/x.ini: "));
}

}  // namespace
}  // namespace gamelogin
