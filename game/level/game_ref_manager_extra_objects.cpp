// The level's extra objects, placed once it is loaded: the mini-booster basket's batteries and clocks (their models
// pooled from templates built once) and the weekly challenge's objects, sized by hole-size stages.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/template/upgrades_controller.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/graphic.h"
#include "game/audio/audio_system.h"
#include "game/core/config/constant.h"
#include "game/core/pools/g_pool_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/gameplay/ground/ground_generator.h"
#include "game/gameplay/hole/hole_size_upgrade.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/level/basket_animator_controller.h"
#include "game/level/booster_manager.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_meta_port.h"
#include "game/level/state_game.h"
#include "game/level/transition_loading_controller.h"

namespace game {

// Returns while the placement is still pending: the work runs in `C_SpawnAdditionObject` over many
// frames, so a caller can't rely on `_additionProp` being filled afterwards.
void GameRefManager::SpawnAdditionObject() {
    // A placement still waiting from a level left early would otherwise drop its basket into this one.
    if (spawnRoutine_) StopRoutine(spawnRoutine_);
    spawnRoutine_ = StartRoutine(C_SpawnAdditionObject());
}

// Runs in two stages. The first, under `isSpawning`, fills `_additionProp` with basket items and
// weekly objects. The second starts after the flag is released and only decides when the basket
// drops, so the level can already be running while it waits.
engine::Routine GameRefManager::C_SpawnAdditionObject() {
    // A missing controller counts as not loaded, so the routine keeps polling until one exists and
    // both loading flags are set.
    co_await engine::Wait::Until([] {
        LevelController* lc = LevelController::instance.get();
        return lc && lc->IsLoadingComplete() && lc->IsLoadingPropComplete();
    });
    // Raised before the wait for the transition screen, so the clock is held through that wait as
    // well as through the placement.
    isSpawning = true;
    BasketAnimatorController* basket = BasketAnimatorController::I();
    if (basket) basket->Init();
    // This only empties the list; objects go back to the pool in
    // `ClearDraggableObjectsAndRelatedEffects`, which needs the list still filled.
    _additionProp.clear();
    // Unlike the loading wait, a missing screen counts as hidden here, so a level without one is
    // not held up.
    co_await engine::Wait::Until([] {
        TransitionLoadingController* screen = TransitionLoadingController::instance();
        return !screen || screen->IsTransitionVisualsHidden();
    });
    if (FirebaseRemoteConfigMgr::CRUFOEnable && currentDisplayLevel >= FirebaseRemoteConfigMgr::LevelCRUFO()) {
        int progress = GameData::GetShoppingBasketProgress();
        // A progress of 2 gives two energy items and then two clock items; a value outside 1 to 3
        // gives none.
        if (progress >= 1 && progress <= 3) {
            for (BoosterType kind : {BoosterType::Energy, BoosterType::ExtraTime}) {
                std::optional<PropList> items = co_await SpawnMiniBooster(kind, progress);
                if (items) _additionProp.insert(_additionProp.end(), items->begin(), items->end());
            }
        }
    }
    co_await engine::Wait::NextFrame();
    // An empty optional skips the weekly objects silently, while a value of zero reaches
    // `SpawnWeeklyObject` and is logged there.
    if (std::optional<int> weeklyObjects = LevelMetaPort::Get().WeeklyObjectsToSpawn())
        SpawnWeeklyObject(*weeklyObjects);
    AudioSystem::PlaySFX("Objects_Dropping", 0.9f);
    for (auto& go : hiddenInPlay)
        if (go) go->SetActive(false);
    // The flag is shared with pause requests: if one was opened during the placement, clearing it
    // outright would let the clock run under an open pause.
    isSpawning = !_ListPauseIds.empty();
    engine::GameTrace::Emit("extra_objects", {{"level", CurrentLevel + 1},
                                              {"count", static_cast<int>(_additionProp.size())},
                                              {"basket", basket && basket->CheckPlay()}});

    // With no basket or nothing for it to play the routine ends here, with the objects already
    // placed and the spawn hold settled.
    basket = BasketAnimatorController::I();
    if (!basket || !basket->CheckPlay()) co_return;
    // The pre-level boosters' fly-in: its icons on the view, or the start-of-level sequence that flies them.
    auto flyInPlaying = [] {
        StateGame* view = StateGame::instance();
        return (view && view->IsPlayingPreBooster()) || BoosterManager::IsDuringPreBoosterAnim();
    };
    // Sampled before the wait because the wait ends only once the fly-in is over; read afterwards
    // it would be false and the extra delay would never apply.
    const bool flyInAtStart = flyInPlaying();
    // A missing view, cover or card row does not block the drop, but `_isStartAnimCard` must be
    // set, so the basket never drops before the cards were told to enter.
    co_await engine::Wait::Until([this, flyInPlaying] {
        StateGame* view = StateGame::instance();
        engine::Image* cover = view ? view->BlackScreenCover() : nullptr;
        bool coverShown = cover && cover->gameObject()->activeInHierarchy();
        bool cardsAnimating = cardController && cardController->IsCardAnimationActive();
        return !coverShown && !cardsAnimating && _isStartAnimCard && !flyInPlaying();
    });
    if (flyInAtStart) co_await engine::Wait::Seconds(kBasketAfterFlyInDelay);
    // Fetched again because the waits above can span many frames, in which the basket may have
    // gone.
    if (!(basket = BasketAnimatorController::I())) co_return;
    basket->Play();
    engine::GameTrace::Emit("basket_played",
                            {{"level", CurrentLevel + 1}, {"items", static_cast<int>(basket->list.size())}});
    // Used up here, so that a leftover true can't let a later level's basket drop before that
    // level's cards enter.
    _isStartAnimCard = false;
    co_await engine::Wait::Seconds(kBasketPlayWait);
}

// Returns the cached template for the model key or builds and caches one. Failures return null and
// are not cached, so the next request tries again. `definition` is held by reference across a
// suspension, so the caller must keep it alive until the task ends; `SpawnMiniBooster` passes its
// own local copy.
engine::Task<engine::GameObject*> GameRefManager::MiniBoosterTemplate(const Prop& definition) {
    const std::string& key = definition.ModelKey();
    // An entry whose reference is empty counts as missing; the template is then rebuilt and the
    // entry overwritten.
    if (auto it = miniBoosterTemplates_.find(key); it != miniBoosterTemplates_.end() && it->second)
        co_return it->second.get();
    const engine::Prefab* prefab = nullptr;
    try {
        if (LevelBehavior* world = LevelController::LevelBehavior.get())
            prefab = co_await world->GetPropPrefab(definition);
        else
            prefab = engine::Prefabs::Get(key);
    } catch (const std::exception& e) {
        // The exception stops here: `prefab` stays null, the caller gets no template, and the
        // level goes on without this item.
        engine::Log::Error(std::string("GameRefManager: no model for mini booster ") + definition.uniqueID + ": " +
                           e.what());
    }
    if (!prefab || !templateRoot_) co_return nullptr;
    // Built under an inactive parent so the template itself never wakes; the pool hands out its clones.
    engine::GameObject* templ = engine::Instantiate(*prefab, templateRoot_->transform());
    // Checked before caching, so every template in the map has the component `SpawnMiniBooster`
    // asks its clones for.
    if (!templ || !templ->GetComponent<TriggerableProp>()) {
        engine::Log::Error("GameRefManager: the model of mini booster " + definition.uniqueID +
                           " is not a special prop");
        if (templ) engine::DestroyImmediate(templ);
        co_return nullptr;
    }
    // Added once to the template, so the clones bring the collider child with them and need no
    // set-up per spawn.
    engine::GameObject::Create("BasketCollider", templ->transform())->AddComponent<BoosterMeshColliderInBasket>();
    miniBoosterTemplates_[key] = templ;
    co_return templ;
}

// Stops at the first item that can't be made but keeps the earlier ones: if the third of 3 fails,
// the list holds two.
engine::Task<std::optional<GameRefManager::PropList>> GameRefManager::SpawnMiniBooster(BoosterType boosterType,
                                                                                       int amount) {
    PropType kind;
    if (boosterType == BoosterType::ExtraTime)
        kind = PropType::Clock;
    else if (boosterType == BoosterType::Energy)
        kind = PropType::Energy;
    else
        co_return std::nullopt;
    const std::string id = ToString(kind);
    PropList result;
    for (int i = 0; i < amount; ++i) {
        // Looked up afresh on each pass, since a pointer from an earlier pass may be stale after
        // the await below.
        const Prop* definition = LevelDatabase::GetProp(id);
        if (!definition) {
            engine::Log::Error("GameRefManager: no prop definition " + id + " for the mini boosters");
            break;
        }
        Prop def = *definition;  // the database may be replaced while the model loads
        engine::GameObject* templ = co_await MiniBoosterTemplate(def);
        engine::GameObject* go = templ ? GPoolManager::Spawn(templ) : nullptr;
        auto* item = go ? go->GetComponent<TriggerableProp>() : nullptr;
        if (!item) break;
        item->Init(def, PropPlacement{id, engine::Vector3::zero(), engine::Vector3::zero(), engine::Vector3::one()},
                   true);
        item->SetOnEatenCallback(nullptr);
        result.emplace_back(item);
        // The item is now in both the basket's list, for the drop, and the returned list, through
        // which it reaches `_additionProp` and is later despawned.
        if (BasketAnimatorController* basket = BasketAnimatorController::I()) basket->Add(item);
    }
    if (result.empty()) co_return std::nullopt;
    co_return result;
}

float GameRefManager::HoleRadiusOfStage(int stage) {
    if (!holeUpgrade)
        if (engine::UpgradesController* upgrades = engine::UpgradesController::instance())
            holeUpgrade = upgrades->GetUpgradeShared<HoleSizeUpgrade>(engine::UpgradeType::HoleSize);
    // An empty ladder must return before the clamp, whose upper bound would otherwise be -1, below
    // its lower bound. With 5 stages, a request for 9 gives stage 4.
    if (!holeUpgrade || holeUpgrade->StageCount() == 0) return 1.0f;
    int last = holeUpgrade->StageCount() - 1;
    return holeUpgrade->GetStage(std::clamp(stage, 0, last))->holeRadius;
}

// Adds up the income of the goal props and spends it on the ladder step by step. Without a level
// or a ladder it returns the largest int, which leaves the caller's stages unchanged.
int GameRefManager::WeeklyObjectStageCap() {
    LevelBehavior* world = LevelController::LevelBehavior.get();
    HoleRadiusOfStage(0);  // looks the ladder up
    if (!world || !holeUpgrade || holeUpgrade->StageCount() == 0) return std::numeric_limits<int>::max();
    float income = 0;
    for (const auto& [id, count] : world->GoalData()) {
        auto it = world->GoalPropData().find(id);
        if (it == world->GoalPropData().end()) continue;
        for (const auto& p : it->second)
            if (p) {
                // The first live prop stands for its whole id, hence the multiplication by `count`
                // and the break: an income value of 2 with a count of 10 adds 20 once.
                income += static_cast<float>(Constant::GetPropIncomeValue(p->prop.cost) * count);
                break;
            }
    }
    // The hole grows as PlayerBehavior does: half the next stage's price per step, the rest carried over.
    int stage = 0;
    for (int next = 1; next < holeUpgrade->StageCount(); ++next) {
        float cost = next == 1 ? PlayerBehavior::FirstStageCost(holeUpgrade->GetStage(next)->price)
                               : PlayerBehavior::NextStageCost(holeUpgrade->GetStage(next)->price);
        // Income equal to the cost still buys the stage. With step costs 10, 15 and 30, an income
        // of 40 leaves 30, then 15, and stops at stage 2.
        if (income < cost) break;
        income -= cost;
        stage = next;
    }
    return stage;
}

void GameRefManager::SpawnWeeklyObject(int amount) {
    LevelMetaPort& meta = LevelMetaPort::Get();
    engine::GameObject* templ = meta.WeeklyObjectTemplate();
    // Amounts of zero or less must leave here: a negative one cast to `size_t` below would ask for
    // an enormous vector.
    if (!templ || amount <= 0) {
        engine::Log::Warning("GameRefManager: no weekly object to place");
        return;
    }
    LevelBehavior* world = LevelController::LevelBehavior.get();
    std::vector<int> stages =
        world ? world->GetRandomSizeValuesFromLevel(amount) : std::vector<int>(static_cast<size_t>(amount), 1);
    const int cap = WeeklyObjectStageCap();
    for (int& stage : stages) stage = std::min(stage, cap);
    meta.SetWeeklyCounterMax(amount);
    GroundGenerator* ground = world ? world->GroundGenerator() : nullptr;
    for (int stage : stages) {
        float radius = HoleRadiusOfStage(stage);
        // The radius rounded up serves as both the cost and the starting height, so larger objects
        // start higher: a radius of 1.4 gives cost 2 and y = 2.
        int cost = static_cast<int>(std::ceil(radius));
        Prop def(templ->name, "Common", templ->name, cost);
        engine::Vector3 cell = ground ? ground->GetRandomAvailableCellPos() : engine::Vector3::zero();
        cell.y = static_cast<float>(cost);
        engine::Vector3 euler{engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                              engine::Random::Range(0.0f, 360.0f)};
        engine::GameObject* go = GPoolManager::Spawn(templ);
        auto* object = go ? go->GetComponent<TriggerableProp>() : nullptr;
        if (!object) {
            engine::Log::Error("GameRefManager: the weekly object " + templ->name + " is not a special prop");
            // The clone is returned to the pool here because it never reaches `_additionProp`, the
            // list the later clean-up walks.
            if (go) GPoolManager::Despawn(go);
            break;
        }
        object->AdjustPropSize(radius, true);
        object->Init(def, PropPlacement{def.uniqueID, cell, euler, engine::Vector3::one()}, true);
        object->SetOnEatenCallback(nullptr);
        _additionProp.emplace_back(object);
    }
    meta.RedrawWeeklyCounter();
}

// The event is raised even when there were no extra objects, so listeners can rely on it for each
// clearing.
void GameRefManager::ClearDraggableObjectsAndRelatedEffects() {
    for (auto& p : _additionProp)
        if (p) GPoolManager::Despawn(p->gameObject());
    OnClearGameplayData().Raise();
}

}  // namespace game
