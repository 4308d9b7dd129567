#pragma once
#include <string>
#include <vector>

#include "tools/demogen/Canvas.h"

// The config screen's own painter; it fills the canvas it is given. Colours are AARRGGBB.
//   tick <colour>        a check mark
namespace demogen {

// Paints with the named painter; known false (and nothing painted) for a name it does not
// have; false with a reason for bad arguments.
bool PaintConfigPart(const std::string& painter, const std::vector<std::string>& args, Canvas& canvas, bool* known,
                     std::string* error);

}  // namespace demogen
