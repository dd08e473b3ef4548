# cmake -P with LIBRARY, NM and CLASS: the library exports exactly the JNI entry points the
# host class needs, under the names the JNI rule gives that class.
include(${CMAKE_CURRENT_LIST_DIR}/../../../platform/android/JniBridge.cmake)
yomika_jni_mangle(mangled "${CLASS}")
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols
  COMMAND_ERROR_IS_FATAL ANY)
set(expected JNI_OnLoad JNI_OnUnload Java_${mangled}_finishGame Java_${mangled}_twitterTokenSave
  ${mangled}_originalAd ${mangled}_gameFeatWallAd)
# The renderer's entry.
foreach(method nativeInit nativeResize nativeRender nativeTouch nativeBackKey nativePause
    nativeResume)
  list(APPEND expected Java_${mangled}_${method})
endforeach()
set(found "")
string(REPLACE "\n" ";" lines "${symbols}")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ T (.+)$")
    set(name "${CMAKE_MATCH_1}")
    # The sanitizers' runtime hooks are not ours.
    if(NOT name MATCHES "^_|^__")
      list(APPEND found "${name}")
    endif()
  endif()
endforeach()
list(SORT expected)
list(SORT found)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exported: ${found}\nexpected: ${expected}")
endif()
