// libcrypto for the publisher check, opened when the first build or program file is
// checked (LoadLibraryOnce). A start with updates off checks none, and the library is
// large enough to count in the memory of every launcher process.
#pragma once

#include <openssl/evp.h>

#include "util/shared_library.h"

namespace gamelogin {

// The libcrypto functions the check calls.
struct CryptoLibrary {
  static constexpr const char* kSoname = "libcrypto.so.3";

  decltype(&EVP_sha256) Sha256 = nullptr;
  decltype(&EVP_MD_CTX_new) MdContextNew = nullptr;
  decltype(&EVP_MD_CTX_free) MdContextFree = nullptr;
  decltype(&EVP_DigestInit_ex) DigestInit = nullptr;
  decltype(&EVP_DigestUpdate) DigestUpdate = nullptr;
  decltype(&EVP_DigestFinal_ex) DigestFinal = nullptr;
  decltype(&EVP_PKEY_new_raw_public_key) NewRawPublicKey = nullptr;
  decltype(&EVP_PKEY_free) PkeyFree = nullptr;
  decltype(&EVP_DigestVerifyInit) DigestVerifyInit = nullptr;
  decltype(&EVP_DigestVerify) DigestVerify = nullptr;

  std::vector<LibraryFunction> Named() {
    return {{"EVP_sha256", Sha256},
            {"EVP_MD_CTX_new", MdContextNew},
            {"EVP_MD_CTX_free", MdContextFree},
            {"EVP_DigestInit_ex", DigestInit},
            {"EVP_DigestUpdate", DigestUpdate},
            {"EVP_DigestFinal_ex", DigestFinal},
            {"EVP_PKEY_new_raw_public_key", NewRawPublicKey},
            {"EVP_PKEY_free", PkeyFree},
            {"EVP_DigestVerifyInit", DigestVerifyInit},
            {"EVP_DigestVerify", DigestVerify}};
  }
};

}  // namespace gamelogin
