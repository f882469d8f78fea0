// How the launcher's own URI scheme answers for the Flash Player emulator's files. The
// pages' loader fetches the emulator's script chunk and WebAssembly module from there, so
// every answer carries real HTTP headers: without a Content-Type the module cannot be
// compiled as it streams in, and without Access-Control-Allow-Origin a page's fetch of it
// fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gamelogin {

inline constexpr const char* kFlashPlayerScheme = "gamelogin-flash";
// The folder every file of the emulator is served from (the loader's public path).
inline constexpr const char* kFlashPlayerBase = "gamelogin-flash://player/";
// Where the files lie in the program's resources, under their own names.
inline constexpr const char* kFlashPlayerResourceFolder = "/gamelogin/flash-player/";
// The loader itself, which the pages get as a user script rather than by address.
inline constexpr const char* kFlashPlayerLoader = "ruffle.js";

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct FlashFileAnswer {
  std::string ResourcePath;  // the file in the program's resources
  HttpHeaders Headers;       // Content-Type first
};

// The answer for a requested address: its file and headers when the address names a
// script or WebAssembly file directly in the public folder (query and fragment ignored);
// none for anything else, which is answered as not found.
std::optional<FlashFileAnswer> FlashFileFor(std::string_view uri);

// Headers of a "not found" answer: the page's fetch then fails with a status it can read.
HttpHeaders FlashNotFoundHeaders();

}  // namespace gamelogin
