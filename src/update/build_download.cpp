/*
 * Writes a streamed build to a partial file while a helper thread hashes it back from disk. Add
 * advances written_ under the mutex, and Hash sleeps until written_ passes hashed_, then reads
 * that range. Finish joins the helper, after which its results can be read without the lock.
 * SaveAs must follow Finish, because it closes the descriptor the helper reads from.
 */
#include "update/build_download.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "update/checksum_text.h"
#include "update/crc32.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// The helper reads the file back in pieces of this size; it is the only memory the
// hashing holds.
constexpr size_t kReadPiece = size_t{1} << 20;

}  // namespace

BuildDownload::BuildDownload(std::string part_path) : part_path_(std::move(part_path)) {
  ::unlink(part_path_.c_str());
  // O_EXCL succeeds only because the unlink cleared any leftover, and it ensures the file is newly
  // created here.
  fd_ = ::open(part_path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    throw std::runtime_error(FormatS("cannot create %s: %s", {part_path_, std::strerror(errno)}));
  }
  // Started only now: a file that cannot be created leaves no thread to stop.
  hasher_ = std::thread([this] { Hash(); });
}

BuildDownload::~BuildDownload() {
  {
    // Setting the flag under the mutex keeps the helper from missing it between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (hasher_.joinable())
    hasher_.join();
  if (fd_ >= 0)
    ::close(fd_);
  // SaveAs empties the path on success, so only an unsaved file is removed.
  if (!part_path_.empty())
    ::unlink(part_path_.c_str());
}

void BuildDownload::Add(std::string_view chunk) {
  // The checksum is taken here, while the piece is still in the processor's cache; the
  // helper has the longer work of the two.
  crc_ = UpdateCrc32(crc_, chunk.data(), chunk.size());
  // Kept now, because the loop shrinks the chunk to nothing.
  const auto size = static_cast<int64_t>(chunk.size());
  while (!chunk.empty()) {
    const ssize_t written = ::write(fd_, chunk.data(), chunk.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      throw std::runtime_error(FormatS("cannot write %s: %s", {part_path_, std::strerror(errno)}));
    }
    chunk.remove_prefix(static_cast<size_t>(written));
  }
  {
    // Announced only once the whole chunk is written, so the helper never asks for bytes that are
    // not there yet.
    std::lock_guard lock(mutex_);
    written_ += size;
  }
  changed_.notify_one();
}

void BuildDownload::Hash() {
  std::vector<char> piece(kReadPiece);
  while (true) {
    size_t wanted = 0;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || finishing_ || written_ > hashed_; });
      // Equal counts here mean finishing_ woke the helper with nothing left. With 2.5 MiB pending,
      // it hashes 1, 1 and 0.5 MiB before returning.
      if (stopping_ || written_ == hashed_)
        return;
      wanted = static_cast<size_t>(std::min<int64_t>(written_ - hashed_, kReadPiece));
    }
    // The explicit offset leaves the descriptor's write position, which Add depends on, untouched.
    const ssize_t got = ::pread(fd_, piece.data(), wanted, hashed_);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0) {
      std::lock_guard lock(mutex_);
      read_error_ = FormatS("cannot read %s: %s",
                            {part_path_, got < 0 ? std::strerror(errno) : "the file is shorter"});
      return;
    }
    signature_.Update(std::string_view(piece.data(), static_cast<size_t>(got)));
    hashed_ += got;
  }
}

void BuildDownload::Finish() {
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  changed_.notify_all();
  if (hasher_.joinable())
    hasher_.join();
  if (!read_error_.empty())
    throw std::runtime_error(read_error_);
}

std::string BuildDownload::ChecksumText() const {
  return written_ > 0 ? gamelogin::ChecksumText(~crc_) : "";
}

void BuildDownload::SaveAs(const std::string& path) {
  const int fd = fd_;
  // Cleared before closing, so the destructor does not close the same number again if this throws.
  fd_ = -1;
  if (::close(fd) != 0) {
    throw std::runtime_error(FormatS("cannot write %s: %s", {part_path_, std::strerror(errno)}));
  }
  if (::rename(part_path_.c_str(), path.c_str()) != 0) {
    throw std::runtime_error(FormatS("cannot save %s: %s", {path, std::strerror(errno)}));
  }
  part_path_.clear();
}

}  // namespace gamelogin
