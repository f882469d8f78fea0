// The publisher check of a build: only a program file signed by the same publisher as
// the running launcher may be installed.
//
// A signed program file ends with a trailer:
//   [content][Ed25519 signature, 64 bytes][public key, 32 bytes]["GAMELOGIN-SIG-V1", 16 bytes]
// The loader ignores bytes after the ELF image, so the trailer does not change what runs.
//
// The signature covers "GAMELOGIN-SIG-V1" followed by the SHA-512 digest of the content
// (everything before the trailer), not the content itself: Ed25519 signs a message in one
// piece, and builds are checked while they stream in (hundreds of megabytes must never
// be held in memory). Hashing first keeps the check a single streaming pass; the magic
// in front keeps these signatures from being valid for any other use of the key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gamelogin {

inline constexpr std::string_view kSignatureMagic = "GAMELOGIN-SIG-V1";
inline constexpr size_t kSignatureSize = 64;
inline constexpr size_t kPublicKeySize = 32;
inline constexpr size_t kSignatureTrailerSize =
    kSignatureSize + kPublicKeySize + kSignatureMagic.size();

using PublisherKey = std::array<uint8_t, kPublicKeySize>;

enum class SignatureStatus {
  kValid,         // the trailer is well-formed and its signature verifies with its key
  kNoTrailer,     // too short, or the magic is missing
  kBadSignature,  // the signature does not match the content
  kUnreadable,    // the file could not be read
};

struct SignatureResult {
  SignatureStatus status = SignatureStatus::kNoTrailer;
  PublisherKey key{};  // meaningful for kValid and kBadSignature
};

// Checks a signed file while its bytes arrive in order: everything but the last
// trailer-sized bytes goes into the digest at once, the rest is held back.
class SignatureStream {
 public:
  SignatureStream();
  ~SignatureStream();
  SignatureStream(const SignatureStream&) = delete;
  SignatureStream& operator=(const SignatureStream&) = delete;

  void Update(std::string_view bytes);
  // Inspects the held-back trailer; call once after the last Update.
  SignatureResult Finish();

 private:
  struct Digest;
  Digest* digest_;
  std::string tail_;
};

// Reads the file in pieces through a SignatureStream.
SignatureResult CheckFileSignature(const std::string& path);

// The publisher that builds must match: the key of the running program's own valid
// trailer. Without one, `refusal` says why and every build is refused.
struct TrustedPublisher {
  std::optional<PublisherKey> key;
  std::string refusal;
};
TrustedPublisher TrustedPublisherOf(const std::string& program_path);

enum class PublisherVerdict {
  kPassed,
  kNoTrustedPublisher,  // the running program carries no valid signature
  kUnsigned,
  kBadSignature,
  kForeignPublisher,
  kUnreadable,
};

PublisherVerdict JudgePublisher(const SignatureResult& build, const TrustedPublisher& trusted);

// English reason for the log.
std::string DescribeVerdict(PublisherVerdict verdict);

}  // namespace gamelogin
