# The JNI bridge library, built for a given host class. platform/android builds the library the
# phone loads; the tests build a variant for their own host class.

set(YOMIKA_JNI_BRIDGE_DIR ${CMAKE_CURRENT_LIST_DIR})

# The part of a native method's symbol that names its class, by the JNI rule: "/" becomes "_",
# "_" becomes "_1", and any other character that is not a letter or digit becomes "_0" and its
# four hexadecimal digits ("$" of nested classes: "_00024"). Dots are taken as "/".
function(yomika_jni_mangle out class)
  string(REPLACE "." "/" class "${class}")
  set(identifier "[A-Za-z_$][A-Za-z0-9_$]*")
  if(NOT class MATCHES "^${identifier}(/${identifier})*$")
    message(FATAL_ERROR "'${class}' is not a Java class name such as jp/yomika/game/YomikaActivity")
  endif()
  set(result "")
  string(LENGTH "${class}" length)
  math(EXPR last "${length} - 1")
  foreach(i RANGE ${last})
    string(SUBSTRING "${class}" ${i} 1 c)
    if(c STREQUAL "/")
      string(APPEND result "_")
    elseif(c STREQUAL "_")
      string(APPEND result "_1")
    elseif(c MATCHES "^[A-Za-z0-9]$")
      string(APPEND result "${c}")
    else()
      string(HEX "${c}" hex)
      string(APPEND result "_000${hex}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Checks an advertising setting: empty (no advertising) or exactly `length` characters of
# `chars` (a character class without brackets).
function(yomika_check_ad_setting name value length chars)
  if(value STREQUAL "")
    return()
  endif()
  string(LENGTH "${value}" actual)
  if(NOT actual EQUAL length OR NOT value MATCHES "^[${chars}]+$")
    message(FATAL_ERROR "${name} must be empty or ${length} characters of [${chars}]")
  endif()
endfunction()

# yomika_jni_bridge(target CLASS name [BANNER_API_KEY k] [BANNER_SPOT_ID s] [ICON_API_KEY k]
#                   [ICON_SPOT_ID s] [SOURCES extra.cpp...] [DEPS libs...])
function(yomika_jni_bridge target)
  cmake_parse_arguments(arg ""
    "CLASS;BANNER_API_KEY;BANNER_SPOT_ID;ICON_API_KEY;ICON_SPOT_ID" "SOURCES;DEPS" ${ARGN})
  string(REPLACE "." "/" YK_CLASS "${arg_CLASS}")
  yomika_jni_mangle(YK_MANGLED "${YK_CLASS}")
  yomika_check_ad_setting(BANNER_API_KEY "${arg_BANNER_API_KEY}" 40 "0-9a-f")
  yomika_check_ad_setting(ICON_API_KEY "${arg_ICON_API_KEY}" 40 "0-9a-f")
  yomika_check_ad_setting(BANNER_SPOT_ID "${arg_BANNER_SPOT_ID}" 6 "0-9")
  yomika_check_ad_setting(ICON_SPOT_ID "${arg_ICON_SPOT_ID}" 6 "0-9")
  set(YK_BANNER_API_KEY "${arg_BANNER_API_KEY}")
  set(YK_BANNER_SPOT_ID "${arg_BANNER_SPOT_ID}")
  set(YK_ICON_API_KEY "${arg_ICON_API_KEY}")
  set(YK_ICON_SPOT_ID "${arg_ICON_SPOT_ID}")

  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
  configure_file(${YOMIKA_JNI_BRIDGE_DIR}/JniHostConfig.h.in
    ${generated}/platform/android/JniHostConfig.h @ONLY)

  file(GLOB bridge_srcs CONFIGURE_DEPENDS ${YOMIKA_JNI_BRIDGE_DIR}/*.cpp)
  add_library(${target} SHARED ${bridge_srcs} ${arg_SOURCES})
  target_include_directories(${target} PRIVATE ${generated}
    ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
  target_link_libraries(${target} PRIVATE yk_game yk_sdl ${arg_DEPS})
  # Only the JNI entry points leave the library; a missing symbol fails the link, not the
  # phone's System.loadLibrary.
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
endfunction()
