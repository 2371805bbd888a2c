/*
 * Drops a level's goal props onto the home screen. `StartDropping` filters and picks the props,
 * the routine `C_Drop` launches them one by one, and `Launch` places each and tweens it to its
 * target. The last prop ends the show through `Complete`, which clears both this object's dropping
 * flag and the home's flag.
 */
#include "game/home/screen/spawn_home_dropping_obj.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/camera.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_system.h"
#include "game/core/util/list_ext.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/home/state_home.h"
#include "game/ui/screens/view_manager.h"

namespace game {

// Cost 5 gives 0.18 and cost 10 gives 0.08. From cost 15 the result is negative, which `Launch`
// treats like 0: no scale is set.
float SpawnHomeDroppingObj::ScaleForCost(int c) { return c >= 5 ? 0.2f - 0.02f * static_cast<float>(c - 4) : 0; }

bool SpawnHomeDroppingObj::StartDropping() {
    if (!LevelController::LevelBehavior) {
        engine::Log::Warning("SpawnHomeDroppingObj: no level world, nothing drops");
        return false;
    }
    return StartDropping(LevelController::LevelBehavior->GoalPropData());
}

bool SpawnHomeDroppingObj::StartDropping(const PropMap& map) {
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play) return false;
    std::vector<std::vector<engine::Ref<PropBehavior>>> lists;
    for (const auto& [goal, props] : map) {
        // Destroyed props are left out before the shares are dealt, so they take no place in the
        // maximum.
        std::vector<engine::Ref<PropBehavior>> alive;
        for (const auto& p : props)
            if (p) alive.push_back(p);
        lists.push_back(std::move(alive));
    }
    // With a maximum of 40 and lists of 30, 20 and 10, the share is 13 with 1 left over: 14 + 13 +
    // 10 = 37 props drop.
    auto chosen = GetDistributedPropList(lists, maximumSpawnAmount);
    if (chosen.empty()) {
        engine::Log::Info("SpawnHomeDroppingObj: the level left no goal props, nothing drops");
        return false;
    }
    dropping_ = true;
    StartRoutine(C_Drop(std::move(chosen)));
    return true;
}

engine::Routine SpawnHomeDroppingObj::C_Drop(std::vector<engine::Ref<PropBehavior>> props) {
    OnStartDropping.Raise();
    engine::GameTrace::Emit("home_props_drop", {{"count", static_cast<int>(props.size())}});
    for (auto& p : props)
        if (p) p->Shrink();
    // The chosen list is grouped by goal name; shuffling mixes the kinds in the rain.
    ListExt::Shuffle(props);
    co_await engine::Wait::NextFrame();
    engine::Ref<SpawnHomeDroppingObj> self(this);
    for (size_t i = 0; i < props.size(); ++i) {
        const bool last = i + 1 == props.size();
        if (props[i]) {
            props[i]->transform()->SetParent(nullptr);
            // Only the last prop carries the landing callback. Flights all take 1.2 s and start in
            // order, so it lands last: with 40 props and a 0.03 s delay, about 2.4 s after the
            // first start.
            Launch(props[i].get(), last ? std::function<void()>([self] {
                       if (self) self->Complete();
                   })
                                        : nullptr);
        } else if (last) {
            // The last prop was destroyed while waiting, so no landing will come; without this
            // call `dropping_` would stay true.
            Complete();
        }
        co_await engine::Wait::Seconds(spawnDelay);
    }
}

void SpawnHomeDroppingObj::Launch(PropBehavior* prop, std::function<void()> onLanded) {
    ViewManager* views = ViewManager::instance();
    const engine::Camera* camera = views ? views->MainHomeCam() : nullptr;
    auto pick = [camera](const std::vector<engine::Ref<engine::RectTransform>>& points) -> engine::Vector3 {
        // No points, or a null one, gives the world origin.
        if (points.empty()) return {};
        const auto& p = points[engine::Random::Range(0, static_cast<int>(points.size()))];
        return p ? WorldPointOf(p.get(), camera) : engine::Vector3{};
    };
    const engine::Vector3 target = pick(targetPoints);
    const engine::Vector3 start = pick(startPoints);
    const engine::Vector3 rotation{engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                                   engine::Random::Range(0.0f, 360.0f)};
    const int c = prop->GetProp().cost;
    if (const float scale = ScaleForCost(c); scale > 0) {
        prop->transform()->SetLocalScale({scale, scale, scale});
        engine::Log::Info("[Home Spawn Anim] " + prop->gameObject()->name + ": Cost = " + std::to_string(c) +
                          " => reduce size to " + std::to_string(scale));
    }
    prop->ResizeObjForHomeSize(spawnScaleOffset);
    prop->transform()->SetPosition(start);
    prop->transform()->SetRotation(engine::Quaternion::identity());
    prop->gameObject()->SetActive(true);
    auto move = engine::DOMove(prop->transform(), target, 1.2f).SetEase(engine::Ease::InQuad);
    engine::DORotate(prop->transform(), rotation, 1.2f);
    if (onLanded) move.OnComplete(std::move(onLanded));
}

engine::Vector3 SpawnHomeDroppingObj::WorldPointOf(const engine::RectTransform* point, const engine::Camera* camera) {
    if (!camera) return point->position();
    // An overlay canvas has no camera, hence the null: its positions convert straight to screen
    // pixels, which the home camera then projects into the world.
    const engine::Vector2 screen = engine::ui::WorldToScreenPoint(nullptr, point->position());
    return camera->ScreenToWorldPoint({screen.x, screen.y, kDropDepth});
}

void SpawnHomeDroppingObj::Complete() {
    AudioSystem::PlaySFX("Falling_Objects", 1);
    if (spawnHomeFinishFx) spawnHomeFinishFx->Play();
    // Listeners run while `isDropping()` is still true and the home's flag is still set; both are
    // cleared afterwards.
    OnDoneDropping.Raise();
    dropping_ = false;
    engine::GameTrace::Emit("home_props_landed", {});
    if (auto* home = StateHome::instance()) home->isNeedDoSpawnHomeObj = false;
}

void SpawnHomeDroppingObj::ResetSpawn() {
    // During play the spawned props belong to the running level and must stay.
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play) return;
    if (LevelController::LevelBehavior) LevelController::LevelBehavior->ClearLevel();
}

}  // namespace game
