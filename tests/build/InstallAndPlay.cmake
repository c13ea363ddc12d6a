# cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallAndPlay.cmake
# Installs the build to a fresh prefix and plays the installed binary: it
# must find the installed resources (not the build tree's) and run a script
# to the text-speed choice without a missing file.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()
set(binary "${prefix}/bin/nightdrive")
foreach(file "${binary}" "${prefix}/share/nightdrive/resources/Animation/ss_game/ss_game_scene.ssbp"
             "${prefix}/share/nightdrive/resources/Image/title/title1@2x.plist.frames"
             "${prefix}/share/doc/nightdrive/README.md")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()

foreach(file CMakeFiles cmake_install.cmake .stand-in-assets .compact-sheets)
  if(EXISTS "${prefix}/share/nightdrive/resources/${file}")
    message(FATAL_ERROR "the install holds the build's ${file}")
  endif()
endforeach()

execute_process(COMMAND "${binary}" --version RESULT_VARIABLE rc OUTPUT_VARIABLE version)
if(NOT rc EQUAL 0 OR NOT version MATCHES "^nightdrive [0-9]+\\.[0-9]+\\.[0-9]+\nresources: ${prefix}/share/nightdrive/resources\n$")
  message(FATAL_ERROR "the installed binary does not name its installed resources (${rc}):\n${version}")
endif()

file(WRITE "${WORK_DIR}/play.txt" "wait-scene ConfigScene\nwait-tag 10\nframes 5\n")
execute_process(COMMAND "${binary}" --seed 1 --save-dir "${WORK_DIR}/save" --script "${WORK_DIR}/play.txt"
                        --trace "${WORK_DIR}/trace.jsonl"
                WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${WORK_DIR}/trace.jsonl" trace)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed binary's script failed (${rc}):\n${err}")
endif()
if(NOT trace MATCHES "\"ev\":\"scene\",\"name\":\"ConfigScene\"")
  message(FATAL_ERROR "the installed binary did not reach the text-speed choice:\n${trace}")
endif()
if(trace MATCHES "cannot find|not found")
  string(REGEX MATCH "[^\n]*(cannot find|not found)[^\n]*" missing "${trace}")
  message(FATAL_ERROR "the installed binary misses a file: ${missing}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "the installed binary plays on its installed resources")
