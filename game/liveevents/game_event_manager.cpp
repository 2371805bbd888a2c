#include "game/liveevents/game_event_manager.h"

#include "engine/core/object.h"
#include "engine/core/static_reset.h"

namespace game {
namespace {
engine::Ref<GameEventManager> current;
bool pending = false;
engine::StaticReset reset{[] {
    current.reset();
    pending = false;
}};
}  // namespace

GameEventManager* GameEventManager::instance() { return current.get(); }
bool GameEventManager::IsFetchPending() { return pending; }

void GameEventManager::FetchConfig() {
    if (GameEventManager* m = instance()) {
        m->LoadConfigs();
        return;
    }
    pending = true;
}

void GameEventManager::OnAddProgress(const std::string& progressType, int value) {
    GameEventManager* m = instance();
    if (!m || !m->isConfigLoaded) return;
    for (auto& [id, event] : m->events)
        if (event) event->OnAddProgress(progressType, value);
}

void GameEventManager::OnLevelFail() {
    GameEventManager* m = instance();
    if (!m || !m->isConfigLoaded) return;
    for (auto& [id, event] : m->events)
        if (event) event->OnLevelFail();
}

void GameEventManager::Awake() {
    current = this;
    if (pending) {
        pending = false;
        LoadConfigs();
    }
}

void GameEventManager::OnDestroy() {
    if (current.get() == this) current.reset();
}

}  // namespace game
