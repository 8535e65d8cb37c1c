# SuiteSparse from the system packages (Debian's libsuitesparse-dev ships no CMake
# configuration): AMD orders the network equations for the program; KLU, BTF and COLAMD
# serve the benchmarks as the side-by-side reference for our sparse LU.

find_path(SUITESPARSE_INCLUDE_DIR amd.h PATH_SUFFIXES suitesparse REQUIRED)
find_library(SUITESPARSE_CONFIG_LIBRARY suitesparseconfig REQUIRED)

function(_netprot_suitesparse_library target library)
  find_library(_netprot_${library}_path ${library} REQUIRED)
  add_library(${target} UNKNOWN IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${_netprot_${library}_path}
                                             INTERFACE_INCLUDE_DIRECTORIES ${SUITESPARSE_INCLUDE_DIR})
  target_link_libraries(${target} INTERFACE ${SUITESPARSE_CONFIG_LIBRARY} ${ARGN})
endfunction()

_netprot_suitesparse_library(SuiteSparse::AMD amd)
_netprot_suitesparse_library(SuiteSparse::COLAMD colamd)
_netprot_suitesparse_library(SuiteSparse::BTF btf)
_netprot_suitesparse_library(SuiteSparse::KLU klu SuiteSparse::AMD SuiteSparse::COLAMD SuiteSparse::BTF)
