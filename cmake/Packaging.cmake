# Install rules and packages. `cmake --install` lays out the program with what the desktop
# needs to show it (FHS and freedesktop places, below the prefix):
#   games/<package>                                the launcher (a seed when a package owns it)
#   share/man/man6/<package>.6.gz                  its manual page
#   share/applications/<app id>.desktop            its menu entry
#   share/icons/hicolor/NxN/apps/<app id>.png      its icon at the theme's sizes
#   share/metainfo/<app id>.metainfo.xml           software-centre metadata
#   share/doc/<package>/copyright, licenses/       the project's and the bundled parts' licences
# CPack makes a Debian package and a portable archive from the same rules (scripts/package).
include(GNUInstallDirs)

# Installing builds only the launcher, not the tests and benchmarks of the build folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(GAMELOGIN_PACKAGE_MAINTAINER "gamelogin developers <gamelogin@example.org>" CACHE STRING
    "Who builds and answers for the package: \"Name <address>\" (Debian's Maintainer field)")
string(REGEX REPLACE " *<.*$" "" GAMELOGIN_DEVELOPER_NAME "${GAMELOGIN_PACKAGE_MAINTAINER}")

# The menu entry's name is the launcher's title, the comment names the game: both as the
# program shows them, from the build's profile.
function(_packaging_profile_texts)
  _profile_read_file("${GAMELOGIN_PROFILE}")
  foreach(member LauncherTitle GameTitle)
    string(REPLACE "%s" "${_profile_value_OperatorPrefix}" text "${_profile_value_${member}}")
    string(REPLACE "%%" "%" text "${text}")
    set(_packaging_${member} "${text}" PARENT_SCOPE)
  endforeach()
endfunction()
_packaging_profile_texts()
set(GAMELOGIN_DESKTOP_NAME "${_packaging_LauncherTitle}")
set(GAMELOGIN_GAME_NAME "${_packaging_GameTitle}")
# The configure time, or SOURCE_DATE_EPOCH where a reproducible build sets it.
string(TIMESTAMP GAMELOGIN_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP GAMELOGIN_COPYRIGHT_YEAR "%Y" UTC)
string(TIMESTAMP _packaging_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)

# Licence texts: the project's LICENSE when it has one, and the folder licenses/ with one
# subfolder per part the program carries from a third party (named after the part).
set(_packaging_doc "${CMAKE_INSTALL_DATADIR}/doc/${GAMELOGIN_PACKAGE_NAME}")
set(_packaging_licences "${_packaging_doc}/licenses")
if(EXISTS "${CMAKE_SOURCE_DIR}/LICENSE")
  install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION "${_packaging_licences}")
  set(GAMELOGIN_LICENSE_PARAGRAPH "License: see-LICENSE\n The text is in /usr/share/doc/${GAMELOGIN_PACKAGE_NAME}/licenses/LICENSE.")
else()
  set(GAMELOGIN_LICENSE_PARAGRAPH "License: all-rights-reserved\n The gamelogin project has not published a licence for its code; all rights are\n reserved by its authors.")
endif()

set(_packaging_out "${CMAKE_BINARY_DIR}/desktop")
# Debian keeps games in /usr/games. The menu entry names the program by its full path under
# the install prefix (scripts/package installs below /usr), which does not depend on what a
# desktop session puts on PATH.
set(_packaging_games games)
set(GAMELOGIN_EXEC "${CMAKE_INSTALL_PREFIX}/${_packaging_games}/${GAMELOGIN_PACKAGE_NAME}")
configure_file(resources/desktop/launcher.desktop.in "${_packaging_out}/${GAMELOGIN_APP_ID}.desktop" @ONLY)
configure_file(resources/desktop/launcher.metainfo.xml.in
               "${_packaging_out}/${GAMELOGIN_APP_ID}.metainfo.xml" @ONLY)
configure_file(resources/desktop/copyright.in "${_packaging_out}/copyright" @ONLY)
string(TOUPPER "${GAMELOGIN_PACKAGE_NAME}" GAMELOGIN_MAN_NAME)
configure_file(resources/desktop/launcher.6.in "${_packaging_out}/${GAMELOGIN_PACKAGE_NAME}.6" @ONLY)

# The program is installed as it was signed: stripping it would break its signature, so a
# package build links it stripped instead (scripts/package).
install(PROGRAMS "$<TARGET_FILE:gamelogin>" DESTINATION "${_packaging_games}"
        RENAME "${GAMELOGIN_PACKAGE_NAME}")
install(FILES "${_packaging_out}/${GAMELOGIN_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_packaging_out}/${GAMELOGIN_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
file(GLOB _packaging_icons CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/icons/*x*.png")
foreach(icon ${_packaging_icons})
  get_filename_component(size "${icon}" NAME_WE)
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps"
          RENAME "${GAMELOGIN_APP_ID}.png")
endforeach()
install(FILES "${_packaging_out}/copyright" DESTINATION "${_packaging_doc}")
if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/licenses")
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/licenses/" DESTINATION "${_packaging_licences}")
endif()

# Debian wants a manual page for every program and a changelog beside the copyright, both
# compressed reproducibly.
execute_process(COMMAND gzip -9n -c "${_packaging_out}/${GAMELOGIN_PACKAGE_NAME}.6"
                OUTPUT_FILE "${_packaging_out}/${GAMELOGIN_PACKAGE_NAME}.6.gz" COMMAND_ERROR_IS_FATAL ANY)
install(FILES "${_packaging_out}/${GAMELOGIN_PACKAGE_NAME}.6.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
set(_packaging_changelog "${_packaging_out}/changelog.Debian")
file(WRITE "${_packaging_changelog}"
"${GAMELOGIN_PACKAGE_NAME} (${PROJECT_VERSION}-1) unstable; urgency=medium

  * Launcher build ${PROJECT_VERSION} for ${GAMELOGIN_GAME_NAME}.

 -- ${GAMELOGIN_PACKAGE_MAINTAINER}  ${_packaging_changelog_date}
")
execute_process(COMMAND gzip -9n -c "${_packaging_changelog}"
                OUTPUT_FILE "${_packaging_changelog}.gz" COMMAND_ERROR_IS_FATAL ANY)
install(FILES "${_packaging_changelog}.gz" DESTINATION "${_packaging_doc}")

set(CPACK_PACKAGE_NAME "${GAMELOGIN_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${GAMELOGIN_DEVELOPER_NAME}")
set(CPACK_PACKAGE_CONTACT "${GAMELOGIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "launcher (login client) of ${GAMELOGIN_GAME_NAME}")
set(CPACK_PACKAGE_DESCRIPTION
"The launcher of ${GAMELOGIN_GAME_NAME}: it shows the login page in its own
skinned window, opens the chosen game server in a resizable game window,
and keeps itself up to date. The installed program is a seed: on a
player's first start it copies itself into the player's data folder and
runs from there, so that each player's copy can update itself.")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES OFF)
set(CPACK_PACKAGE_FILE_NAME "${GAMELOGIN_PACKAGE_NAME}-${PROJECT_VERSION}-portable-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the link step does not show: the libraries the launcher opens when a feature first
# needs them (HTTP, the publisher check, the StatusNotifier tray), WebKit's sandbox, and a
# font for the launcher's Chinese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4, libssl3, libayatana-appindicator3-1, bubblewrap, xdg-dbus-proxy, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
