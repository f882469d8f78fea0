# Turns operator profile files into compiled-in C++. For the build's profile
# (GAMELOGIN_PROFILE) it makes
#   generated/gamelogin_profile/builtin_profile.cpp   BuiltInProfile() with the file's values
#   generated/builtin_profile_settings.h              which file and hosts were compiled in
# and the library gamelogin_profile around the first. Every program that uses the core
# links one profile library: gamelogin_add_profile() makes more of them, so the same
# program can be built a second time with another profile (the tests do).
#
# A profile may be given as several files, a base and overrides: a later file's members
# replace the earlier ones, so a variant holds only what differs from its base.
#
# The members and their kinds are read from the LauncherProfile declaration, so the
# files and the record cannot drift apart silently: a member missing after merging, a
# name the record does not have, a name repeated within one file or a malformed switch
# or number fails the configure. A new operator is one more file in profiles/.
#
# Values are never handled as CMake lists (";" and brackets in them survive) and are
# written into the C++ source byte by byte: printable ASCII as is, everything else
# (UTF-8 sequences, quotes, backslashes, "?") as three-digit octal escapes, which
# cannot run into the following character.

set(_profile_header "${CMAKE_SOURCE_DIR}/src/startup/launcher_profile.h")
set(_profile_generated "${CMAKE_BINARY_DIR}/generated")

function(_profile_fail profile text)
  message(FATAL_ERROR "Operator profile ${profile}: ${text}")
endfunction()

# Moves the first line of the text in `text_var` (without its LF) into `line_var`.
function(_profile_pop_line text_var line_var)
  string(FIND "${${text_var}}" "\n" pos)
  if(pos EQUAL -1)
    set(${line_var} "${${text_var}}" PARENT_SCOPE)
    set(${text_var} "" PARENT_SCOPE)
  else()
    string(SUBSTRING "${${text_var}}" 0 ${pos} line)
    math(EXPR next "${pos} + 1")
    string(SUBSTRING "${${text_var}}" ${next} -1 rest)
    set(${line_var} "${line}" PARENT_SCOPE)
    set(${text_var} "${rest}" PARENT_SCOPE)
  endif()
endfunction()

# A C++ string literal holding exactly the bytes of `value`.
function(_profile_cpp_literal value out_var)
  string(HEX "${value}" hex)
  string(LENGTH "${hex}" hex_length)
  set(literal "")
  set(i 0)
  while(i LESS hex_length)
    string(SUBSTRING "${hex}" ${i} 2 pair)
    math(EXPR code "0x${pair}")
    if(code GREATER_EQUAL 32 AND code LESS 127 AND NOT code EQUAL 34 AND NOT code EQUAL 92
       AND NOT code EQUAL 63)
      string(ASCII ${code} char)
      string(APPEND literal "${char}")
    else()
      math(EXPR high "${code} / 64")
      math(EXPR middle "(${code} / 8) % 8")
      math(EXPR low "${code} % 8")
      string(APPEND literal "\\${high}${middle}${low}")
    endif()
    math(EXPR i "${i} + 2")
  endwhile()
  set(${out_var} "\"${literal}\"" PARENT_SCOPE)
endfunction()

# Members of LauncherProfile in declared order, with their kinds (text, switch, number).
function(_profile_read_members names_var)
  file(READ "${_profile_header}" header)
  string(FIND "${header}" "struct LauncherProfile {" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${_profile_header}: no LauncherProfile declaration")
  endif()
  string(SUBSTRING "${header}" ${start} -1 body)
  string(FIND "${body}" "\n};" end)
  string(SUBSTRING "${body}" 0 ${end} body)
  _profile_pop_line(body line)
  set(names "")
  while(NOT "${body}" STREQUAL "")
    _profile_pop_line(body line)
    string(STRIP "${line}" line)
    if("${line}" STREQUAL "" OR "${line}" MATCHES "^//")
      continue()
    endif()
    if(NOT "${line}" MATCHES "^(std::string|bool|int32_t) ([A-Za-z_][A-Za-z0-9_]*)( = [^;]*)?;$")
      message(FATAL_ERROR "${_profile_header}: cannot read the LauncherProfile member \"${line}\"")
    endif()
    if(CMAKE_MATCH_1 STREQUAL "std::string")
      set(kind text)
    elseif(CMAKE_MATCH_1 STREQUAL "bool")
      set(kind switch)
    else()
      set(kind number)
    endif()
    list(APPEND names ${CMAKE_MATCH_2})
    set(_profile_kind_${CMAKE_MATCH_2} ${kind} PARENT_SCOPE)
  endwhile()
  set(${names_var} ${names} PARENT_SCOPE)
endfunction()

function(_profile_check_host setting)
  if(NOT "${${setting}}" MATCHES "^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]+)?$")
    message(FATAL_ERROR "${setting} must be a host or host:port, not \"${${setting}}\"")
  endif()
endfunction()

# Reads one profile file into the caller's _profile_value_<member>, replacing what an
# earlier file gave, and notes in _profile_origin_<member> which file the value came from.
function(_profile_read_file file)
  if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
    _profile_fail("${file}" "no such file")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")

  file(READ "${file}" text)
  # An editor's byte-order mark is not part of the first line.
  string(SUBSTRING "${text}" 0 3 head)
  string(HEX "${head}" head)
  if(head STREQUAL "efbbbf")
    string(SUBSTRING "${text}" 3 -1 text)
  endif()

  set(line_number 0)
  while(NOT "${text}" STREQUAL "")
    _profile_pop_line(text line)
    math(EXPR line_number "${line_number} + 1")
    string(STRIP "${line}" line)
    if("${line}" STREQUAL "" OR "${line}" MATCHES "^[;#]")
      continue()
    endif()
    string(FIND "${line}" "=" eq)
    if(eq EQUAL -1)
      _profile_fail("${file}" "line ${line_number} is not Name=Value")
    endif()
    string(SUBSTRING "${line}" 0 ${eq} name)
    string(STRIP "${name}" name)
    math(EXPR eq "${eq} + 1")
    string(SUBSTRING "${line}" ${eq} -1 value)
    string(STRIP "${value}" value)
    if(NOT "${name}" MATCHES "^[A-Za-z_][A-Za-z0-9_]*$" OR NOT DEFINED _profile_kind_${name})
      _profile_fail("${file}" "line ${line_number}: \"${name}\" is not a member of LauncherProfile")
    endif()
    if(DEFINED _profile_seen_${name})
      _profile_fail("${file}" "line ${line_number}: ${name} is given twice")
    endif()
    set(_profile_seen_${name} TRUE)
    string(REPLACE "{LOGIN_HOST}" "${GAMELOGIN_LOGIN_HOST}" value "${value}")
    string(REPLACE "{RESOURCE_HOST}" "${GAMELOGIN_RESOURCE_HOST}" value "${value}")
    set(_profile_value_${name} "${value}" PARENT_SCOPE)
    set(_profile_origin_${name} "${file}" PARENT_SCOPE)
  endwhile()
endfunction()

# Moves <path>.new over <path> only when they differ, so a re-configure with the same
# profile rebuilds nothing.
function(_profile_replace_if_changed path)
  file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.new")
endfunction()

# gamelogin_generate_profile(<out_var> <folder> <file>...): writes <folder>/builtin_profile.cpp,
# BuiltInProfile() with the members of the files merged in order, and sets <out_var> to it.
function(gamelogin_generate_profile out_var folder)
  set(files ${ARGN})
  if(NOT files)
    message(FATAL_ERROR "gamelogin_generate_profile: no profile file given")
  endif()
  foreach(file IN LISTS files)
    _profile_read_file("${file}")
  endforeach()
  list(JOIN files " + " profile)

  set(assignments "")
  foreach(name IN LISTS _profile_members)
    if(NOT DEFINED _profile_value_${name})
      _profile_fail("${profile}" "the member ${name} is missing")
    endif()
    set(value "${_profile_value_${name}}")
    set(origin "${_profile_origin_${name}}")
    set(kind "${_profile_kind_${name}}")
    if(kind STREQUAL "text")
      _profile_cpp_literal("${value}" cpp)
      set(cpp "${cpp}s")
    elseif(kind STREQUAL "switch")
      if(NOT "${value}" MATCHES "^[01]$")
        _profile_fail("${origin}" "${name} is a switch and must be 0 or 1, not \"${value}\"")
      endif()
      if(value STREQUAL "1")
        set(cpp "true")
      else()
        set(cpp "false")
      endif()
    else()
      # Leading zeros are dropped: they would make an octal C++ literal.
      if(NOT "${value}" MATCHES "^(-?)0*([0-9]+)$")
        _profile_fail("${origin}" "${name} must be a decimal number, not \"${value}\"")
      endif()
      set(cpp "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
      string(LENGTH "${cpp}" digits)
      if(digits GREATER 11 OR cpp LESS -2147483648 OR cpp GREATER 2147483647)
        _profile_fail("${origin}" "${name} does not fit a 32-bit number: ${value}")
      endif()
      if(cpp STREQUAL "-2147483648")
        set(cpp "INT32_MIN")
      endif()
    endif()
    string(APPEND assignments "  profile.${name} = ${cpp};\n")
    if(name STREQUAL "AgentId")
      string(REGEX REPLACE "s$" "" target_operator "${cpp}")
    elseif(name STREQUAL "ClientKind")
      set(target_edition "${cpp}")
    endif()
  endforeach()

  set(source "${folder}/builtin_profile.cpp")
  file(WRITE "${source}.new"
"// Generated from the operator profile at configure time; edit the profile file instead.
#include <cstdint>
#include <string>

#include \"startup/launcher_profile.h\"
#include \"update/build_target.h\"

namespace gamelogin {

using namespace std::string_literals;

// The launcher this program is: the signing tool signs these bytes with the program.
[[gnu::used, gnu::section(GAMELOGIN_BUILD_TARGET_SECTION)]] constexpr BuildTargetBlock
    kBuildTargetSection = BuildTargetBlockOf(${target_operator}, ${target_edition});

LauncherProfile BuiltInProfile() {
  LauncherProfile profile;
${assignments}  return profile;
}

}  // namespace gamelogin
")
  _profile_replace_if_changed("${source}")
  set(${out_var} "${source}" PARENT_SCOPE)
endfunction()

# gamelogin_add_profile(<target> <file>...): a library holding BuiltInProfile() of the
# given profile. It is an OBJECT library, so its object goes straight into each program:
# gamelogin_core calls BuiltInProfile(), and an object resolves that call wherever the
# static libraries stand on the link line.
function(gamelogin_add_profile target)
  gamelogin_generate_profile(source "${_profile_generated}/${target}" ${ARGN})
  add_library(${target} OBJECT "${source}")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src")
endfunction()

_profile_check_host(GAMELOGIN_LOGIN_HOST)
_profile_check_host(GAMELOGIN_RESOURCE_HOST)
if(NOT EXISTS "${GAMELOGIN_PROFILE}" OR IS_DIRECTORY "${GAMELOGIN_PROFILE}")
  _profile_fail("${GAMELOGIN_PROFILE}" "no such file (set GAMELOGIN_PROFILE to a file in profiles/)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_profile_header}")

_profile_read_members(_profile_members)
gamelogin_add_profile(gamelogin_profile "${GAMELOGIN_PROFILE}")

_profile_cpp_literal("${GAMELOGIN_PROFILE}" _profile_file_cpp)
_profile_cpp_literal("${GAMELOGIN_LOGIN_HOST}" _profile_login_cpp)
_profile_cpp_literal("${GAMELOGIN_RESOURCE_HOST}" _profile_resource_cpp)
file(WRITE "${_profile_generated}/builtin_profile_settings.h.new"
"// Generated at configure time: the build settings the built-in profile was made from.
#pragma once

#include <string_view>

namespace gamelogin {

inline constexpr std::string_view kBuiltInProfileFile = ${_profile_file_cpp};
inline constexpr std::string_view kBuiltInLoginHost = ${_profile_login_cpp};
inline constexpr std::string_view kBuiltInResourceHost = ${_profile_resource_cpp};

}  // namespace gamelogin
")
_profile_replace_if_changed("${_profile_generated}/builtin_profile_settings.h")
