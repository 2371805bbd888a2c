/*
 * Keeps the session's events in one file-local object and hands out references to its members, so
 * whoever raises an event and whoever subscribes reach the same one.
 */
#include "game/gameplay/level/level_session_events.h"

#include "engine/core/static_reset.h"

namespace game {
namespace {
struct Events {
    engine::Event<> clearGameplayData, startGameplayAnim, cardStartAnimComplete, startTimer, eatProp, pauseGameplay,
        resumeGameplay;
};
Events g_events;
// The reset assigns fresh events into the same object: earlier subscriptions go, while references
// already handed out still point at live events.
engine::StaticReset g_reset([] { g_events = Events{}; });
}  // namespace

engine::Event<>& LevelSessionEvents::OnClearGameplayData() { return g_events.clearGameplayData; }
engine::Event<>& LevelSessionEvents::OnStartGameplayAnim() { return g_events.startGameplayAnim; }
engine::Event<>& LevelSessionEvents::OnCardStartAnimComplete() { return g_events.cardStartAnimComplete; }
engine::Event<>& LevelSessionEvents::OnStartTimer() { return g_events.startTimer; }
engine::Event<>& LevelSessionEvents::OnEatProp() { return g_events.eatProp; }
engine::Event<>& LevelSessionEvents::OnPauseGameplay() { return g_events.pauseGameplay; }
engine::Event<>& LevelSessionEvents::OnResumeGameplay() { return g_events.resumeGameplay; }

}  // namespace game
