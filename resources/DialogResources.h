#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace resources {

// The dialog templates built into the program: one GtkBuilder file per template id
// (resources/dialogs/<id>.ui), embedded at build time.
struct DialogResource {
  uint16_t id;
  std::string_view ui;
};

const std::vector<DialogResource>& DialogResources();
// Empty when no template has the id.
std::string_view FindDialogResource(uint16_t id);

}  // namespace resources
