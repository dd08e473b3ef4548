# Pictures of the game's key screens, played through the script harness with real pixels at
# 540 × 960, 720 × 1280 and 540 × 1170, and one contact sheet per size (not part of ALL):
#   cmake --build --preset release --target gallery
# The pictures land in ${PROJECT_BINARY_DIR}/gallery/<size>/, the sheets beside them as
# gallery-<size>.png. Every script in tools/gallery/scripts/ is played; more scripts (from
# another folder) can be appended to YOMIKA_GALLERY_SCRIPTS before this file is included.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB yomika_gallery_scripts CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/tools/gallery/scripts/*.txt)
list(APPEND YOMIKA_GALLERY_SCRIPTS ${yomika_gallery_scripts})

add_custom_target(gallery
  COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tools/gallery/run_gallery.py
          --game $<TARGET_FILE:yomika> --resources ${YOMIKA_RESOURCE_DIR}
          --out ${PROJECT_BINARY_DIR}/gallery ${YOMIKA_GALLERY_SCRIPTS}
  DEPENDS yomika resources
  COMMENT "Rendering the gallery of screens into ${PROJECT_BINARY_DIR}/gallery"
  USES_TERMINAL
  VERBATIM)

# The four playthroughs' pictures belong to the same look at the game.
if(TARGET gallery_playthroughs)
  add_dependencies(gallery gallery_playthroughs)
endif()
