#pragma once
#include <string>
#include <vector>

#include "tools/demogen/Canvas.h"

// The painters of the extras' and the map's pictures: the places of the town the event
// pictures show (drawn on an 800 x 600 canvas), the town map and its points.
//   locale market|park|station|kitchen|rooftop|sunset
//   townmap                                       the map of the town (800 x 600)
//   pin idle|hover|pressed|hit <colour>           a map point filling the canvas; hit is
//                                                 its shape in one opaque colour
namespace demogen {

// Paints with the named painter; known false (and nothing painted) for a name it does not
// have; false with a reason for bad arguments.
bool PaintPlacePart(const std::string& painter, const std::vector<std::string>& args, Canvas& canvas, bool* known,
                    std::string* error);

}  // namespace demogen
