#include "update/js_encode_uri.h"

#include <glib.h>

namespace gamelogin {
namespace {

// encodeURI's reserved characters that it keeps; GLib keeps the unreserved ones (letters,
// digits, "-_.~") by itself.
constexpr char kKeptReserved[] = ";,/?:@&=+$!*'()#";

// Escapes a piece without NUL bytes, or throws when it is not well-formed UTF-8.
void AppendEscaped(std::string_view piece, std::string& out) {
  if (!g_utf8_validate_len(piece.data(), piece.size(), nullptr)) {
    throw UriEncodeError("URI malformed");
  }
  g_autofree char* escaped = g_uri_escape_bytes(reinterpret_cast<const guint8*>(piece.data()),
                                                piece.size(), kKeptReserved);
  out += escaped;
}

}  // namespace

std::string jsEncodeURI(std::string_view url) {
  // GLib's validator stops at a NUL byte and its escaper finds NUL among the kept characters
  // (the end of their list), so the text is handled between its NUL bytes and each of them
  // becomes %00, as encodeURI escapes it.
  std::string out;
  out.reserve(url.size());
  for (;;) {
    const size_t nul = url.find('\0');
    AppendEscaped(url.substr(0, nul), out);
    if (nul == std::string_view::npos) {
      return out;
    }
    out += "%00";
    url.remove_prefix(nul + 1);
  }
}

}  // namespace gamelogin
