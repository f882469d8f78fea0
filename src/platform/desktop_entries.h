// Desktop entries (".desktop" launcher files) written so that the desktop runs them.
#pragma once

#include <string>

#include "util/result.h"

namespace gamelogin {

class DesktopEntries {
 public:
  virtual ~DesktopEntries() = default;

  // Replaces `path` atomically (written beside, then renamed) with `text`, executable by
  // its owner. Throws std::runtime_error when it cannot be written.
  virtual void Write(const std::string& path, const std::string& text) const = 0;

  // Marks the entry trusted for desktops that ask before running a launcher file from the
  // desktop. Fails when the desktop keeps no such mark (nothing is changed).
  virtual Result<void> MarkTrusted(const std::string& path) const = 0;
};

}  // namespace gamelogin
