# The Flash Player emulator that the launcher carries inside itself. scripts/setup installs
# the pinned npm package (package.json, package-lock.json) into node_modules/; nothing is
# fetched here. Its files, with their licence texts, are compiled into one compressed
# GResource bundle that the browser library embeds, so that the one program file the
# self-update replaces brings the emulator with it. Source maps are left out: pages never
# ask for them.
#
# Makes generated/flash_player_files.gresource and generated/flash_player_version.h
# (the emulator's name, version, release channel and build date, for the start-up log).

set(GAMELOGIN_FLASH_PACKAGE "${CMAKE_SOURCE_DIR}/node_modules/@ruffle-rs/ruffle")
if(NOT EXISTS "${GAMELOGIN_FLASH_PACKAGE}/ruffle.js")
  message(FATAL_ERROR "The Flash Player emulator is not installed in ${GAMELOGIN_FLASH_PACKAGE}: run scripts/setup (npm ci)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${GAMELOGIN_FLASH_PACKAGE}/package.json" "${CMAKE_SOURCE_DIR}/package-lock.json")

file(READ "${GAMELOGIN_FLASH_PACKAGE}/package.json" _flash_package_json)
string(JSON _flash_version GET "${_flash_package_json}" version)
file(READ "${GAMELOGIN_FLASH_PACKAGE}/ruffle.js" _flash_loader)
string(REGEX MATCH "versionChannel:\"([a-z]+)\"" _ "${_flash_loader}")
set(_flash_channel "${CMAKE_MATCH_1}")
string(REGEX MATCH "buildDate:\"([0-9]+-[0-9]+-[0-9]+)" _ "${_flash_loader}")
set(_flash_build_date "${CMAKE_MATCH_1}")
unset(_flash_loader)

set(_flash_generated "${CMAKE_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${_flash_generated}")
file(CONFIGURE OUTPUT "${_flash_generated}/flash_player_version.h" CONTENT
"// Made by cmake/FlashPlayer.cmake from the installed emulator package.
#pragma once

namespace gamelogin {
inline constexpr const char* kFlashPlayerName = \"Ruffle\";
inline constexpr const char* kFlashPlayerVersion = \"${_flash_version}\";
inline constexpr const char* kFlashPlayerChannel = \"${_flash_channel}\";
inline constexpr const char* kFlashPlayerBuildDate = \"${_flash_build_date}\";
}  // namespace gamelogin
")

file(GLOB _flash_files RELATIVE "${GAMELOGIN_FLASH_PACKAGE}" CONFIGURE_DEPENDS
     "${GAMELOGIN_FLASH_PACKAGE}/*.js" "${GAMELOGIN_FLASH_PACKAGE}/*.wasm")
list(SORT _flash_files)
set(_flash_xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/gamelogin/flash-player\">\n")
set(_flash_deps "")
foreach(file ${_flash_files})
  string(APPEND _flash_xml "    <file compressed=\"true\">${file}</file>\n")
  list(APPEND _flash_deps "${GAMELOGIN_FLASH_PACKAGE}/${file}")
endforeach()
foreach(file LICENSE_MIT LICENSE_APACHE)
  string(APPEND _flash_xml "    <file compressed=\"true\" alias=\"licenses/${file}\">${GAMELOGIN_FLASH_PACKAGE}/${file}</file>\n")
  list(APPEND _flash_deps "${GAMELOGIN_FLASH_PACKAGE}/${file}")
endforeach()
file(GLOB _flash_notices CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/licenses/flash-player/*")
foreach(path ${_flash_notices})
  get_filename_component(file "${path}" NAME)
  string(APPEND _flash_xml "    <file compressed=\"true\" alias=\"licenses/${file}\">${path}</file>\n")
  list(APPEND _flash_deps "${path}")
endforeach()
string(APPEND _flash_xml "  </gresource>\n</gresources>\n")
file(CONFIGURE OUTPUT "${_flash_generated}/flash_player_files.gresource.xml" CONTENT "${_flash_xml}")

set(GAMELOGIN_FLASH_BUNDLE "${_flash_generated}/flash_player_files.gresource")
add_custom_command(
  OUTPUT "${GAMELOGIN_FLASH_BUNDLE}"
  COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=${GAMELOGIN_FLASH_PACKAGE}
          --target=${GAMELOGIN_FLASH_BUNDLE} "${_flash_generated}/flash_player_files.gresource.xml"
  DEPENDS "${_flash_generated}/flash_player_files.gresource.xml" ${_flash_deps}
  COMMENT "Compressing the Flash Player emulator's files")
add_custom_target(gamelogin_flash_bundle DEPENDS "${GAMELOGIN_FLASH_BUNDLE}")

# The bundle goes into the browser library as read-only data, as it is: the program maps
# it with the rest of its file and pages in only what is read.
set(GAMELOGIN_FLASH_BUNDLE_C "${_flash_generated}/flash_player_bundle.c")
file(CONFIGURE OUTPUT "${GAMELOGIN_FLASH_BUNDLE_C}" CONTENT
"// Made by cmake/FlashPlayer.cmake: the emulator's compressed files.
__asm__(\".section .rodata\\n\"
        \".balign 16\\n\"
        \".global gamelogin_flash_bundle\\n\"
        \"gamelogin_flash_bundle:\\n\"
        \".incbin \\\"${GAMELOGIN_FLASH_BUNDLE}\\\"\\n\"
        \".global gamelogin_flash_bundle_end\\n\"
        \"gamelogin_flash_bundle_end:\\n\"
        \".previous\\n\");
")
set_source_files_properties("${GAMELOGIN_FLASH_BUNDLE_C}" PROPERTIES
                            OBJECT_DEPENDS "${GAMELOGIN_FLASH_BUNDLE}")
