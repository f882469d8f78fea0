#include "update/build_limits.h"

#include <sys/statvfs.h>

#include <stdexcept>

namespace gamelogin {
namespace {

constexpr std::chrono::seconds kDeadlineBase{120};
constexpr int64_t kSlowLineBytesPerSecond = 32 * 1024;

std::string Bytes(int64_t count) {
  return std::to_string(count) + " bytes";
}

}  // namespace

int64_t MaxBuildBytes(int32_t max_build_mib) {
  return max_build_mib > 0 ? int64_t{max_build_mib} << 20 : kDefaultMaxBuildBytes;
}

std::chrono::milliseconds BuildDeadline(int64_t announced, int64_t cap) {
  const int64_t length = announced >= 0 ? announced : cap;
  return kDeadlineBase + std::chrono::milliseconds(length * 1000 / kSlowLineBytesPerSecond);
}

int64_t FreeBytesIn(const std::string& folder) {
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) {
    return INT64_MAX;
  }
  const unsigned long long bytes =
      static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
  return bytes > static_cast<unsigned long long>(INT64_MAX) ? INT64_MAX
                                                            : static_cast<int64_t>(bytes);
}

void BuildSizeCheck::Announced(int64_t length) {
  announced_ = length;
  if (length > cap_) {
    throw std::runtime_error("the build announces " + Bytes(length) + ", above the cap of " +
                             Bytes(cap_));
  }
  if (length > free_bytes_) {
    throw std::runtime_error("the build announces " + Bytes(length) + ", more than the " +
                             Bytes(free_bytes_) + " free in the temporary folder");
  }
}

void BuildSizeCheck::Arrived(int64_t bytes) {
  received_ += bytes;
  if (announced_ >= 0 && received_ > announced_) {
    throw std::runtime_error("the build grew past its announced " + Bytes(announced_));
  }
  if (received_ > cap_) {
    throw std::runtime_error("the build grew past the cap of " + Bytes(cap_));
  }
  if (received_ > free_bytes_) {
    throw std::runtime_error("the build grew past the " + Bytes(free_bytes_) +
                             " free in the temporary folder");
  }
}

}  // namespace gamelogin
