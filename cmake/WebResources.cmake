# The browser build's resources and icon, made by a native release build of the same sources
# in <build>/native (the resource tools run on this machine, not in a browser). Its resource
# build redoes only what changed, so this costs little after the first time.
include(ExternalProject)
set(YOMIKA_NATIVE_DIR ${PROJECT_BINARY_DIR}/native)
set(YOMIKA_RESOURCE_DIR ${YOMIKA_NATIVE_DIR}/resources CACHE INTERNAL "built resources")
set(YOMIKA_WEB_RESOURCE_DIR ${YOMIKA_NATIVE_DIR}/resources-web CACHE INTERNAL
  "the browser's forms of built resources")
set(YOMIKA_RESOURCE_STAMP ${YOMIKA_NATIVE_DIR}/resources/resources.stamp CACHE INTERNAL
  "touched when the resources change")
set(YOMIKA_ICON_DIR ${YOMIKA_NATIVE_DIR}/platform/desktop/install/icons CACHE INTERNAL
  "the doll's icons by size")
ExternalProject_Add(native_resources
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${YOMIKA_NATIVE_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DYOMIKA_SANITIZE=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${YOMIKA_NATIVE_DIR} --target resources desktop-install-files
  BUILD_BYPRODUCTS ${YOMIKA_RESOURCE_STAMP}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
add_custom_target(resources DEPENDS native_resources)
