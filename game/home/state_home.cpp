#include "game/home/state_home.h"

#include "engine/core/static_reset.h"

namespace game {
namespace {
engine::Ref<StateHome> g_instance;
engine::StaticReset reset{[] { g_instance = nullptr; }};
}  // namespace

StateHome* StateHome::instance() { return g_instance.get(); }

void StateHome::Awake() { g_instance = this; }

void StateHome::OnDestroy() {
    if (g_instance.get() == this) g_instance = nullptr;
}

engine::Routine StateHome::C_OnCheckSpeedUpAnimations(std::function<void()> afterAnim) {
    if (afterAnim) afterAnim();
    co_return;
}

}  // namespace game
