// gamelogin-sign: signs launcher builds so that installed launchers accept them.
//   gamelogin-sign --generate-key KEY.pem   makes a new private key (mode 0600)
//   gamelogin-sign --key KEY.pem FILE        appends (or replaces) FILE's signature
#include <cstdio>
#include <exception>
#include <string>

#include "update/publisher_signing.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: gamelogin-sign --generate-key KEY.pem\n"
               "       gamelogin-sign --key KEY.pem FILE\n");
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
    if (command == "--key" && argc == 4) {
      gamelogin::SignFile(argv[3], gamelogin::SigningKey::LoadPem(argv[2]));
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gamelogin-sign: %s\n", e.what());
    return 1;
  }
  return Usage();
}
