// Resources from the GResource bundle linked into the program, under "/gamelogin/<name>".
#pragma once

#include "platform/resources.h"

namespace gamelogin {

class GResourceResources : public ResourceSource {
 public:
  std::optional<std::string> Find(std::string_view name) const override;
};

}  // namespace gamelogin
