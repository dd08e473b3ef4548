include(${CMAKE_CURRENT_LIST_DIR}/../../../platform/android/JniBridge.cmake)
yomika_jni_mangle(ignored "${BAD}")
