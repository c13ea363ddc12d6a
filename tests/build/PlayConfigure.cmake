# cmake -DSOURCE_DIR=... -DWORK_DIR=... -P PlayConfigure.cmake
# Configures the play preset into WORK_DIR as a machine with only the play
# packages would: the test and benchmark packages (pkg-config among them)
# cannot be found.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --preset play -B "${WORK_DIR}"
          -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the play build's configuration failed (${rc}):\n${out}\n${err}")
endif()
# It makes the game and its host, and nothing of the tests or benchmarks.
file(READ "${WORK_DIR}/build.ninja" ninja)
foreach(target nightdrive nightdrive_resources)
  if(NOT ninja MATCHES "build ${target}:")
    message(FATAL_ERROR "the play build has no target ${target}")
  endif()
endforeach()
foreach(target engine_testing nightdrive_demo nightdrive_bench nightdrive_java_host test_host)
  if(ninja MATCHES "build ${target}:")
    message(FATAL_ERROR "the play build makes ${target}, which only the tests or benchmarks need")
  endif()
endforeach()
# The terminal view links the wide-character curses (Japanese text).
file(STRINGS "${WORK_DIR}/CMakeCache.txt" curses REGEX "^CURSES_NCURSES_LIBRARY:")
if(NOT curses MATCHES "libncursesw")
  message(FATAL_ERROR "the play build found no wide-character curses: ${curses}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "the play build configures without the test and benchmark packages")
