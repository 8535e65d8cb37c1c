# Writes a C++ source holding the bytes of every *.txt file of a folder, for
# CurveDataFiles() (src/overcurrent/curve_data_files.h):
#   cmake -DDIR=<folder> -DOUTPUT=<source> -P embed_files.cmake
file(GLOB _files RELATIVE ${DIR} ${DIR}/*.txt)
list(SORT _files)
set(_arrays "")
set(_table "")
set(_n 0)
foreach(_name IN LISTS _files)
  file(READ ${DIR}/${_name} _hex HEX)
  string(LENGTH "${_hex}" _digits)
  math(EXPR _bytes "${_digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _values "${_hex}")
  string(APPEND _arrays "const unsigned char kFile${_n}[] = {${_values}0};\n")
  string(APPEND _table "    {\"${_name}\", std::string_view(reinterpret_cast<const char*>(kFile${_n}), ${_bytes})},\n")
  math(EXPR _n "${_n} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Written by cmake/embed_files.cmake from ${DIR}; do not edit.
#include \"overcurrent/curve_data_files.h\"

namespace netprot {

namespace {
${_arrays}}  // namespace

std::span<const CurveDataFile> CurveDataFiles() {
  static const CurveDataFile files[] = {
${_table}  };
  return files;
}

}  // namespace netprot
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
