# Finds the JDK's JNI header, which the engine's Java bridge (and the
# desktop's stand-in for the Java host) compiles against. Nothing else of
# the JDK is needed to build and play the game: no javac, no libjvm. The
# tests need those too (cmake/Jdk.cmake).
#
# JAVA_HOME (cache or environment) picks the JDK; otherwise Debian's
# openjdk-17 is preferred, then whatever javac is on the PATH. The choice is
# cached, so every directory agrees on one JDK.
if(NOT NIGHTDRIVE_JAVA_HOME)
  set(_nd_java_home "")
  if(JAVA_HOME)
    set(_nd_java_home "${JAVA_HOME}")
  elseif(DEFINED ENV{JAVA_HOME} AND IS_DIRECTORY "$ENV{JAVA_HOME}")
    set(_nd_java_home "$ENV{JAVA_HOME}")
  else()
    file(GLOB _nd_jdks LIST_DIRECTORIES true "/usr/lib/jvm/java-17-openjdk-*")
    foreach(_jdk IN LISTS _nd_jdks)
      if(EXISTS "${_jdk}/include/jni.h")
        set(_nd_java_home "${_jdk}")
        break()
      endif()
    endforeach()
    if(NOT _nd_java_home)
      find_program(_nd_javac javac)
      if(_nd_javac)
        get_filename_component(_nd_javac_real "${_nd_javac}" REALPATH)
        get_filename_component(_nd_java_home "${_nd_javac_real}/../.." ABSOLUTE)
      endif()
    endif()
  endif()
  set(NIGHTDRIVE_JAVA_HOME "${_nd_java_home}" CACHE PATH "JDK used for the JNI header, javac and the bridge tests")
endif()
set(JAVA_HOME "${NIGHTDRIVE_JAVA_HOME}")

# jni.h, and jni_md.h beside it in the platform's directory.
find_path(NIGHTDRIVE_JNI_INCLUDE_DIR jni.h HINTS "${NIGHTDRIVE_JAVA_HOME}/include")
find_path(NIGHTDRIVE_JNI_MD_INCLUDE_DIR jni_md.h HINTS "${NIGHTDRIVE_JAVA_HOME}/include/linux"
          PATHS "${NIGHTDRIVE_JNI_INCLUDE_DIR}/linux")
if(NOT NIGHTDRIVE_JNI_INCLUDE_DIR OR NOT NIGHTDRIVE_JNI_MD_INCLUDE_DIR)
  message(FATAL_ERROR "The JDK's JNI header (jni.h) was not found: install openjdk-17-jdk-headless "
                      "(scripts/setup play) or set JAVA_HOME to a JDK.")
endif()
set(NIGHTDRIVE_JNI_INCLUDE_DIRS "${NIGHTDRIVE_JNI_INCLUDE_DIR}" "${NIGHTDRIVE_JNI_MD_INCLUDE_DIR}")
