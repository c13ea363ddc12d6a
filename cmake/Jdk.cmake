# Finds the JDK: its JNI header (the engine's Java bridge compiles against it),
# its javac (the Java side of the bridge) and its libjvm (the bridge tests
# start a JVM in-process). Included by every directory that needs one of them;
# the choice is cached, so all of them agree on one JDK.
#
# JAVA_HOME (cache or environment) picks the JDK; otherwise Debian's
# openjdk-17 is preferred, then whatever javac is on the PATH. CMake's own
# search list does not know Debian's java-17 directory, hence the hint.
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

find_package(Java 11 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED COMPONENTS JVM)
