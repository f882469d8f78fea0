# Turns the operator profile file (GAMELOGIN_PROFILE) into compiled-in C++:
#   generated/builtin_profile.cpp           BuiltInProfile() with the file's values
#   generated/builtin_profile_settings.h    which file and hosts were compiled in
#
# The members and their kinds are read from the LauncherProfile declaration, so the
# file and the record cannot drift apart silently: a member missing from the file, a
# name the record does not have, a repeated name or a malformed switch or number
# fails the configure. A new operator is one more file in profiles/.
#
# Values are never handled as CMake lists (";" and brackets in them survive) and are
# written into the C++ source byte by byte: printable ASCII as is, everything else
# (UTF-8 sequences, quotes, backslashes, "?") as three-digit octal escapes, which
# cannot run into the following character.

set(_profile_header "${CMAKE_SOURCE_DIR}/src/startup/launcher_profile.h")
set(_profile_generated "${CMAKE_BINARY_DIR}/generated")

function(_profile_fail text)
  message(FATAL_ERROR "Operator profile ${GAMELOGIN_PROFILE}: ${text}")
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

_profile_check_host(GAMELOGIN_LOGIN_HOST)
_profile_check_host(GAMELOGIN_RESOURCE_HOST)
if(NOT EXISTS "${GAMELOGIN_PROFILE}" OR IS_DIRECTORY "${GAMELOGIN_PROFILE}")
  _profile_fail("no such file (set GAMELOGIN_PROFILE to a file in profiles/)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${GAMELOGIN_PROFILE}"
                                                               "${_profile_header}")

_profile_read_members(_profile_members)

file(READ "${GAMELOGIN_PROFILE}" _profile_text)
# An editor's byte-order mark is not part of the first line.
string(SUBSTRING "${_profile_text}" 0 3 _profile_head)
string(HEX "${_profile_head}" _profile_head)
if(_profile_head STREQUAL "efbbbf")
  string(SUBSTRING "${_profile_text}" 3 -1 _profile_text)
endif()

set(_profile_line_number 0)
while(NOT "${_profile_text}" STREQUAL "")
  _profile_pop_line(_profile_text _profile_line)
  math(EXPR _profile_line_number "${_profile_line_number} + 1")
  string(STRIP "${_profile_line}" _profile_line)
  if("${_profile_line}" STREQUAL "" OR "${_profile_line}" MATCHES "^[;#]")
    continue()
  endif()
  string(FIND "${_profile_line}" "=" _profile_eq)
  if(_profile_eq EQUAL -1)
    _profile_fail("line ${_profile_line_number} is not Name=Value")
  endif()
  string(SUBSTRING "${_profile_line}" 0 ${_profile_eq} _profile_name)
  string(STRIP "${_profile_name}" _profile_name)
  math(EXPR _profile_eq "${_profile_eq} + 1")
  string(SUBSTRING "${_profile_line}" ${_profile_eq} -1 _profile_value)
  string(STRIP "${_profile_value}" _profile_value)
  if(NOT "${_profile_name}" MATCHES "^[A-Za-z_][A-Za-z0-9_]*$"
     OR NOT DEFINED _profile_kind_${_profile_name})
    _profile_fail("line ${_profile_line_number}: \"${_profile_name}\" is not a member of LauncherProfile")
  endif()
  if(DEFINED _profile_value_${_profile_name})
    _profile_fail("line ${_profile_line_number}: ${_profile_name} is given twice")
  endif()
  string(REPLACE "{LOGIN_HOST}" "${GAMELOGIN_LOGIN_HOST}" _profile_value "${_profile_value}")
  string(REPLACE "{RESOURCE_HOST}" "${GAMELOGIN_RESOURCE_HOST}" _profile_value "${_profile_value}")
  set(_profile_value_${_profile_name} "${_profile_value}")
endwhile()

set(_profile_assignments "")
foreach(_profile_name IN LISTS _profile_members)
  if(NOT DEFINED _profile_value_${_profile_name})
    _profile_fail("the member ${_profile_name} is missing")
  endif()
  set(_profile_value "${_profile_value_${_profile_name}}")
  set(_profile_kind "${_profile_kind_${_profile_name}}")
  if(_profile_kind STREQUAL "text")
    _profile_cpp_literal("${_profile_value}" _profile_cpp)
    set(_profile_cpp "${_profile_cpp}s")
  elseif(_profile_kind STREQUAL "switch")
    if(NOT "${_profile_value}" MATCHES "^[01]$")
      _profile_fail("${_profile_name} is a switch and must be 0 or 1, not \"${_profile_value}\"")
    endif()
    if(_profile_value STREQUAL "1")
      set(_profile_cpp "true")
    else()
      set(_profile_cpp "false")
    endif()
  else()
    # Leading zeros are dropped: they would make an octal C++ literal.
    if(NOT "${_profile_value}" MATCHES "^(-?)0*([0-9]+)$")
      _profile_fail("${_profile_name} must be a decimal number, not \"${_profile_value}\"")
    endif()
    set(_profile_cpp "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    string(LENGTH "${_profile_cpp}" _profile_digits)
    if(_profile_digits GREATER 11 OR _profile_cpp LESS -2147483648
       OR _profile_cpp GREATER 2147483647)
      _profile_fail("${_profile_name} does not fit a 32-bit number: ${_profile_value}")
    endif()
    if(_profile_cpp STREQUAL "-2147483648")
      set(_profile_cpp "INT32_MIN")
    endif()
  endif()
  string(APPEND _profile_assignments "  profile.${_profile_name} = ${_profile_cpp};\n")
endforeach()

file(WRITE "${_profile_generated}/builtin_profile.cpp.new"
"// Generated from the operator profile at configure time; edit the profile file instead.
#include <cstdint>
#include <string>

#include \"startup/launcher_profile.h\"

namespace gamelogin {

using namespace std::string_literals;

LauncherProfile BuiltInProfile() {
  LauncherProfile profile;
${_profile_assignments}  return profile;
}

}  // namespace gamelogin
")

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

# Copy only on change, so a re-configure with the same profile rebuilds nothing.
foreach(_profile_file builtin_profile.cpp builtin_profile_settings.h)
  file(COPY_FILE "${_profile_generated}/${_profile_file}.new" "${_profile_generated}/${_profile_file}"
       ONLY_IF_DIFFERENT)
  file(REMOVE "${_profile_generated}/${_profile_file}.new")
endforeach()

set(GAMELOGIN_PROFILE_SOURCES "${_profile_generated}/builtin_profile.cpp")
