# The playthroughs' pictures: the four players played again with real pixels, a PNG at each
# key moment, at two window sizes, and a contact sheet of each set. Built only on request:
#   cmake --build --preset release --target gallery_playthroughs
# (the gallery target makes these too).
set(yomika_gallery_dir ${PROJECT_BINARY_DIR}/gallery/playthroughs)
set(yomika_gallery_commands)
foreach(window 540x960 540x1170)
  set(shots ${yomika_gallery_dir}/${window})
  list(APPEND yomika_gallery_commands
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${shots}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shots})
  foreach(player IN LISTS yomika_players)
    list(APPEND yomika_gallery_commands
      COMMAND ${CMAKE_COMMAND} -E env LP_NUM_THREADS=2
              ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_SOURCE_DIR}/playthroughs_test.py
              $<TARGET_FILE:yomika> ${player} --render gl --window ${window} --shots ${shots})
  endforeach()
  list(APPEND yomika_gallery_commands
    COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/resources/contact_sheet.py
            --pictures ${shots} --out ${yomika_gallery_dir}/contact-sheet-${window}.png)
endforeach()
add_custom_target(gallery_playthroughs
  ${yomika_gallery_commands}
  DEPENDS yomika resources
  COMMENT "Playing the four games with pictures into ${yomika_gallery_dir}"
  VERBATIM)
