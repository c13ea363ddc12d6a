# Source lists are globbed per directory so that new files join their
# library without touching a shared list.
function(nightdrive_glob_sources out_var dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${out_var} ${_srcs} PARENT_SCOPE)
endfunction()

# A library that may still be empty while the tree grows.
function(nightdrive_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  nightdrive_glob_sources(_srcs "${dir}")
  foreach(_ex IN LISTS ARG_EXCLUDE)
    list(FILTER _srcs EXCLUDE REGEX "${_ex}")
  endforeach()
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    set(${name}_SCOPE PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    set(${name}_SCOPE INTERFACE PARENT_SCOPE)
  endif()
endfunction()
