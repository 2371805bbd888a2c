#pragma once
// `GameRefManager`: the level-session controller; here only the pause and resume events that props follow.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class GameRefManager : public engine::Component {
public:
    // Raised when the gameplay state becomes Pause from Play or Null.
    static engine::Event<>& OnPauseGameplay() {
        static engine::Event<> event;
        return event;
    }
    // Raised when the gameplay state becomes Play from Pause or Null.
    static engine::Event<>& OnResumeGameplay() {
        static engine::Event<> event;
        return event;
    }
};

}  // namespace game
