# The names under which a build meets the desktop and the package manager, chosen in this
# one place and handed to the code through generated/desktop_identity.h:
#   GAMELOGIN_PACKAGE_NAME  the package, the installed program's file name and the folder of
#                           the player's own copy (a launcher is built per operator, so two
#                           operators' launchers install side by side)
#   GAMELOGIN_APP_ID        the desktop-file name (without ".desktop"), the icon name and the
#                           AppStream id: reverse DNS of a domain the operator holds
get_filename_component(_identity_profile "${GAMELOGIN_PROFILE}" NAME_WE)
string(TOLOWER "${_identity_profile}" _identity_profile)
string(REGEX REPLACE "[^a-z0-9]+" "-" _identity_profile "${_identity_profile}")
string(REGEX REPLACE "[^A-Za-z0-9]" "" _identity_component "${_identity_profile}")
set(GAMELOGIN_PACKAGE_NAME "gamelogin-${_identity_profile}" CACHE STRING
    "Package name, installed program name and the folder of each player's own copy")
set(GAMELOGIN_APP_ID "org.gamelogin.launcher${_identity_component}" CACHE STRING
    "Desktop-file name, icon name and AppStream id (reverse DNS)")
if(NOT GAMELOGIN_PACKAGE_NAME MATCHES "^[a-z0-9][a-z0-9+.-]+$")
  message(FATAL_ERROR "GAMELOGIN_PACKAGE_NAME must be a Debian package name (a-z, 0-9, +, -, .), not \"${GAMELOGIN_PACKAGE_NAME}\"")
endif()
if(NOT GAMELOGIN_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "GAMELOGIN_APP_ID must be reverse DNS (org.example.launcher), not \"${GAMELOGIN_APP_ID}\"")
endif()

file(WRITE "${CMAKE_BINARY_DIR}/generated/desktop_identity.h.new"
"// Generated at configure time from GAMELOGIN_PACKAGE_NAME and GAMELOGIN_APP_ID.
#pragma once

#include <string_view>

namespace gamelogin {

// The package, the installed program's file name, and the folder of the player's own copy.
inline constexpr std::string_view kPackageName = \"${GAMELOGIN_PACKAGE_NAME}\";
// The desktop-file name without \".desktop\", which is also the icon's name in the theme.
inline constexpr std::string_view kDesktopAppId = \"${GAMELOGIN_APP_ID}\";

}  // namespace gamelogin
")
file(COPY_FILE "${CMAKE_BINARY_DIR}/generated/desktop_identity.h.new"
     "${CMAKE_BINARY_DIR}/generated/desktop_identity.h" ONLY_IF_DIFFERENT)
file(REMOVE "${CMAKE_BINARY_DIR}/generated/desktop_identity.h.new")
