// ECMAScript's encodeURI for the download address of a build, so that the address is
// fetched exactly as the version page's author (who writes it for browsers) expects.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace gamelogin {

// The text is not well-formed UTF-8 (ECMAScript raises URIError for lone surrogates).
class UriEncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Keeps A-Z a-z 0-9 and ; , / ? : @ & = + $ - _ . ! ~ * ' ( ) #; every other character
// becomes the upper-case %XX escapes of its UTF-8 bytes ("%" itself becomes %25).
// Throws UriEncodeError for malformed UTF-8, overlong forms, surrogates and code
// points above U+10FFFF.
std::string jsEncodeURI(std::string_view url);

}  // namespace gamelogin
