#pragma once
// Phone or tablet for a desktop window. Its dots per inch say nothing of a device's size, so its shape decides, as a
// phone's would: 16:9 and longer is a phone, 16:10 and squarer a tablet.
#include <algorithm>
#include <optional>

#include "engine/ui/screen.h"

namespace game {

// Whether a desktop window counts as a tablet; nothing on a device, where the caller's own test decides.
inline std::optional<bool> DesktopWindowIsTablet() {
    if (!engine::Screen::desktopWindow()) return std::nullopt;
    constexpr float kTabletMaxAspect = 1.7f;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float shorter = std::min(w, h);
    return shorter > 0 && std::max(w, h) / shorter < kTabletMaxAspect;
}

}  // namespace game
