# Named resources compiled into the program (GResource). Every file listed in
# resources/gamelogin.gresource.xml is embedded; the bundle is linked into the
# program and into the unit tests, which read resources through the platform layer.
set(GAMELOGIN_RESOURCE_XML "${CMAKE_SOURCE_DIR}/resources/gamelogin.gresource.xml")
set(GAMELOGIN_RESOURCE_C "${CMAKE_BINARY_DIR}/generated/gamelogin_resources.c")
execute_process(
  COMMAND ${GLIB_COMPILE_RESOURCES} --generate-dependencies --sourcedir=${CMAKE_SOURCE_DIR}/resources ${GAMELOGIN_RESOURCE_XML}
  OUTPUT_VARIABLE _resource_deps OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\n" ";" _resource_deps "${_resource_deps}")
add_custom_command(
  OUTPUT ${GAMELOGIN_RESOURCE_C}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${GLIB_COMPILE_RESOURCES} --generate-source --sourcedir=${CMAKE_SOURCE_DIR}/resources
          --target=${GAMELOGIN_RESOURCE_C} ${GAMELOGIN_RESOURCE_XML}
  DEPENDS ${GAMELOGIN_RESOURCE_XML} ${_resource_deps}
  COMMENT "Embedding resources")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAMELOGIN_RESOURCE_XML})
add_library(gamelogin_resources OBJECT ${GAMELOGIN_RESOURCE_C})
target_link_libraries(gamelogin_resources PUBLIC PkgConfig::GIO)
