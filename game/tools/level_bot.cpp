#include "game/tools/level_bot.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/level/game_ref_manager.h"
#include "game/level/transition_loading_controller.h"

namespace game {
namespace {
engine::Ref<LevelBot> g_bot;
engine::StaticReset g_reset([] { g_bot = nullptr; });

constexpr float kSwallowFactor = 1.6f;        // a weekly object of this cost per hole radius falls in
constexpr float kGoalReserveSeconds = 15.0f;  // clock kept for the last goal
constexpr float kStuckSeconds = 1.5f;         // same target this long: the prop rests over the opening
constexpr float kBackOffSeconds = 0.4f;       // then back off this long
constexpr float kGiveUpSeconds = 12.0f;       // a weekly object chased this long is out of reach: leave it
constexpr float kRegrowRadius = 0.3f;         // until the hole has grown this much
}  // namespace

LevelBot* LevelBot::Begin() {
    if (g_bot) return g_bot.get();
    engine::GameObject* go = engine::GameObject::Create("LevelBot");
    engine::DontDestroyOnLoad(go);
    auto* bot = go->AddComponent<LevelBot>();
    bot->TakeOver();
    g_bot = bot;
    return bot;
}

void LevelBot::TakeOver() {
    previous_ = engine::ControlInput::active();
    previousOwner_ = dynamic_cast<engine::Component*>(previous_);
    previousIsComponent_ = previousOwner_ != nullptr;
    engine::ControlInput::Register(this);
}

void LevelBot::Update() {
    if (engine::ControlInput::active() != this) TakeOver();
}

void LevelBot::End() {
    if (!g_bot) return;
    engine::GameObject* go = g_bot->gameObject();
    g_bot->OnDestroy();
    g_bot = nullptr;
    engine::Destroy(go);
}

LevelBot* LevelBot::instance() { return g_bot.get(); }

void LevelBot::OnDestroy() {
    if (engine::ControlInput::active() == this) {
        // A control that was a component and died meanwhile is not restored.
        bool alive = previous_ && (!previousIsComponent_ || previousOwner_);
        engine::ControlInput::Unregister(this);
        if (alive) engine::ControlInput::Register(previous_);
    }
    previous_ = nullptr;
    previousOwner_ = nullptr;
    if (g_bot.get() == this) g_bot = nullptr;
}

bool LevelBot::LevelEnded() {
    if (!GameRefManager::IsInstanceValid()) return true;
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Null) return true;
    return GameRefManager::I()->IsLevelOver();
}

engine::Vector3 LevelBot::MovementInput() const {
    LevelBehavior* world = LevelController::LevelBehavior;
    if (!world) return {};
    // A player cannot steer through the transition screen.
    if (TransitionLoadingController* screen = TransitionLoadingController::instance(); screen && screen->IsCanvasOn())
        return {};
    engine::Vector3 hole = PlayerBehavior::Position();
    float best = std::numeric_limits<float>::max();
    engine::Vector3 dir;
    PropBehavior* target = nullptr;
    auto consider = [&](PropBehavior* p) {
        if (!p || p->IsEaten() || !p->gameObject()->activeSelf()) return;
        engine::Vector3 pos = p->transform()->position();
        if (pos.y < -0.5f) return;  // already falling
        engine::Vector3 d = pos - hole;
        d.y = 0;
        float m = d.sqrMagnitude();
        if (m < best) {
            best = m;
            dir = d;
            target = p;
        }
    };
    // The level's weekly objects first once the hole can swallow them, as a player after the weekly challenge does.
    // While some are still too big the last goal waits (other props grow the hole), as long as the clock allows.
    bool weeklyLeft = false;
    GameRefManager* flow = GameRefManager::IsInstanceValid() ? GameRefManager::I() : nullptr;
    if (flow)
        for (const auto& p : flow->_additionProp) {
            auto* object = dynamic_cast<TriggerableProp*>(p.get());
            if (!object || object->propType != PropType::CollectObject || object->IsEaten() ||
                !object->gameObject()->activeSelf() || object->transform()->position().y < -0.5f)
                continue;
            weeklyLeft = true;
            auto left =
                std::find_if(given_.begin(), given_.end(), [object](const Left& g) { return g.prop == object; });
            if (left != given_.end()) {
                engine::Vector3 moved = object->transform()->position() - left->at;
                if (moved.sqrMagnitude() < 1.0f && PlayerBehavior::EffectiveRadius() < left->radius + kRegrowRadius)
                    continue;
                given_.erase(left);
            }
            if (static_cast<float>(object->prop.cost) <= kSwallowFactor * PlayerBehavior::EffectiveRadius())
                consider(object);
        }
    int goalsLeft = 0;
    for (const auto& [id, list] : world->GoalPropData())
        if (world->GoalData().Contains(id))
            for (const auto& p : list)
                if (p && !p->IsEaten() && p->gameObject()->activeSelf()) ++goalsLeft;
    const bool growFirst = weeklyLeft && goalsLeft <= 1 && flow && flow->GetRemainingTime() > kGoalReserveSeconds;
    if (!target && !world->GoalData().empty() && !growFirst) {
        for (const auto& [id, list] : world->GoalPropData())
            if (world->GoalData().Contains(id))
                for (const auto& p : list) consider(p.get());
    } else if (!target) {
        for (const auto& p : world->Props())
            if (p && p->prop.uniqueID != "Bomb" && !(growFirst && world->GoalData().Contains(p->prop.uniqueID)))
                consider(p.get());
    }
    if (!target) return {};
    float now = engine::Time::time;
    if (target != target_) {
        target_ = target;
        since_ = chasedSince_ = now;
    }
    auto* special = dynamic_cast<TriggerableProp*>(target);
    if (special && special->propType == PropType::CollectObject && now - chasedSince_ > kGiveUpSeconds) {
        given_.push_back({target, target->transform()->position(), PlayerBehavior::EffectiveRadius()});
        target_ = nullptr;
        return {};
    }
    if (now - since_ > kStuckSeconds) {
        if (now - since_ < kStuckSeconds + kBackOffSeconds) return (dir * -1.0f).normalized();
        since_ = now;
    }
    return dir.normalized();
}

}  // namespace game
