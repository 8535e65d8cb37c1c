# Build conventions shared by every target: warnings, sanitizers and the layer rule.
#
# Core targets (netprot_core_library) are plain C++ and must not reach Qt, directly or
# through another target, nor link a core target on a higher floor (NETPROT_CORE_FLOORS).
# Qt code lives in *_qt targets (netprot_qt_library). The checks run at configure time,
# so a core target that links Qt or reaches upward fails the build. A core target sees
# only the headers of its own floor and those below (netprot_check_layers), so an upward
# #include fails to compile.

add_library(netprot_options INTERFACE)
target_compile_options(netprot_options INTERFACE -Wall -Wextra)
# Every product is rounded before it is added, as the source writes it: no multiplication and
# addition contracted into one rounding. The elimination and the rotor sums are exact to the
# bit against their plain forms only so, and the program's numbers do not depend on whether
# the processor (or the variant of a vector loop the loader picks) has fused multiply-add.
# Loops whose products are all exact may fuse (NETPROT_EXACT_PRODUCT_LOOPS, vector_loops.h).
target_compile_options(netprot_options INTERFACE -ffp-contract=off)
# GCC 12 reports overlapping copies inside std::string's own concatenation and assignment
# once inlined at -O2 (a false positive fixed in later releases); our code has none.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(netprot_options INTERFACE -Wno-restrict)
endif()
if(NETPROT_WERROR)
  target_compile_options(netprot_options INTERFACE -Werror)
endif()
if(NETPROT_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(netprot_options INTERFACE ${_san})
  target_link_options(netprot_options INTERFACE ${_san})
endif()

# Unity builds: every target created from here on compiles its sources in batches of
# NETPROT_UNITY_BATCH_SIZE files, one translation unit per batch. A sanitized debug build
# spends most of a file's time on the headers it includes and the inline code they bring,
# so batches cut the CPU time of a clean build by more than half.
#
# The files of a target share translation units, and the batches shift as files come and
# go, so internal names (anonymous namespaces, static functions) must not repeat within a
# target. A clash is a compile error: move a repeated helper into a header, rename a
# different one, or, for the odd file, set SKIP_UNITY_BUILD_INCLUSION on it.
# -DNETPROT_UNITY_BUILD=OFF compiles every file on its own (to check that a file includes
# what it uses).
set(CMAKE_UNITY_BUILD ${NETPROT_UNITY_BUILD})
set(NETPROT_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${NETPROT_UNITY_BATCH_SIZE})

set_property(GLOBAL PROPERTY NETPROT_CORE_TARGETS "")

# Its include path is set once every core library is known (_netprot_include_roots).
function(netprot_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC netprot_options)
  set_property(GLOBAL APPEND PROPERTY NETPROT_CORE_TARGETS ${name})
endfunction()

function(netprot_qt_library name)
  add_library(${name} STATIC ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PUBLIC netprot_options)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# Walks the link closure of a target and fails when a core target reaches Qt.
function(_netprot_check_links core target)
  get_target_property(_libs ${target} LINK_LIBRARIES)
  if(NOT _libs)
    return()
  endif()
  foreach(lib IN LISTS _libs)
    if(lib MATCHES "^Qt[0-9]*::" OR lib MATCHES "_qt$" OR lib MATCHES "[Qq]t6")
      message(FATAL_ERROR "Core target '${core}' links '${lib}': core code must not use Qt")
    endif()
    if(TARGET ${lib})
      _netprot_check_links(${core} ${lib})
    endif()
  endforeach()
endfunction()

# The floors of the core libraries, lowest first (docs/map.md, "Layers"). A core library
# links only libraries on its own floor or below; a new core library gets its floor here.
# The tests' shared fakes implement the platform's ports and sit beside it.
set(NETPROT_CORE_FLOORS
  "numeric"
  "platform test_support"
  "model"
  "solver"
  "overcurrent"
  "calc"
  "tcchart distance coordination"
  "editor graphics"
  "params settings reports"
  "app"
)

# The floor of a core library (0 the lowest), or -1 when it has none.
function(_netprot_floor_of target out)
  set(_floor 0)
  foreach(_names IN LISTS NETPROT_CORE_FLOORS)
    string(REPLACE " " ";" _names "${_names}")
    if(target IN_LIST _names)
      set(${out} ${_floor} PARENT_SCOPE)
      return()
    endif()
    math(EXPR _floor "${_floor} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# Fails when a core library links a core library on a higher floor. Direct links suffice:
# a library below links only what lies below it in turn.
function(_netprot_check_floors core cores)
  _netprot_floor_of(${core} _own)
  if(_own EQUAL -1)
    message(FATAL_ERROR "Core target '${core}' has no floor in NETPROT_CORE_FLOORS (cmake/netprot.cmake)")
  endif()
  get_target_property(_libs ${core} LINK_LIBRARIES)
  if(NOT _libs)
    return()
  endif()
  foreach(lib IN LISTS _libs)
    if(NOT lib IN_LIST cores)
      continue()
    endif()
    _netprot_floor_of(${lib} _theirs)
    if(_theirs GREATER _own)
      message(FATAL_ERROR "Core target '${core}' (floor ${_own}) links '${lib}' (floor ${_theirs}): "
                          "a core library uses only those on its floor or below")
    endif()
  endforeach()
endfunction()

# The folder of a core library's sources below src/ ("protection/chart" for tcchart), or
# "" for one outside src/ (the tests' fakes).
function(_netprot_source_folder target out)
  get_target_property(_dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/src ${_dir})
  if(_folder MATCHES "^\\.\\.")
    set(_folder "")
  endif()
  set(${out} "${_folder}" PARENT_SCOPE)
endfunction()

# Includes are written from src/ ("model/component/component.h"). A core library gets, in
# place of src/, the include root of its floor in the build tree: a folder of links to the
# source folders of the core libraries on that floor and below. A header of a higher floor
# is then not found, and the #include that names it fails to compile. Qt libraries, tests
# and benchmarks include from src/. The roots are made anew at each configure, and
# ${NETPROT_LAYER_INCLUDES}/core_libraries.cmake lists each library's floor, folder and
# include path for the test that checks them (cmake/check_layer_includes.cmake).
set(NETPROT_LAYER_INCLUDES ${PROJECT_BINARY_DIR}/layer_includes)

function(_netprot_include_roots cores)
  set(_base ${NETPROT_LAYER_INCLUDES})
  file(REMOVE_RECURSE ${_base})
  list(LENGTH NETPROT_CORE_FLOORS _floors)
  math(EXPR _top "${_floors} - 1")
  foreach(_floor RANGE ${_top})
    file(MAKE_DIRECTORY ${_base}/floor${_floor})
  endforeach()
  set(_listing "")
  foreach(core IN LISTS cores)
    _netprot_floor_of(${core} _own)
    _netprot_source_folder(${core} _folder)
    target_include_directories(${core} PUBLIC ${_base}/floor${_own})
    if(NOT _folder)
      continue()
    endif()
    foreach(_floor RANGE ${_own} ${_top})
      set(_link ${_base}/floor${_floor}/${_folder})
      get_filename_component(_parent ${_link} DIRECTORY)
      file(MAKE_DIRECTORY ${_parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${_folder} ${_link} SYMBOLIC)
    endforeach()
    string(APPEND _listing "list(APPEND core_libraries ${core})\n"
                           "set(floor_${core} ${_own})\n"
                           "set(folder_${core} \"${_folder}\")\n"
                           "set(includes_${core} \"$<TARGET_PROPERTY:${core},INCLUDE_DIRECTORIES>\")\n")
  endforeach()
  string(APPEND _listing "set(implicit_includes \"${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}\")\n")
  file(GENERATE OUTPUT ${_base}/core_libraries.cmake CONTENT "${_listing}")
endfunction()

function(netprot_check_layers)
  get_property(_cores GLOBAL PROPERTY NETPROT_CORE_TARGETS)
  # Floors first: an upward link may close a cycle, which the walk below would follow forever.
  foreach(core IN LISTS _cores)
    _netprot_check_floors(${core} "${_cores}")
  endforeach()
  foreach(core IN LISTS _cores)
    _netprot_check_links(${core} ${core})
  endforeach()
  _netprot_include_roots("${_cores}")
endfunction()
