#pragma once
// The home view's refresh request and its entry and exit, for the widgets that redraw or animate on them; the home
// (`StateHome::OnForceUpdate`, `OnHomeEnter`, `OnHomeExit`) raises them.
#include "engine/core/event.h"

namespace game {

struct HomeViewEvents {
    static engine::Event<>& OnForceUpdate();
    static engine::Event<>& OnHomeEnter();
    static engine::Event<>& OnHomeExit();
};

}  // namespace game
