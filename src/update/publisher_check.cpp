/*
 * Verifies the signature at the end of a program file in one pass and judges a build against the
 * running program. Bytes go through SignatureStream::Update into a SHA-256 digest while the newest
 * ones wait in tail_; Finish then splits the trailer off tail_ and checks it. Update must see the
 * bytes in file order, and Finish ends the stream. CheckFileSignature does this for a file,
 * TrustedPublisherOf applies it to the running program, and JudgePublisher compares the two
 * results for DescribeVerdict to put into words.
 */
#include "update/publisher_check.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "update/crypto_library.h"

namespace gamelogin {
namespace {

// libcrypto, or null when it cannot be loaded: every signature then fails to verify.
const CryptoLibrary* Crypto() {
  const Result<CryptoLibrary>& library = LoadLibraryOnce<CryptoLibrary>();
  return library ? &library.Value() : nullptr;
}

}  // namespace

// The fields are initialised in the order they are declared, and each relies on the one before, so
// that order must stay. Once ok is false it stays false: later updates do nothing and Finish
// reports a bad signature for a file with a trailer.
struct SignatureStream::Digest {
  const CryptoLibrary* crypto = Crypto();
  EVP_MD_CTX* context = crypto != nullptr ? crypto->MdContextNew() : nullptr;
  bool ok = context != nullptr && crypto->DigestInit(context, crypto->Sha256(), nullptr) == 1;
  ~Digest() {
    if (crypto != nullptr)
      crypto->MdContextFree(context);
  }
  void Update(const char* data, size_t size) {
    if (ok && size > 0)
      ok = crypto->DigestUpdate(context, data, size) == 1;
  }
};

SignatureStream::SignatureStream() : digest_(new Digest) {}
SignatureStream::~SignatureStream() {
  delete digest_;
}

namespace {

// The bytes that may still be a target block and the trailer.
constexpr size_t kHeldBack = kBuildTargetBlockSize + kSignatureTrailerSize;

}  // namespace

void SignatureStream::Update(std::string_view bytes) {
  // Were kHeldBack 200, a tail of 150 and 500 new bytes would make 650, so 450 are hashed: 150
  // from the tail, then 300 of the new ones, and the last 200 are kept. With only 100 new bytes
  // the excess is 50, all from the tail.
  const size_t total = tail_.size() + bytes.size();
  if (total <= kHeldBack) {
    tail_.append(bytes);
    return;
  }
  // Hash what can no longer be part of the block or the trailer; keep the rest.
  const size_t excess = total - kHeldBack;
  const size_t from_tail = std::min(excess, tail_.size());
  // The tail holds the older bytes, so it must be hashed before the new ones or the digest would
  // not match the file.
  digest_->Update(tail_.data(), from_tail);
  tail_.erase(0, from_tail);
  const size_t from_bytes = excess - from_tail;
  digest_->Update(bytes.data(), from_bytes);
  tail_.append(bytes.substr(from_bytes));
}

std::string SigningStampBytes(uint64_t stamp) {
  std::string bytes(kSigningStampSize, '\0');
  for (size_t i = 0; i < kSigningStampSize; ++i) {
    // Fills from the last byte backwards: stamp 258 puts 2 in the last byte and 1 in the one
    // before it.
    bytes[kSigningStampSize - 1 - i] = static_cast<char>((stamp >> (8 * i)) & 0xFF);
  }
  return bytes;
}

std::string SignedMessage(std::string_view digest) {
  std::string message(kSignatureMagic);
  message.append(digest);
  return message;
}

namespace {

// The deleters carry the library pointer because the free functions are reached through the
// CryptoLibrary object, which must outlive the handles.
struct PkeyDeleter {
  const CryptoLibrary* crypto;
  void operator()(EVP_PKEY* key) const { crypto->PkeyFree(key); }
};
struct MdContextDeleter {
  const CryptoLibrary* crypto;
  void operator()(EVP_MD_CTX* context) const { crypto->MdContextFree(context); }
};

uint64_t ReadStamp(const uint8_t* bytes) {
  uint64_t stamp = 0;
  for (size_t i = 0; i < kSigningStampSize; ++i) {
    // The reverse of SigningStampBytes: the bytes 1 and 2 at the end give 1 * 256 + 2 = 258.
    stamp = (stamp << 8) | bytes[i];
  }
  return stamp;
}

bool VerifyEd25519(const CryptoLibrary& crypto, const PublisherKey& key, const uint8_t* signature,
                   std::string_view message) {
  std::unique_ptr<EVP_PKEY, PkeyDeleter> pkey(
      crypto.NewRawPublicKey(EVP_PKEY_ED25519, nullptr, key.data(), key.size()),
      PkeyDeleter{&crypto});
  std::unique_ptr<EVP_MD_CTX, MdContextDeleter> context(crypto.MdContextNew(),
                                                        MdContextDeleter{&crypto});
  // Bytes that libcrypto refuses as a key end here and count as a failed check.
  if (!pkey || !context)
    return false;
  // No digest type is passed, as Ed25519 does its own hashing. Errors can come back as negative
  // numbers, which are true in C++, so only an exact 1 counts as success.
  return crypto.DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) == 1 &&
         crypto.DigestVerify(context.get(), signature, kSignatureSize,
                             reinterpret_cast<const unsigned char*>(message.data()),
                             message.size()) == 1;
}

}  // namespace

SignatureResult SignatureStream::Finish() {
  SignatureResult result;
  // The length test also keeps content_end from wrapping below zero. The result returned here is
  // still the default, NoTrailer.
  if (tail_.size() < kSignatureTrailerSize || !std::string_view(tail_).ends_with(kSignatureMagic)) {
    return result;
  }
  // The trailer takes 8 + 64 + 32 + 16 = 120 bytes. In a tail of 300, the content ends at 180, the
  // signature starts at 188, the key at 252 and the magic at 284.
  const size_t content_end = tail_.size() - kSignatureTrailerSize;
  const auto* stamp = reinterpret_cast<const uint8_t*>(tail_.data() + content_end);
  const uint8_t* signature = stamp + kSigningStampSize;
  const uint8_t* key = signature + kSignatureSize;
  // The key comes from the checked file itself, so Valid proves only that file and key belong
  // together; whose key it is gets decided in JudgePublisher.
  std::copy_n(key, kPublicKeySize, result.key.begin());

  // The end of the content, then the stamp, which is signed too: it is the last part of
  // the digest.
  digest_->Update(tail_.data(), content_end);
  digest_->Update(tail_.data() + content_end, kSigningStampSize);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_size = 0;
  const bool hashed =
      digest_->ok && digest_->crypto->DigestFinal(digest_->context, digest, &digest_size) == 1;
  // The context is used up once the digest is final, so this turns any further Update into a
  // no-op.
  digest_->ok = false;
  const std::string message =
      SignedMessage(std::string_view(reinterpret_cast<const char*>(digest), digest_size));
  if (hashed && VerifyEd25519(*digest_->crypto, result.key, signature, message)) {
    result.status = SignatureStatus::Valid;
    result.stamp = ReadStamp(stamp);
    // The target is read only after the signature has verified, and only when the content is long
    // enough for a block; otherwise it stays empty.
    if (content_end >= kBuildTargetBlockSize) {
      result.target = ReadBuildTarget(std::string_view(tail_).substr(
          content_end - kBuildTargetBlockSize, kBuildTargetBlockSize));
    }
  } else {
    result.status = SignatureStatus::BadSignature;
  }
  return result;
}

SignatureResult CheckFileSignature(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return {SignatureStatus::Unreadable, {}, 0, std::nullopt};
  SignatureStream stream;
  std::vector<char> buffer(1 << 20);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read usually comes up short and sets the fail state, yet gcount still counts its
    // bytes, so they are passed on before the loop ends.
    stream.Update(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
  }
  // Reaching the end of the file sets eof and fail but not bad, which stands for a real read
  // error.
  if (in.bad())
    return {SignatureStatus::Unreadable, {}, 0, std::nullopt};
  return stream.Finish();
}

TrustedPublisher TrustedPublisherOf(const std::string& program_path) {
  // Without libcrypto no signature can be checked, the program's own included.
  if (const Result<CryptoLibrary>& crypto = LoadLibraryOnce<CryptoLibrary>(); !crypto) {
    return {std::nullopt, 0, crypto.Error().Reason, std::nullopt};
  }
  const SignatureResult own = CheckFileSignature(program_path);
  switch (own.status) {
    case SignatureStatus::Valid:
      // The target stays empty here, and JudgePublisher compares launchers only when one has been
      // filled in.
      return {own.key, own.stamp, "", std::nullopt};
    case SignatureStatus::NoTrailer:
      return {std::nullopt, 0, "the running program is not signed: " + program_path, std::nullopt};
    case SignatureStatus::BadSignature:
      return {std::nullopt, 0, "the running program's signature is invalid: " + program_path,
              std::nullopt};
    case SignatureStatus::Unreadable:
      break;
  }
  return {std::nullopt, 0, "the running program cannot be read: " + program_path, std::nullopt};
}

PublisherVerdict JudgePublisher(const SignatureResult& build, const TrustedPublisher& trusted) {
  // Comes first, so without a trusted key even a build with a valid signature is refused.
  if (!trusted.key)
    return PublisherVerdict::NoTrustedPublisher;
  switch (build.status) {
    case SignatureStatus::NoTrailer:
      return PublisherVerdict::Unsigned;
    case SignatureStatus::BadSignature:
      return PublisherVerdict::BadSignature;
    case SignatureStatus::Unreadable:
      return PublisherVerdict::Unreadable;
    case SignatureStatus::Valid:
      break;
  }
  // Publisher, then launcher, then age: a stamp is compared only once the key is known to be the
  // same.
  if (build.key != *trusted.key)
    return PublisherVerdict::ForeignPublisher;
  // An empty optional differs from a filled one, so a build that names no launcher is refused as
  // well when a target is required.
  if (trusted.target && build.target != trusted.target)
    return PublisherVerdict::OtherLauncher;
  // An equal stamp is the running build itself or one signed in the same second.
  return build.stamp < trusted.stamp ? PublisherVerdict::OlderBuild : PublisherVerdict::Passed;
}

std::string DescribeVerdict(PublisherVerdict verdict, const SignatureResult& build,
                            const TrustedPublisher& trusted) {
  switch (verdict) {
    case PublisherVerdict::Passed:
      return "signed by the running program's publisher";
    case PublisherVerdict::NoTrustedPublisher:
      return "the running program carries no valid signature, so no build can be trusted";
    case PublisherVerdict::Unsigned:
      return "the build is not signed";
    case PublisherVerdict::BadSignature:
      return "the build's signature does not match its content";
    case PublisherVerdict::ForeignPublisher:
      return "the build is signed by another publisher";
    case PublisherVerdict::OlderBuild:
      return "the build's signing stamp " + std::to_string(build.stamp) +
             " is lower than the running program's " + std::to_string(trusted.stamp) +
             " (an older build)";
    case PublisherVerdict::Unreadable:
      return "the build cannot be read";
    case PublisherVerdict::OtherLauncher:
      return "the build is for " +
             (build.target ? DescribeBuildTarget(*build.target) : std::string("no launcher named")) +
             ", not for this launcher's " +
             (trusted.target ? DescribeBuildTarget(*trusted.target) : std::string("(none)"));
  }
  return "unknown";
}

}  // namespace gamelogin
