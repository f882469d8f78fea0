#include "update/publisher_signing.h"

#include <elf.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace gamelogin {

// Owns the OpenSSL key. EVP_PKEY_free accepts null, so a Key whose generation or loading failed
// can be destroyed too; copying a Key would free the handle twice.
struct SigningKey::Key {
  EVP_PKEY* pkey = nullptr;
  ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

struct MdContext {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~MdContext() { EVP_MD_CTX_free(context); }
};

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what);
}

// `size` bytes at `offset`, or none when the stream ends before them.
std::optional<std::string> ReadAt(std::ifstream& in, uint64_t offset, uint64_t size) {
  std::string bytes(size, '\0');
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    return std::nullopt;
  }
  return bytes;
}

// The target section's bytes in the first `limit` bytes of a 64-bit little-endian ELF
// file (the launcher's own kind), or none.
std::optional<std::string> ReadTargetSection(std::ifstream& in, uint64_t limit) {
  const auto header_bytes = ReadAt(in, 0, sizeof(Elf64_Ehdr));
  if (!header_bytes || limit < sizeof(Elf64_Ehdr)) {
    return std::nullopt;
  }
  Elf64_Ehdr header{};
  std::memcpy(&header, header_bytes->data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
      header.e_shstrndx >= header.e_shnum) {
    return std::nullopt;
  }
  const uint64_t table_size = uint64_t{header.e_shnum} * sizeof(Elf64_Shdr);
  if (header.e_shoff > limit || table_size > limit - header.e_shoff) {
    return std::nullopt;
  }
  const auto table = ReadAt(in, header.e_shoff, table_size);
  if (!table) {
    return std::nullopt;
  }
  const auto section = [&](size_t index) {
    Elf64_Shdr entry{};
    std::memcpy(&entry, table->data() + index * sizeof(Elf64_Shdr), sizeof entry);
    return entry;
  };
  const auto within = [&](const Elf64_Shdr& entry) {
    return entry.sh_offset <= limit && entry.sh_size <= limit - entry.sh_offset;
  };
  const Elf64_Shdr names = section(header.e_shstrndx);
  if (!within(names)) {
    return std::nullopt;
  }
  const auto name_bytes = ReadAt(in, names.sh_offset, names.sh_size);
  if (!name_bytes) {
    return std::nullopt;
  }
  const std::string_view wanted = GAMELOGIN_BUILD_TARGET_SECTION;
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr entry = section(i);
    if (entry.sh_name >= name_bytes->size() || entry.sh_type != SHT_PROGBITS ||
        entry.sh_size != kBuildTargetBlockSize || !within(entry)) {
      continue;
    }
    const char* name = name_bytes->c_str() + entry.sh_name;
    if (std::string_view(name) == wanted) {
      auto block = ReadAt(in, entry.sh_offset, entry.sh_size);
      if (block && ReadBuildTarget(*block)) {
        return block;
      }
    }
  }
  return std::nullopt;
}

// The length of the file's content: without the trailer and target block it may carry.
uint64_t ContentSize(std::ifstream& in, uint64_t size) {
  if (size < kSignatureTrailerSize) {
    return size;
  }
  const auto magic = ReadAt(in, size - kSignatureMagic.size(), kSignatureMagic.size());
  if (!magic || *magic != kSignatureMagic) {
    return size;
  }
  uint64_t content = size - kSignatureTrailerSize;
  if (content >= kBuildTargetBlockSize) {
    const auto block = ReadAt(in, content - kBuildTargetBlockSize, kBuildTargetBlockSize);
    if (block && ReadBuildTarget(*block)) {
      content -= kBuildTargetBlockSize;
    }
  }
  return content;
}

}  // namespace

SigningKey SigningKey::Generate() {
  auto key = std::make_shared<Key>();
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
  const bool ok = context != nullptr && EVP_PKEY_keygen_init(context) == 1 &&
                  EVP_PKEY_keygen(context, &key->pkey) == 1;
  // Freed before the check, because Fail throws and nothing else owns the context.
  EVP_PKEY_CTX_free(context);
  if (!ok)
    Fail("cannot generate an Ed25519 key");
  return SigningKey(key);
}

SigningKey SigningKey::LoadPem(const std::string& path) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file)
    Fail("cannot open the key file " + path);
  auto key = std::make_shared<Key>();
  // With neither callback nor passphrase given, OpenSSL asks on the terminal when the PEM is
  // encrypted.
  key->pkey = PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr);
  if (key->pkey == nullptr || EVP_PKEY_get_id(key->pkey) != EVP_PKEY_ED25519) {
    Fail("not an Ed25519 private key in PEM form: " + path);
  }
  return SigningKey(key);
}

void SigningKey::SavePemExclusive(const std::string& path) const {
  // O_EXCL makes the existence test and the creation one step, and the mode applies from the
  // start, so the key is at no moment readable by other users.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    Fail("cannot create the key file (it must not exist yet): " + path);
  std::unique_ptr<FILE, FileCloser> file(::fdopen(fd, "wb"));
  if (!file) {
    ::close(fd);
    Fail("cannot write the key file " + path);
  }
  // Without a cipher the key is written unencrypted, so the file mode is what protects it. The
  // flush brings out write errors that the closer would drop.
  if (PEM_write_PrivateKey(file.get(), key_->pkey, nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
      std::fflush(file.get()) != 0) {
    Fail("cannot write the key file " + path);
  }
}

PublisherKey SigningKey::PublicKey() const {
  PublisherKey key{};
  size_t size = key.size();
  if (EVP_PKEY_get_raw_public_key(key_->pkey, key.data(), &size) != 1 || size != key.size()) {
    Fail("cannot read the public key");
  }
  return key;
}

std::string SigningKey::TrailerAfter(EVP_MD_CTX* content_digest, uint64_t stamp) const {
  const std::string stamp_bytes = SigningStampBytes(stamp);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_size = 0;
  if (EVP_DigestUpdate(content_digest, stamp_bytes.data(), stamp_bytes.size()) != 1 ||
      EVP_DigestFinal_ex(content_digest, digest, &digest_size) != 1) {
    Fail("cannot hash");
  }
  const std::string message =
      SignedMessage(std::string_view(reinterpret_cast<const char*>(digest), digest_size));
  MdContext md;
  unsigned char signature[kSignatureSize];
  size_t signature_size = sizeof signature;
  // Ed25519 takes no separate digest, hence the null type, and needs the one-shot EVP_DigestSign.
  // signature_size goes in as the capacity and comes out as the length.
  if (md.context == nullptr ||
      EVP_DigestSignInit(md.context, nullptr, nullptr, nullptr, key_->pkey) != 1 ||
      EVP_DigestSign(md.context, signature, &signature_size,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1) {
    Fail("cannot sign");
  }
  const PublisherKey public_key = PublicKey();
  std::string trailer = stamp_bytes;
  trailer.append(reinterpret_cast<const char*>(signature), signature_size);
  trailer.append(reinterpret_cast<const char*>(public_key.data()), public_key.size());
  trailer.append(kSignatureMagic);
  return trailer;
}

std::string SigningKey::TrailerFor(std::string_view content, uint64_t stamp) const {
  MdContext md;
  if (md.context == nullptr || EVP_DigestInit_ex(md.context, EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(md.context, content.data(), content.size()) != 1) {
    Fail("cannot hash");
  }
  return TrailerAfter(md.context, stamp);
}

uint64_t SigningStampNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::optional<uint64_t> ParseSigningStamp(std::string_view text) {
  uint64_t stamp = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return stamp;
}

void SignFile(const std::string& path, const SigningKey& key, uint64_t stamp) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error)
    Fail("cannot read " + path);

  std::ifstream in(path, std::ios::binary);
  if (!in)
    Fail("cannot read " + path);
  const uintmax_t content_size = ContentSize(in, size);
  const std::string block = ReadTargetSection(in, content_size).value_or("");
  in.clear();
  in.seekg(0);

  MdContext md;
  if (md.context == nullptr || EVP_DigestInit_ex(md.context, EVP_sha256(), nullptr) != 1) {
    Fail("cannot hash");
  }
  std::vector<char> buffer(1 << 20);
  for (uintmax_t left = content_size; left > 0;) {
    const auto piece = static_cast<std::streamsize>(std::min<uintmax_t>(left, buffer.size()));
    if (!in.read(buffer.data(), piece) ||
        EVP_DigestUpdate(md.context, buffer.data(), static_cast<size_t>(piece)) != 1) {
      Fail("cannot read " + path);
    }
    left -= static_cast<uintmax_t>(piece);
  }
  in.close();
  if (EVP_DigestUpdate(md.context, block.data(), block.size()) != 1)
    Fail("cannot hash");
  const std::string trailer = block + key.TrailerAfter(md.context, stamp);

  std::filesystem::resize_file(path, content_size, error);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (error || !out.write(trailer.data(), static_cast<std::streamsize>(trailer.size())) ||
      !out.flush()) {
    Fail("cannot write " + path);
  }
}

std::optional<BuildTarget> ProgramBuildTarget(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (error || !in)
    Fail("cannot read " + path);
  const auto block = ReadTargetSection(in, ContentSize(in, size));
  return block ? ReadBuildTarget(*block) : std::nullopt;
}

}  // namespace gamelogin
