/*
 * Each accessor owns one function-local static event, built on its first call, so raisers and
 * listeners share it.
 */
#include "game/ui/screens/home_view_events.h"

namespace game {

engine::Event<>& HomeViewEvents::OnForceUpdate() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& HomeViewEvents::OnHomeEnter() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& HomeViewEvents::OnHomeExit() {
    static engine::Event<> e;
    return e;
}

}  // namespace game
