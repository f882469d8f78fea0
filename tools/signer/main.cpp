// gamelogin-sign: signs launcher builds so that installed launchers accept them.
//   gamelogin-sign --generate-key KEY.pem                 makes a new private key (mode 0600)
//   gamelogin-sign --key KEY.pem [--stamp N] FILE          appends (or replaces) FILE's signature
//
// The signature carries a signing stamp: by default the current time in seconds since 1970
// (UTC). A launcher installs only builds whose stamp is at least its own, so the stamp must
// grow from one published build to the next; --stamp sets it explicitly (for example on a
// signing machine whose clock cannot be trusted), and must then be given a larger number
// each time. A launcher program names the launcher it is (operator and edition) in a
// section of its own; the signature covers that name too, so that only that launcher
// installs the build.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "update/publisher_signing.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: gamelogin-sign --generate-key KEY.pem\n"
               "       gamelogin-sign --key KEY.pem [--stamp N] FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "--generate-key" && argc == 3) {
      gamelogin::SigningKey::Generate().SavePemExclusive(argv[2]);
      return 0;
    }
    if (command == "--key" &&
        (argc == 4 || (argc == 6 && std::string_view(argv[3]) == "--stamp"))) {
      uint64_t stamp = gamelogin::SigningStampNow();
      if (argc == 6) {
        const std::optional<uint64_t> given = gamelogin::ParseSigningStamp(argv[4]);
        if (!given) {
          std::fprintf(stderr, "gamelogin-sign: the stamp must be a whole number: %s\n", argv[4]);
          return 2;
        }
        stamp = *given;
      }
      gamelogin::SignFile(argv[argc - 1], gamelogin::SigningKey::LoadPem(argv[2]), stamp);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gamelogin-sign: %s\n", e.what());
    return 1;
  }
  return Usage();
}
