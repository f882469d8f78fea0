// Desktop entries on a Linux desktop: the file is made executable, and the trust mark is
// the GIO metadata attribute that file managers ask for.
#pragma once

#include "platform/desktop_entries.h"

namespace gamelogin {

class LinuxDesktopEntries : public DesktopEntries {
 public:
  void Write(const std::string& path, const std::string& text) const override;
  Result<void> MarkTrusted(const std::string& path) const override;
};

}  // namespace gamelogin
