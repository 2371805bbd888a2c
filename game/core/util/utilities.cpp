/*
 * Turns a vector into comma-separated text; the # places drop unused decimals.
 */
#include "game/core/util/utilities.h"

#include "engine/text/format.h"

namespace game {

std::string Utilities::Print(engine::Vector3 v) {
    return engine::Format("{0:0.#############},{1:0.#############},{2:0.#############}", v.x, v.y, v.z);
}

}  // namespace game
