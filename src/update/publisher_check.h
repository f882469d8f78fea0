// The publisher check of a build: only a program file signed by the same publisher as
// the running launcher, and not signed before it, may be installed.
//
// A signed program file ends with a trailer:
//   [content][stamp, 8 bytes][Ed25519 signature, 64 bytes][public key, 32 bytes]
//   ["GAMELOGIN-SIG-V2", 16 bytes]
// The loader ignores bytes after the ELF image, so the trailer does not change what runs.
// A build names the launcher it is for in a block just before the trailer, which the
// signature covers as part of the content (build_target.h).
//
// The stamp is an unsigned number in big-endian order that the signing tool sets and that
// only grows (the signing time in seconds). A launcher refuses builds with a lower stamp
// than its own, so an old build with known faults cannot be served to it again; an
// operator who wants older code back signs it anew and so gives it a new stamp.
//
// The signature covers "GAMELOGIN-SIG-V2" followed by the SHA-256 digest of everything
// before the signature (the content and the stamp), not those bytes themselves: Ed25519
// signs a message in one piece, and builds are checked while they stream in (hundreds of
// megabytes must never be held in memory). Hashing first keeps the check a single
// streaming pass, and SHA-256 runs on the processor's hash instructions where it has
// them; the magic in front keeps these signatures from being valid for any other use of
// the key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "update/build_target.h"

namespace gamelogin {

inline constexpr std::string_view kSignatureMagic = "GAMELOGIN-SIG-V2";
inline constexpr size_t kSigningStampSize = 8;
inline constexpr size_t kSignatureSize = 64;
inline constexpr size_t kPublicKeySize = 32;
inline constexpr size_t kSignatureTrailerSize =
    kSigningStampSize + kSignatureSize + kPublicKeySize + kSignatureMagic.size();

using PublisherKey = std::array<uint8_t, kPublicKeySize>;

enum class SignatureStatus {
  Valid,         // the trailer is well-formed and its signature verifies with its key
  NoTrailer,     // too short, or the magic is missing
  BadSignature,  // the signature does not match the content and stamp
  Unreadable,    // the file could not be read
};

struct SignatureResult {
  SignatureStatus status = SignatureStatus::NoTrailer;
  PublisherKey key{};  // meaningful for Valid and BadSignature
  uint64_t stamp = 0;  // meaningful for Valid
  // The launcher the build is for, when its signed content ends with a target block.
  std::optional<BuildTarget> target;  // meaningful for Valid
};

// Checks a signed file while its bytes arrive in order: everything but the last bytes
// that may be a target block and the trailer goes into the digest at once, the rest is
// held back.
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

// The stamp's bytes as the trailer holds them.
std::string SigningStampBytes(uint64_t stamp);

// What the signature signs: the magic followed by the digest of the content and stamp.
std::string SignedMessage(std::string_view digest);

// Reads the file in pieces through a SignatureStream.
SignatureResult CheckFileSignature(const std::string& path);

// The publisher that builds must match: the key and stamp of the running program's own
// valid trailer. Without a key, `refusal` says why and every build is refused. With a
// target, only builds for that launcher pass.
struct TrustedPublisher {
  std::optional<PublisherKey> key;
  uint64_t stamp = 0;
  std::string refusal;
  std::optional<BuildTarget> target;
};
TrustedPublisher TrustedPublisherOf(const std::string& program_path);

enum class PublisherVerdict {
  Passed,
  NoTrustedPublisher,  // the running program carries no valid signature
  Unsigned,
  BadSignature,
  ForeignPublisher,
  OlderBuild,  // signed by the publisher, but before the running program
  Unreadable,
  OtherLauncher,  // signed by the publisher for another operator or edition, or for none
};

PublisherVerdict JudgePublisher(const SignatureResult& build, const TrustedPublisher& trusted);

// English reason for the log, with the two stamps for an older build and both targets for
// a build of another launcher.
std::string DescribeVerdict(PublisherVerdict verdict, const SignatureResult& build,
                            const TrustedPublisher& trusted);

}  // namespace gamelogin
