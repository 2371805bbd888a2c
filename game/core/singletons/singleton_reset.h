#pragma once
// Registers, once per closed singleton type, the reset that the test fixture runs between tests.
#include <functional>

#include "engine/core/static_reset.h"

namespace game::detail {

// Registers `reset` the first time it is called for `Owner`; later calls do nothing.
template <typename Owner>
void RegisterResetOnce(void (*reset)()) {
    static engine::StaticReset registration{reset};
    (void)registration;
}

}  // namespace game::detail
