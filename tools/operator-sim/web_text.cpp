#include "web_text.h"

namespace operator_sim {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string JsString(std::string_view text) {
  static const char k_hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
      out += "\\u00";
      out += k_hex[c >> 4];
      out += k_hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

std::string UrlEncode(std::string_view text) {
  static const char k_hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += k_hex[c >> 4];
      out += k_hex[c & 15];
    }
  }
  return out;
}

// Decoded text is not looked at again, so "%2541" gives "%41" and not "A". A cut "%4" at the end
// stays as it is.
std::string UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    if (!item.empty()) {
      const auto eq = item.find('=');
      // Decoded only after the cuts, so an encoded "%26" or "%3D" stays inside its name or value.
      // "a=1&&b" gives a with "1" and b with an empty value.
      pairs.emplace_back(UrlDecode(item.substr(0, eq)),
                         eq == std::string_view::npos ? "" : UrlDecode(item.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) {
      break;
    }
    query.remove_prefix(amp + 1);
  }
  return pairs;
}

std::string Fill(std::string_view page,
                 const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out;
  size_t pos = 0;
  while (pos < page.size()) {
    const auto open = page.find("{{", pos);
    if (open == std::string_view::npos) {
      break;
    }
    const auto close = page.find("}}", open + 2);
    if (close == std::string_view::npos) {
      break;
    }
    out.append(page.substr(pos, open - pos));
    const std::string_view key = page.substr(open + 2, close - open - 2);
    bool found = false;
    for (const auto& [name, value] : values) {
      if (name == key) {
        // The search goes on behind the placeholder, so a value that itself holds "{{x}}" is not
        // expanded.
        out += value;
        found = true;
        break;
      }
    }
    if (!found) {
      // An unknown key stays in the page with its braces.
      out.append(page.substr(open, close + 2 - open));
    }
    pos = close + 2;
  }
  // Copies what follows the last placeholder, including a "{{" that is never closed.
  out.append(page.substr(pos));
  return out;
}

}  // namespace operator_sim
