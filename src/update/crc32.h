// CRC-32 of ISO-HDLC (reflected polynomial 0xEDB88320, initial register all ones,
// final complement), as used by PNG, computed by zlib. The launcher identifies its builds
// by this checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "util/result.h"

namespace gamelogin {

// Feeds `length` bytes into a raw register (no initial or final complement).
uint32_t UpdateCrc32(uint32_t crc, const void* data, size_t length);

// Checksum of a block: complement of UpdateCrc32 started from 0xFFFFFFFF. Fails when
// `data` is null but `length` is not 0.
Result<uint32_t> BufferCrc32(const void* data, size_t length);

// Checksum of a whole file, read in pieces. Fails when it cannot be opened or read.
Result<uint32_t> FileCrc32(const std::string& path);

}  // namespace gamelogin
