// Which launcher a build is for: the operator it is built for and its edition (the
// profile's AgentId and ClientKind). A launcher installs only builds for itself, so a
// build of another operator, or the AIR edition, never replaces it even when the same
// key signed both.
//
// Every program carries its own target in the section ".gamelogin_target" (written by
// the generated profile), and the signing tool copies those bytes in front of the
// signature trailer, where the signature covers them:
//   [content][target block][signature trailer]
//   target block: [operator id, 32 bytes, NUL-padded][edition, 4 bytes, big-endian]
//                 ["GAMELOGIN-FOR-V1", 16 bytes]
// Launchers that predate the block read it as part of the content, so they still
// install signed builds that carry it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gamelogin {

inline constexpr std::string_view kBuildTargetMagic = "GAMELOGIN-FOR-V1";
inline constexpr size_t kBuildTargetOperatorSize = 32;
inline constexpr size_t kBuildTargetBlockSize =
    kBuildTargetOperatorSize + 4 + kBuildTargetMagic.size();
// The section name, as the generated profile and the signing tool spell it.
#define GAMELOGIN_BUILD_TARGET_SECTION ".gamelogin_target"

struct BuildTarget {
  std::string OperatorId;
  int32_t Edition = 0;
  bool operator==(const BuildTarget&) const = default;
};

using BuildTargetBlock = std::array<char, kBuildTargetBlockSize>;

// The block of a target; an operator id longer than its field is refused (at compile
// time where the profile's block is made).
constexpr BuildTargetBlock BuildTargetBlockOf(std::string_view operator_id, int32_t edition) {
  if (operator_id.size() > kBuildTargetOperatorSize) {
    throw std::length_error("operator id longer than 32 bytes");
  }
  BuildTargetBlock block{};
  for (size_t i = 0; i < operator_id.size(); ++i) {
    block[i] = operator_id[i];
  }
  const auto bits = static_cast<uint32_t>(edition);
  for (size_t i = 0; i < 4; ++i) {
    block[kBuildTargetOperatorSize + i] = static_cast<char>((bits >> (8 * (3 - i))) & 0xFF);
  }
  for (size_t i = 0; i < kBuildTargetMagic.size(); ++i) {
    block[kBuildTargetOperatorSize + 4 + i] = kBuildTargetMagic[i];
  }
  return block;
}

inline std::string BuildTargetBytes(const BuildTarget& target) {
  const BuildTargetBlock block = BuildTargetBlockOf(target.OperatorId, target.Edition);
  return {block.data(), block.size()};
}

// The target of a block, or none when `block` is not one (wrong size or magic).
std::optional<BuildTarget> ReadBuildTarget(std::string_view block);

// "operator 4417, edition 5", for log lines.
std::string DescribeBuildTarget(const BuildTarget& target);

}  // namespace gamelogin
