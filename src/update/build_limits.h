// The bounds of a build download: a size cap, the free space of the folder it is saved
// in, and an overall deadline derived from its size. A hostile or broken resource host
// can neither fill the disk nor keep the login window locked for longer than a slow but
// real line needs for a build of that size.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace gamelogin {

// The cap of a profile that names none (MaxBuildMiB 0): far above any real build.
inline constexpr int64_t kDefaultMaxBuildBytes = int64_t{256} << 20;

// The profile's MaxBuildMiB in bytes; zero or less means the default.
int64_t MaxBuildBytes(int32_t max_build_mib);

// The overall deadline of a build download: two minutes for connecting and the answer's
// start, plus the build's length at 32 KiB/s (a 256 kbit/s line). An unknown length
// counts as the cap.
std::chrono::milliseconds BuildDeadline(int64_t announced, int64_t cap);

// Bytes that an unprivileged process may still write in the folder's file system; a
// folder that cannot be asked counts as room enough (the writes then report any lack).
int64_t FreeBytesIn(const std::string& folder);

// Watches one build download. Every refusal throws std::runtime_error with an English
// reason, which ends the download like any other error of it.
class BuildSizeCheck {
 public:
  BuildSizeCheck(int64_t cap, int64_t free_bytes) : cap_(cap), free_bytes_(free_bytes) {}

  // The answer announced its length (-1 when it did not).
  void Announced(int64_t length);
  // Another piece arrived.
  void Arrived(int64_t bytes);

 private:
  const int64_t cap_;
  const int64_t free_bytes_;
  int64_t announced_ = -1;
  int64_t received_ = 0;
};

}  // namespace gamelogin
