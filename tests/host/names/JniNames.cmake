# cmake -P: the JNI name mangling of the bridge, as a table of class names and their symbols'
# class part, plus the names it must refuse.
include(${CMAKE_CURRENT_LIST_DIR}/../../../platform/android/JniBridge.cmake)

set(cases
  "jp/yomika/game/YomikaActivity=jp_yomika_game_YomikaActivity"
  "jp.yomika.game.YomikaActivity=jp_yomika_game_YomikaActivity"
  "yomika/hosttest/Test_Host=yomika_hosttest_Test_1Host"
  "my_app/Host=my_1app_Host"
  "a/Outer$Inner=a_Outer_00024Inner"
  "Top=Top"
  "_/__x=_1__1_1x"
  "p9/C0=p9_C0")
set(failed 0)
foreach(entry IN LISTS cases)
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} class)
  math(EXPR rest "${at} + 1")
  string(SUBSTRING "${entry}" ${rest} -1 expected)
  yomika_jni_mangle(actual "${class}")
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${class}: got ${actual}, expected ${expected}")
    set(failed 1)
  endif()
endforeach()

# Names that are not Java class names fail the configuration; each is tried in a child run.
foreach(bad "" "jp//Host" "/Host" "Host/" "9p/Host" "jp/Ho-st" "jp/Ho st" "jp/ホスト")
  execute_process(COMMAND ${CMAKE_COMMAND} -DBAD=${bad} -P ${CMAKE_CURRENT_LIST_DIR}/RefusedName.cmake
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    message(SEND_ERROR "'${bad}' was accepted as a class name")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "JNI name mangling is wrong")
endif()
