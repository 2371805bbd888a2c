#pragma once
// Text of a 3D vector for logs: "x,y,z", each with up to 13 decimals and no trailing zeros.
#include <string>

#include "engine/math/vector.h"

namespace game {

class Utilities {
  public:
    // "1,2.5,-0.125" for (1, 2.5, -0.125).
    static std::string Print(engine::Vector3 vector);
};

}  // namespace game
