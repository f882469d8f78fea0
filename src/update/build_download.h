// A build as it streams in from the resource host. Its bytes go straight into a private
// partial file beside the update temp file, and a helper thread reads them back from
// there to compute the signature digest. Hashing so overlaps the
// transfer without holding the build in memory, and without ever holding the transfer
// back: the page cache, not the process, buffers whatever the hashing has not reached
// yet, so the helper may fall behind by any amount and catch up once the last bytes are
// in. The partial file becomes the update temp file only when the caller saves it after
// both checks have passed; otherwise it is removed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "update/publisher_check.h"

namespace gamelogin {

class BuildDownload {
 public:
  // Creates the partial file, replacing a stale one of the same name; throws
  // std::runtime_error when it cannot. The helper thread inherits the caller's priority.
  explicit BuildDownload(std::string part_path);
  // Stops the hashing and removes the partial file unless it was saved.
  ~BuildDownload();
  BuildDownload(const BuildDownload&) = delete;
  BuildDownload& operator=(const BuildDownload&) = delete;

  // Appends a piece of the build; throws std::runtime_error when it cannot be written.
  void Add(std::string_view chunk);

  // Waits until every byte added is hashed; throws std::runtime_error when the partial
  // file could not be read back. The two results below are valid afterwards.
  void Finish();
  // The checksum text of the whole build; empty for an empty build, which has none.
  std::string ChecksumText() const;
  // Inspects the signature trailer; call once.
  SignatureResult Signature() { return signature_.Finish(); }

  // Makes the partial file the update temp file, which the destructor then leaves alone.
  void SaveAs(const std::string& path);

 private:
  void Hash();

  std::string part_path_;
  int fd_ = -1;

  std::mutex mutex_;
  std::condition_variable changed_;
  int64_t written_ = 0;     // bytes in the partial file
  bool finishing_ = false;  // no more bytes will come
  bool stopping_ = false;   // give up, nobody waits for the results
  std::string read_error_;

  uint32_t crc_ = 0xFFFFFFFFu;  // of the bytes added, taken by the caller's thread
  // Owned by the helper thread until it has ended.
  int64_t hashed_ = 0;
  SignatureStream signature_;

  std::thread hasher_;  // last: starts once everything above exists
};

}  // namespace gamelogin
