# The browser build's libraries: the same Debian 12 sources as the desktop's, compiled with emcc
# once by scripts/web-deps.sh into a cache outside the tree (it prints the prefix, and does
# nothing when the cache is already there). They are given the names the desktop build's
# packages have, so the rest of the build is the same for both.
set(YOMIKA_WEB_DEPS "" CACHE PATH "A prefix of libraries built for the browser (empty: scripts/web-deps.sh makes one)")
if(YOMIKA_WEB_DEPS)
  set(web_prefix ${YOMIKA_WEB_DEPS})
else()
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-deps.sh
    OUTPUT_VARIABLE web_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE web_deps_status)
  if(NOT web_deps_status EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps.sh could not build the browser's libraries")
  endif()
endif()
set(YOMIKA_WEB_PREFIX ${web_prefix} CACHE INTERNAL "the prefix of the browser's libraries")
message(STATUS "Browser libraries: ${web_prefix}")

# An imported target of static libraries in the prefix (full paths: emcc would take -lSDL2_mixer
# for its own port, which it cannot download).
function(yomika_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(name IN LISTS ARGN)
    if(TARGET ${name})
      list(APPEND files ${name})
    elseif(EXISTS ${web_prefix}/lib/lib${name}.a)
      list(APPEND files ${web_prefix}/lib/lib${name}.a)
    else()
      message(FATAL_ERROR "${web_prefix}/lib/lib${name}.a is missing: remove the prefix and build again")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_prefix}/include;${web_prefix}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

yomika_web_library(PkgConfig::SDL2 SDL2)
yomika_web_library(PkgConfig::SDL2_IMAGE SDL2_image webp PkgConfig::SDL2)
yomika_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype PkgConfig::SDL2)
yomika_web_library(PkgConfig::SDL2_MIXER SDL2_mixer PkgConfig::SDL2)
yomika_web_library(PkgConfig::PLIST plist-2.0)
yomika_web_library(SQLite::SQLite3 sqlite3)
yomika_web_library(ZLIB::ZLIB z)
# GL, EGL and threads come with emscripten itself.
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
add_library(OpenGL::EGL INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# A changed script makes other libraries: configure again when it changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web-deps.sh)
