# Writes every <id>.ui of INPUT_DIR into OUTPUT as byte arrays, so no template is looked
# for at run time.
file(GLOB templates ${INPUT_DIR}/*.ui)
list(SORT templates)
set(arrays "")
set(entries "")
foreach(path ${templates})
  get_filename_component(name ${path} NAME_WE)
  if(NOT name MATCHES "^[0-9]+$")
    message(FATAL_ERROR "dialog template ${path}: the file name must be the template id")
  endif()
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kTemplate${name}[] = {${bytes}0};\n")
  string(APPEND entries "      {${name}, std::string_view(reinterpret_cast<const char*>(kTemplate${name}), ${size})},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from resources/dialogs/*.ui; do not edit.
#include \"resources/DialogResources.h\"

namespace resources {
namespace {
${arrays}}  // namespace

const std::vector<DialogResource>& DialogResources() {
  static const std::vector<DialogResource> all = {
${entries}  };
  return all;
}

std::string_view FindDialogResource(uint16_t id) {
  for (const DialogResource& r : DialogResources())
    if (r.id == id) return r.ui;
  return {};
}

}  // namespace resources
")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE ${OUTPUT}.tmp)
