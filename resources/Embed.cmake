# Writes every <id>.<EXTENSION> of INPUT_DIR into OUTPUT as byte arrays, so that nothing is
# looked for at run time: the table LIST_FUNCTION() of TYPE records {id, FIELD} and the
# look-up FIND_FUNCTION(id), declared in HEADER.
file(GLOB inputs ${INPUT_DIR}/*.${EXTENSION})
list(SORT inputs)
set(arrays "")
set(entries "")
foreach(path ${inputs})
  get_filename_component(name ${path} NAME_WE)
  if(NOT name MATCHES "^[0-9]+$")
    message(FATAL_ERROR "resource ${path}: the file name must be the resource id")
  endif()
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kResource${name}[] = {${bytes}0};\n")
  string(APPEND entries "      {${name}, std::string_view(reinterpret_cast<const char*>(kResource${name}), ${size})},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from ${INPUT_DIR}/*.${EXTENSION}; do not edit.
#include \"${HEADER}\"

namespace resources {
namespace {
${arrays}}  // namespace

const std::vector<${TYPE}>& ${LIST_FUNCTION}() {
  static const std::vector<${TYPE}> all = {
${entries}  };
  return all;
}

std::string_view ${FIND_FUNCTION}(uint16_t id) {
  for (const ${TYPE}& r : ${LIST_FUNCTION}())
    if (r.id == id) return r.${FIELD};
  return {};
}

}  // namespace resources
")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE ${OUTPUT}.tmp)
