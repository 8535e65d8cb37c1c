# Fails unless each core library's include path finds a header of every core library on
# its floor or below and no header of a library on a higher floor. Each library is
# represented by its first header; the preprocessor alone runs, on an empty source.
#   ROOT       the source tree
#   CXX        the C++ compiler
#   LIBRARIES  core_libraries.cmake of the build (cmake/netprot.cmake, _netprot_include_roots)
cmake_minimum_required(VERSION 3.25)
include(${LIBRARIES})
get_filename_component(_quiet_folder ${LIBRARIES} DIRECTORY)

foreach(lib IN LISTS core_libraries)
  file(GLOB_RECURSE _headers RELATIVE ${ROOT}/src ${ROOT}/src/${folder_${lib}}/*.h)
  list(FILTER _headers EXCLUDE REGEX "/qt/")
  list(SORT _headers)
  if(NOT _headers)
    message(FATAL_ERROR "No header in src/${folder_${lib}}")
  endif()
  list(GET _headers 0 header_${lib})
endforeach()

# Runs the preprocessor with the include path of `lib` on an empty source that includes
# `headers` first; the result and the messages go to `result` and `errors`. The working
# folder holds no source folder, so that only the include path can find a header.
function(preprocess lib headers result errors)
  set(_args "")
  foreach(dir IN LISTS includes_${lib})
    # The compiler's own folders stay where the compiler searches them.
    if(NOT dir IN_LIST implicit_includes)
      list(APPEND _args -I${dir})
    endif()
  endforeach()
  foreach(h IN LISTS headers)
    list(APPEND _args -include ${h})
  endforeach()
  execute_process(COMMAND ${CXX} -std=c++20 -E -x c++ ${_args} /dev/null -o /dev/null
                  WORKING_DIRECTORY ${_quiet_folder}
                  RESULT_VARIABLE _result ERROR_VARIABLE _errors)
  set(${result} ${_result} PARENT_SCOPE)
  set(${errors} "${_errors}" PARENT_SCOPE)
endfunction()

set(_faults "")
foreach(lib IN LISTS core_libraries)
  set(_seen "")
  foreach(other IN LISTS core_libraries)
    if(floor_${other} GREATER floor_${lib})
      preprocess(${lib} ${header_${other}} _result _errors)
      if(_result EQUAL 0)
        string(APPEND _faults "${lib} (floor ${floor_${lib}}) finds ${header_${other}} of ${other} (floor ${floor_${other}})\n")
      elseif(NOT _errors MATCHES "${header_${other}}")
        string(APPEND _faults "${lib}: including ${header_${other}} failed for another reason:\n${_errors}\n")
      endif()
    else()
      list(APPEND _seen ${header_${other}})
    endif()
  endforeach()
  preprocess(${lib} "${_seen}" _result _errors)
  if(NOT _result EQUAL 0)
    string(APPEND _faults "${lib} (floor ${floor_${lib}}) does not find its own or a lower floor's header:\n${_errors}\n")
  endif()
endforeach()

list(LENGTH core_libraries _count)
if(_count LESS 10)
  string(APPEND _faults "only ${_count} core libraries listed in ${LIBRARIES}\n")
endif()
if(_faults)
  message(FATAL_ERROR "${_faults}")
endif()
