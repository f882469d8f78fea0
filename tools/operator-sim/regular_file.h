// Reading a file that the simulator serves.
#pragma once

#include <string>

namespace operator_sim {

// Reads a regular file without following a symbolic link in its last component, so a link
// placed in a served folder cannot hand out a file from elsewhere. False when it cannot.
bool ReadRegularFile(const std::string& path, std::string& content);

}  // namespace operator_sim
