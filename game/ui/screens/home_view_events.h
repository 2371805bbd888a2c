#pragma once
// The home view's refresh request, for the widgets that redraw on it; the home (`StateHome::OnForceUpdate`) raises
// it.
#include "engine/core/event.h"

namespace game {

struct HomeViewEvents {
    static engine::Event<>& OnForceUpdate();
};

}  // namespace game
