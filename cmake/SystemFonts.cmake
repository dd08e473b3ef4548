# The game's TrueType faces come from Debian's font packages (resources/fonts.tsv, the one
# table of them). From it: YOMIKA_FONT_PACKAGES for the package's Depends line, and a C++ table
# of the game's names and the packaged paths for the desktop program, which finds the faces
# there once installed.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/fonts.tsv)
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/fonts.tsv yomika_font_lines ENCODING UTF-8)
set(YOMIKA_FONT_PACKAGES)
set(YOMIKA_FONT_NAMES)
set(yomika_font_rows "")
foreach(line IN LISTS yomika_font_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 package)
  list(GET fields 2 path)
  list(APPEND YOMIKA_FONT_NAMES ${name})
  list(APPEND YOMIKA_FONT_PACKAGES ${package})
  string(APPEND yomika_font_rows "    {\"${name}\", \"${path}\", \"${package}\"},\n")
endforeach()
list(REMOVE_DUPLICATES YOMIKA_FONT_PACKAGES)
set(YOMIKA_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${YOMIKA_GENERATED_DIR}/SystemFontTable.inc
  CONTENT "// Made from resources/fonts.tsv by cmake/SystemFonts.cmake: name, path, package.\n${yomika_font_rows}"
  @ONLY)
