#include "update/build_target.h"

namespace gamelogin {

std::optional<BuildTarget> ReadBuildTarget(std::string_view block) {
  if (block.size() != kBuildTargetBlockSize ||
      block.substr(kBuildTargetOperatorSize + 4) != kBuildTargetMagic) {
    return std::nullopt;
  }
  BuildTarget target;
  const std::string_view id = block.substr(0, kBuildTargetOperatorSize);
  target.OperatorId = std::string(id.substr(0, id.find('\0')));
  uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i) {
    bits = (bits << 8) | static_cast<uint8_t>(block[kBuildTargetOperatorSize + i]);
  }
  target.Edition = static_cast<int32_t>(bits);
  return target;
}

std::string DescribeBuildTarget(const BuildTarget& target) {
  return "operator " + target.OperatorId + ", edition " + std::to_string(target.Edition);
}

}  // namespace gamelogin
