#include "update/publisher_check.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace gamelogin {

struct SignatureStream::Digest {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_sha512(), nullptr) == 1;
  ~Digest() { EVP_MD_CTX_free(context); }
  void Update(const char* data, size_t size) {
    if (ok && size > 0)
      ok = EVP_DigestUpdate(context, data, size) == 1;
  }
};

SignatureStream::SignatureStream() : digest_(new Digest) {}
SignatureStream::~SignatureStream() {
  delete digest_;
}

void SignatureStream::Update(std::string_view bytes) {
  const size_t total = tail_.size() + bytes.size();
  if (total <= kSignatureTrailerSize) {
    tail_.append(bytes);
    return;
  }
  // Hash what can no longer be part of the trailer; keep the last trailer-sized bytes.
  const size_t excess = total - kSignatureTrailerSize;
  const size_t from_tail = std::min(excess, tail_.size());
  digest_->Update(tail_.data(), from_tail);
  tail_.erase(0, from_tail);
  const size_t from_bytes = excess - from_tail;
  digest_->Update(bytes.data(), from_bytes);
  tail_.append(bytes.substr(from_bytes));
}

namespace {

struct PkeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

bool VerifyEd25519(const PublisherKey& key, const uint8_t* signature, const uint8_t* message,
                   size_t message_size) {
  std::unique_ptr<EVP_PKEY, PkeyDeleter> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
  std::unique_ptr<EVP_MD_CTX, MdContextDeleter> context(EVP_MD_CTX_new());
  if (!pkey || !context)
    return false;
  return EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) == 1 &&
         EVP_DigestVerify(context.get(), signature, kSignatureSize, message, message_size) == 1;
}

}  // namespace

SignatureResult SignatureStream::Finish() {
  SignatureResult result;
  if (tail_.size() < kSignatureTrailerSize ||
      std::string_view(tail_).substr(kSignatureSize + kPublicKeySize) != kSignatureMagic) {
    return result;
  }
  const auto* trailer = reinterpret_cast<const uint8_t*>(tail_.data());
  std::copy_n(trailer + kSignatureSize, kPublicKeySize, result.key.begin());

  uint8_t message[kSignatureMagic.size() + EVP_MAX_MD_SIZE];
  std::copy(kSignatureMagic.begin(), kSignatureMagic.end(), message);
  unsigned int digest_size = 0;
  const bool hashed =
      digest_->ok &&
      EVP_DigestFinal_ex(digest_->context, message + kSignatureMagic.size(), &digest_size) == 1;
  digest_->ok = false;
  result.status =
      hashed && VerifyEd25519(result.key, trailer, message, kSignatureMagic.size() + digest_size)
          ? SignatureStatus::kValid
          : SignatureStatus::kBadSignature;
  return result;
}

SignatureResult CheckFileSignature(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return {SignatureStatus::kUnreadable, {}};
  SignatureStream stream;
  std::vector<char> buffer(1 << 20);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    stream.Update(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
  }
  if (in.bad())
    return {SignatureStatus::kUnreadable, {}};
  return stream.Finish();
}

TrustedPublisher TrustedPublisherOf(const std::string& program_path) {
  const SignatureResult own = CheckFileSignature(program_path);
  switch (own.status) {
    case SignatureStatus::kValid:
      return {own.key, ""};
    case SignatureStatus::kNoTrailer:
      return {std::nullopt, "the running program is not signed: " + program_path};
    case SignatureStatus::kBadSignature:
      return {std::nullopt, "the running program's signature is invalid: " + program_path};
    case SignatureStatus::kUnreadable:
      break;
  }
  return {std::nullopt, "the running program cannot be read: " + program_path};
}

PublisherVerdict JudgePublisher(const SignatureResult& build, const TrustedPublisher& trusted) {
  if (!trusted.key)
    return PublisherVerdict::kNoTrustedPublisher;
  switch (build.status) {
    case SignatureStatus::kNoTrailer:
      return PublisherVerdict::kUnsigned;
    case SignatureStatus::kBadSignature:
      return PublisherVerdict::kBadSignature;
    case SignatureStatus::kUnreadable:
      return PublisherVerdict::kUnreadable;
    case SignatureStatus::kValid:
      break;
  }
  return build.key == *trusted.key ? PublisherVerdict::kPassed
                                   : PublisherVerdict::kForeignPublisher;
}

std::string DescribeVerdict(PublisherVerdict verdict) {
  switch (verdict) {
    case PublisherVerdict::kPassed:
      return "signed by the running program's publisher";
    case PublisherVerdict::kNoTrustedPublisher:
      return "the running program carries no valid signature, so no build can be trusted";
    case PublisherVerdict::kUnsigned:
      return "the build is not signed";
    case PublisherVerdict::kBadSignature:
      return "the build's signature does not match its content";
    case PublisherVerdict::kForeignPublisher:
      return "the build is signed by another publisher";
    case PublisherVerdict::kUnreadable:
      return "the build cannot be read";
  }
  return "unknown";
}

}  // namespace gamelogin
