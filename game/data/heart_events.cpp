/*
 * Hands out one shared event per accessor, built on the accessor's first call.
 */
#include "game/data/heart_events.h"

namespace game {

engine::Event<>& HeartEvents::OnHeartHitAnimTarget() {
    static engine::Event<> e;
    return e;
}

engine::Event<>& HeartEvents::OnCompleteClickInGameView() {
    static engine::Event<> e;
    return e;
}

}  // namespace game
