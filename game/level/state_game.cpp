#include "game/level/state_game.h"

#include "engine/core/static_reset.h"

namespace game {
namespace {
engine::Ref<StateGame> g_instance;
engine::StaticReset g_reset([] { g_instance = nullptr; });
}  // namespace

StateGame* StateGame::instance() { return g_instance.get(); }

void StateGame::Awake() { g_instance = this; }

void StateGame::OnDestroy() {
    if (g_instance.get() == this) g_instance = nullptr;
}

}  // namespace game
