// Making the signature trailer that the publisher check verifies (see
// publisher_check.h for its layout). Used by the signing tool and by tests; the
// launcher itself only verifies.
#pragma once

#include <openssl/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "update/publisher_check.h"

namespace gamelogin {

// An Ed25519 private key. Every failure throws std::runtime_error.
class SigningKey {
 public:
  static SigningKey Generate();
  static SigningKey LoadPem(const std::string& path);

  // Writes the key as PEM to a new file with mode 0600; an existing file is never
  // replaced, so a key cannot be lost by accident.
  void SavePemExclusive(const std::string& path) const;

  PublisherKey PublicKey() const;

  // The trailer with `stamp` to append to `content`.
  std::string TrailerFor(std::string_view content, uint64_t stamp) const;

 private:
  struct Key;
  explicit SigningKey(std::shared_ptr<Key> key) : key_(std::move(key)) {}
  // The trailer for content already fed into `content_digest` (SHA-256), which also
  // receives the stamp.
  std::string TrailerAfter(EVP_MD_CTX* content_digest, uint64_t stamp) const;
  friend void SignFile(const std::string& path, const SigningKey& key, uint64_t stamp);

  std::shared_ptr<Key> key_;
};

// The stamp the signing tool gives a build by default: the current time in seconds since
// 1970 (UTC), which grows from one signing to the next.
uint64_t SigningStampNow();

// A stamp given by hand: a whole decimal number, nothing else.
std::optional<uint64_t> ParseSigningStamp(std::string_view text);

// Appends the trailer with `stamp` to the file, replacing a trailer it already carries.
// A program that names its launcher (an ELF file with the section of build_target.h)
// gets that target block in front of the trailer, under the signature, so that only
// that launcher installs it; a target block already there is replaced with the trailer.
// Throws std::runtime_error when the file cannot be read or written.
void SignFile(const std::string& path, const SigningKey& key, uint64_t stamp);

// The launcher that the program file names in its section, or none (not an ELF file of
// this kind, or no such section). Throws std::runtime_error when the file cannot be read.
std::optional<BuildTarget> ProgramBuildTarget(const std::string& path);

}  // namespace gamelogin
