# Finds the whole JDK the tests need: its JNI header (cmake/JniHeader.cmake),
# its javac (the Java side of the bridge) and its libjvm (the bridge tests
# start a JVM in-process). Included by every directory that needs them.
include(${CMAKE_CURRENT_LIST_DIR}/JniHeader.cmake)

find_package(Java 11 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED COMPONENTS JVM)
