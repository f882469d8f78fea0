#include "util/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "util/replace_file.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// The private-profile functions hand values back in a 2048-character buffer.
constexpr size_t kMaxFileValueChars = 2047;
// A configuration or state file is a few hundred bytes; anything this large is not one
// of ours, and reading it whole would only cost memory.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  while (!text.empty() && is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Lines ended by CR LF, LF or a lone CR; the terminators are not part of the lines. A
// final line without terminator counts; an empty text has no lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
    }
    start = i + 1;
  }
  if (start < text.size()) {
    lines.push_back(text.substr(start));
  }
  return lines;
}

struct IniLine {
  enum class Kind { Other, Section, Key };
  Kind kind = Kind::Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key lines only, trimmed
};

IniLine ClassifyLine(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (text.empty() || text.front() == ';') {
    return {};
  }
  if (text.front() == '[') {
    const size_t close = text.find(']');
    const size_t length = close == std::string_view::npos ? std::string_view::npos : close - 1;
    return {IniLine::Kind::Section, TrimBlanks(text.substr(1, length)), {}};
  }
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    return {};
  }
  std::string_view value = TrimBlanks(text.substr(equals + 1));
  // Callers hand values on to C interfaces; a NUL would silently cut them there, so cut
  // here where the rules are visible.
  value = value.substr(0, value.find('\0'));
  return {IniLine::Kind::Key, TrimBlanks(text.substr(0, equals)), value};
}

std::string_view WithoutBom(std::string_view text) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    text.remove_prefix(kUtf8Bom.size());
  }
  return text;
}

// Only the first section of a name counts, for reading and for writing alike, so what a
// write changes is always what the next read sees.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
  bool seen_section = false;
  bool in_section = false;
  for (const std::string_view line : SplitLines(WithoutBom(text))) {
    const IniLine parsed = ClassifyLine(line);
    if (parsed.kind == IniLine::Kind::Section) {
      if (in_section) {
        return std::nullopt;
      }
      in_section = !seen_section && EqualsIgnoreCase(parsed.name, section);
      seen_section = seen_section || in_section;
    } else if (in_section && parsed.kind == IniLine::Kind::Key &&
               EqualsIgnoreCase(parsed.name, key)) {
      return parsed.value;
    }
  }
  return std::nullopt;
}

// Cuts a UTF-8 text after `max_chars` code points, never inside a sequence.
std::string_view CapCodePoints(std::string_view text, size_t max_chars) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool starts_char = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts_char && count++ == max_chars) {
      return text.substr(0, i);
    }
  }
  return text;
}

enum class LoadStatus { Ok, Missing, Failed };

struct LoadedFile {
  LoadStatus status = LoadStatus::Failed;
  std::string text;
  mode_t mode = 0;
};

// Reads a regular file whole. Anything else in its place (a folder, a pipe, a device, a
// symbolic link) or a file too large to be ours counts as a failure, never as a missing
// file, so a writer does not replace it. Links are refused as the log writer refuses
// them: the state file lives in a temporary folder, and a link planted there must not
// make the launcher copy another file's contents and mode into its own.
LoadedFile LoadFile(const std::string& path) {
  LoadedFile result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    result.status = errno == ENOENT ? LoadStatus::Missing : LoadStatus::Failed;
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileBytes) {
    ::close(fd);
    return result;
  }
  result.mode = info.st_mode & 07777;
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0 || static_cast<off_t>(text.size()) + got > kMaxFileBytes) {
      ::close(fd);
      return result;
    }
    if (got == 0) {
      break;
    }
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  result.status = LoadStatus::Ok;
  result.text = std::move(text);
  return result;
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Names and values that would read back differently, or would add lines of their own to
// the file, are refused rather than written.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
  if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) {
    return false;
  }
  if (section.empty() || section != TrimBlanks(section) ||
      section.find(']') != std::string_view::npos) {
    return false;
  }
  if (key.empty() || key != TrimBlanks(key) || key.find('=') != std::string_view::npos ||
      key.front() == ';' || key.front() == '[') {
    return false;
  }
  // A reader trims the value and cuts it at the buffer's size.
  return value == TrimBlanks(value) &&
         CapCodePoints(value, kMaxFileValueChars).size() == value.size();
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

// The file text after setting one key; every other line is kept as it stands.
std::string ApplyWrite(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
  std::vector<std::string> lines;
  for (const std::string_view line : SplitLines(text)) {
    lines.emplace_back(line);
  }
  // The byte-order mark stays in the first line's text but must not hide what the line is.
  const auto classify = [&](size_t index) {
    return ClassifyLine(index == 0 ? WithoutBom(lines[0]) : std::string_view(lines[index]));
  };

  size_t section_line = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const IniLine parsed = classify(i);
    if (parsed.kind == IniLine::Kind::Section && EqualsIgnoreCase(parsed.name, section)) {
      section_line = i;
      break;
    }
  }

  if (section_line == lines.size()) {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(KeyLine(key, value));
  } else {
    size_t insert_at = section_line + 1;
    bool replaced = false;
    for (size_t i = section_line + 1; i < lines.size(); ++i) {
      const IniLine parsed = classify(i);
      if (parsed.kind == IniLine::Kind::Section) {
        break;
      }
      if (parsed.kind == IniLine::Kind::Key && EqualsIgnoreCase(parsed.name, key)) {
        lines[i] = KeyLine(parsed.name, value);
        replaced = true;
        break;
      }
      if (!TrimBlanks(lines[i]).empty()) {
        insert_at = i + 1;
      }
    }
    if (!replaced) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), KeyLine(key, value));
    }
  }

  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::mutex& WriteMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

IniText::IniText(std::string_view text) : text_(text) {}

std::string IniText::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  return std::string(FindValue(text_, section, key).value_or(fallback));
}

std::optional<int32_t> ParseIniInteger(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (hex) {
    text.remove_prefix(2);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  // Hexadecimal takes up to 32 bits as a bit pattern ("0xFFFFFFFF" is -1); decimal must
  // fit the signed range.
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t magnitude = 0;
  for (const char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (magnitude > limit) {
      return std::nullopt;
    }
  }
  const uint32_t bits = static_cast<uint32_t>(magnitude);
  return static_cast<int32_t>(negative ? 0u - bits : bits);
}

IniFileView::IniFileView(const std::string& path) {
  LoadedFile file = LoadFile(path);
  if (file.status == LoadStatus::Ok) {
    text_ = std::move(file.text);
  }
}

std::string IniFileView::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
  const std::optional<std::string_view> value =
      text_ ? FindValue(*text_, section, key) : std::nullopt;
  if (!value) {
    return std::string(fallback);
  }
  return std::string(CapCodePoints(*value, kMaxFileValueChars));
}

int32_t IniFileView::ReadInt(std::string_view section, std::string_view key,
                             int32_t fallback) const {
  const std::optional<std::string_view> value =
      text_ ? FindValue(*text_, section, key) : std::nullopt;
  if (!value) {
    return fallback;
  }
  return ParseIniInteger(CapCodePoints(*value, kMaxFileValueChars)).value_or(fallback);
}

std::string IniReadString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view fallback) {
  return IniFileView(path).ReadString(section, key, fallback);
}

IniWriteResult IniWriteStrings(const std::string& path, std::string_view section,
                               std::span<const IniKeyValue> pairs) {
  if (path.empty()) {
    return IniWriteFailure{0, "no file named"};
  }
  // Every pair is checked before anything is loaded, so a refused one leaves no partial
  // update behind.
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (!IsWritable(section, pairs[i].first, pairs[i].second)) {
      return IniWriteFailure{i, "[" + std::string(section) + "] " + std::string(pairs[i].first) +
                                    " cannot be stored as given"};
    }
  }
  if (pairs.empty()) {
    return {};
  }
  const std::lock_guard<std::mutex> lock(WriteMutex());
  const LoadedFile file = LoadFile(path);
  if (file.status == LoadStatus::Failed) {
    return IniWriteFailure{0, "cannot read " + path};
  }
  // Each step works on the text the previous one produced, exactly as a separate write
  // would find it in the file.
  std::string text = file.text;
  for (const auto& [key, value] : pairs) {
    text = ApplyWrite(text, section, key, value);
  }
  const mode_t mode = file.status == LoadStatus::Ok ? file.mode : 0600;
  if (const Result<void> written = ReplaceFileContents(path, text, mode); !written) {
    return IniWriteFailure{0, written.Error().Reason};
  }
  return {};
}

IniWriteResult IniWriteString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view value) {
  const IniKeyValue pair{key, value};
  return IniWriteStrings(path, section, std::span<const IniKeyValue>(&pair, 1));
}

}  // namespace gamelogin
