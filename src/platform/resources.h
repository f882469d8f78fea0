// Named resources compiled into the program: images, the built-in configuration text and
// opaque helper files. Callers look them up by name and skip a missing optional one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gamelogin {

class ResourceSource {
 public:
  virtual ~ResourceSource() = default;

  // The bytes of the resource `name` (matched without regard to case), or nullopt when
  // the program carries no such resource.
  virtual std::optional<std::string> Find(std::string_view name) const = 0;
};

}  // namespace gamelogin
