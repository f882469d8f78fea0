// libcrypto for the publisher check, opened when the first build or program file is
// checked (LoadLibraryOnce). A start with updates off checks none, and the library is
// large enough to count in the memory of every launcher process.
#pragma once

#include <openssl/evp.h>

#include "util/shared_library.h"

namespace gamelogin {

// The libcrypto functions the check calls, as the table's member and the function it holds.
#define GAMELOGIN_CRYPTO_FUNCTIONS(F)             \
  F(Sha256, EVP_sha256)                           \
  F(MdContextNew, EVP_MD_CTX_new)                 \
  F(MdContextFree, EVP_MD_CTX_free)               \
  F(DigestInit, EVP_DigestInit_ex)                \
  F(DigestUpdate, EVP_DigestUpdate)               \
  F(DigestFinal, EVP_DigestFinal_ex)              \
  F(NewRawPublicKey, EVP_PKEY_new_raw_public_key) \
  F(PkeyFree, EVP_PKEY_free)                      \
  F(DigestVerifyInit, EVP_DigestVerifyInit)       \
  F(DigestVerify, EVP_DigestVerify)

struct CryptoLibrary {
  static constexpr const char* kSoname = "libcrypto.so.3";
  GAMELOGIN_LIBRARY_FUNCTIONS(GAMELOGIN_CRYPTO_FUNCTIONS)
};

}  // namespace gamelogin
