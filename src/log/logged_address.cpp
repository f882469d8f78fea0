#include "log/logged_address.h"

namespace gamelogin {

std::string LoggedAddress(std::string_view address) {
  if (address.size() <= kLoggedAddressBytes) {
    return std::string(address);
  }
  size_t end = kLoggedAddressBytes;
  while (end > 0 && (static_cast<unsigned char>(address[end]) & 0xC0) == 0x80) {
    --end;
  }
  return std::string(address.substr(0, end)) + "...[cut, " + std::to_string(address.size()) +
         " bytes]";
}

}  // namespace gamelogin
