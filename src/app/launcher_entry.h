// The program entry: prepares the profile and the update paths, asks the
// development-build question, then runs the launcher and its shutdown steps.
#pragma once

namespace gamelogin {

int RunLauncher(int argc, char** argv);

}  // namespace gamelogin
