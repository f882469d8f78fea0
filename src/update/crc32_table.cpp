#include <array>
#include <bit>
#include <cstring>

#include "update/crc32_internal.h"

namespace gamelogin {
namespace {

constexpr uint32_t kReflectedPolynomial = 0xEDB88320u;

using SliceTables = std::array<std::array<uint32_t, 256>, 8>;

// Table 0 is the classic byte table. Table k gives the effect of a byte followed by k zero
// bytes, which lets eight bytes be folded in with eight independent look-ups instead of a
// chain of eight dependent ones.
constexpr SliceTables MakeSliceTables() {
  SliceTables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t crc = n;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ ((crc & 1u) ? kReflectedPolynomial : 0u);
    }
    tables[0][n] = crc;
  }
  for (size_t k = 1; k < tables.size(); ++k) {
    for (uint32_t n = 0; n < 256; ++n) {
      const uint32_t previous = tables[k - 1][n];
      tables[k][n] = (previous >> 8) ^ tables[0][previous & 0xFFu];
    }
  }
  return tables;
}

constexpr SliceTables kTables = MakeSliceTables();
static_assert(kTables[0][1] == 0x77073096u, "not the standard CRC-32 table");

uint32_t UpdateBytes(uint32_t crc, const unsigned char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    crc = (crc >> 8) ^ kTables[0][(crc ^ bytes[i]) & 0xFFu];
  }
  return crc;
}

}  // namespace

uint32_t UpdateCrc32Table(uint32_t crc, const void* data, size_t length) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if constexpr (std::endian::native == std::endian::little) {
    while (length >= 8) {
      uint64_t word;
      std::memcpy(&word, bytes, sizeof word);
      const uint32_t low = crc ^ static_cast<uint32_t>(word);
      const auto high = static_cast<uint32_t>(word >> 32);
      crc = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^
            kTables[5][(low >> 16) & 0xFFu] ^ kTables[4][low >> 24] ^ kTables[3][high & 0xFFu] ^
            kTables[2][(high >> 8) & 0xFFu] ^ kTables[1][(high >> 16) & 0xFFu] ^
            kTables[0][high >> 24];
      bytes += 8;
      length -= 8;
    }
  }
  return UpdateBytes(crc, bytes, length);
}

}  // namespace gamelogin
