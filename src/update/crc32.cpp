#include "update/crc32.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

namespace gamelogin {
namespace {

// Large enough that zlib's checksum runs at full speed, small enough that reading a
// downloaded build does not need a second copy of it in memory.
constexpr size_t kFilePieceSize = 1 << 20;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to `size` bytes, retrying interrupted reads; -1 on a read error, 0 at the end.
ssize_t ReadPiece(int fd, unsigned char* buffer, size_t size) {
  for (;;) {
    const ssize_t got = read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) {
      return got;
    }
  }
}

}  // namespace

uint32_t UpdateCrc32(uint32_t crc, const void* data, size_t length) {
  // zlib complements the register before and after each call; the raw register does neither.
  if (length == 0) {
    return crc;
  }
  return ~static_cast<uint32_t>(crc32_z(~crc, static_cast<const Bytef*>(data), length));
}

Result<uint32_t> BufferCrc32(const void* data, size_t length) {
  if (data == nullptr && length != 0) {
    return Failure{"no block to checksum"};
  }
  return ~UpdateCrc32(0xFFFFFFFFu, data, length);
}

Result<uint32_t> FileCrc32(const std::string& path) {
  // Read-only opening never locks out the running program or a writer of the file.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    return Failure{"cannot open " + path + ": " + std::strerror(errno)};
  }
  std::vector<unsigned char> piece;
  try {
    piece.resize(kFilePieceSize);
  } catch (const std::bad_alloc&) {
    return Failure{"no memory to read " + path};
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (;;) {
    const ssize_t got = ReadPiece(file.Get(), piece.data(), piece.size());
    if (got < 0) {
      return Failure{"cannot read " + path + ": " + std::strerror(errno)};
    }
    if (got == 0) {
      break;
    }
    crc = UpdateCrc32(crc, piece.data(), static_cast<size_t>(got));
  }
  return ~crc;
}

}  // namespace gamelogin
