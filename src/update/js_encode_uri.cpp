/*
 * Percent-encodes a URL in one pass from left to right. ASCII bytes are copied or escaped one at a
 * time; anything else must first pass SequenceLength, and then every byte of the sequence is
 * escaped. A malformed sequence throws, so the caller never gets a partial result.
 */
#include "update/js_encode_uri.h"

#include <cstdint>
#include <cstring>

namespace gamelogin {
namespace {

bool IsKept(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
    return true;
  // strchr also finds the terminating zero of its string, so without the first test a zero byte
  // would be kept instead of becoming %00.
  return c != '\0' && std::strchr(";,/?:@&=+$-_.!~*'()#", c) != nullptr;
}

// Length of the well-formed UTF-8 sequence at `at`, or 0 when it is malformed.
size_t SequenceLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;  // a continuation byte, an overlong two-byte lead, or beyond U+10FFFF
  }
  // Must precede the loop, which would otherwise read past the end of a truncated sequence.
  if (at + length > text.size())
    return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80)
      return 0;
    // Each continuation byte adds six bits: E4 B8 AD gives 0x4, 0x138, then 0x4E2D.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Indexed by length. E0 80 80 decodes to 0, below 0x800, and is refused as overlong; F4 90 80 80
  // gives 0x110000, which is too large.
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF)
    return 0;
  if (code >= 0xD800 && code <= 0xDFFF)
    return 0;
  return length;
}

}  // namespace

std::string jsEncodeURI(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  const auto escape = [&](unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
  };
  for (size_t i = 0; i < url.size();) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c < 0x80) {
      // "%" is not kept, so text that is already encoded is encoded again: "%20" becomes "%2520".
      if (IsKept(c)) {
        out += static_cast<char>(c);
      } else {
        escape(c);
      }
      ++i;
      continue;
    }
    const size_t length = SequenceLength(url, i);
    if (length == 0)
      throw UriEncodeError("URI malformed");
    for (size_t k = 0; k < length; ++k) escape(static_cast<unsigned char>(url[i + k]));
    i += length;
  }
  return out;
}

}  // namespace gamelogin
