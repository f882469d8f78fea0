// Resources held in memory, for tests that need a resource missing, empty or different
// from the one compiled into the program.
#pragma once

#include <map>
#include <string>

#include "platform/resources.h"
#include "util/text.h"

namespace gamelogin::testing {

class FakeResources : public ResourceSource {
 public:
  FakeResources() = default;
  FakeResources(std::initializer_list<std::pair<const std::string, std::string>> entries)
      : entries_(entries) {}

  std::optional<std::string> Find(std::string_view name) const override {
    for (const auto& [stored, bytes] : entries_) {
      if (EqualsIgnoreCase(stored, name)) {
        return bytes;
      }
    }
    return std::nullopt;
  }

 private:
  std::map<std::string, std::string> entries_;
};

}  // namespace gamelogin::testing
