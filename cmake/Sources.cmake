# Each folder's sources are collected by glob so that adding a file needs no edit here;
# CONFIGURE_DEPENDS re-globs on every build.
function(yomika_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A static library from the sources of the given folders. DEPS are the libraries whose headers
# this one's headers include: its users compile against them too. PRIVATE_DEPS serve its own
# sources only: its users link them (a static library cannot) but never see their headers, include
# folders or definitions, so that code above a layer cannot lean on what the layer hides.
function(yomika_library name)
  cmake_parse_arguments(arg "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  yomika_sources(srcs ${arg_DIRS})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_DEPS} PRIVATE ${arg_PRIVATE_DEPS})
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt.
function(yomika_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
