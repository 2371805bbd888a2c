/*
 * Builds and runs the world of one level. LoadLevel either respawns the props already there or
 * hands over to NextLevelRoutine, which clears the old world, waits a frame and lets SpawnProps
 * create props, gates, random bombs and ground in that order. Each authored prop carries a
 * callback to OnPropEaten, which turns it into score, text, sound and goal progress, and reports
 * the level as collected through LevelFlowPort once collectedPrice reaches maxPrice. The static
 * bounds, centre, size and spawn point are shared by all of this and are rewritten by each spawn.
 * Init has to run before the first LoadLevel, because spawning uses the ground objects without
 * checking them.
 */
#include "game/gameplay/level/level_behavior.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/template/camera_controller.h"
#include "engine/template/floating_text.h"
#include "engine/template/upgrades_controller.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_system.h"
#include "game/core/config/constant.h"
#include "game/core/config/remote_config_utils.h"
#include "game/core/pools/g_pool_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/remote_json_configs.h"
#include "game/gameplay/fx/effect_eat_object_animator.h"
#include "game/gameplay/fx/floating_text_controller_custom_pool.h"
#include "game/gameplay/ground/ground_behavior.h"
#include "game/gameplay/ground/ground_generator.h"
#include "game/gameplay/ground/item_sample_move_tile.h"
#include "game/gameplay/hole/hole_size_upgrade.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/game_config.h"
#include "game/gameplay/level/game_defines_data.h"
#include "game/gameplay/level/game_mode_base.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_flow_port.h"
#include "game/gameplay/level/score_controller.h"
#include "game/gameplay/props/prop_model_library.h"
#include "game/gameplay/props/prop_type_extensions.h"
#include "game/gameplay/props/sliding_doors.h"
#include "game/gameplay/props/triggerable_prop.h"

namespace game {

namespace {
constexpr int kHoleResolution = 5;                        // the ground opening's resolution
constexpr int kPreloadedTexts = 8;                        // floating "Income" texts made before the level starts
constexpr int kMinCost = 1, kMaxCost = 11;                // the valid prop costs; anything else counts as 1
constexpr int kMinBombSize = 1, kBombSizeEnd = 4;         // a random bomb is 1 to 3 in size
constexpr float kTutorialBombX = 0, kTutorialBombZ = 15;  // the first bomb the player sees stands ahead of the hole
constexpr float kBombSpacingPerSize = 1.5f;               // a bomb stays this far from the hole's spawn per size unit
constexpr auto kEatSoundInterval = std::chrono::milliseconds(50);    // at most one goal-eaten sound this often
constexpr auto kTextRepeatInterval = std::chrono::milliseconds(30);  // the same number is not shown twice this soon
constexpr float kEatSoundVolume = 0.8f;
constexpr float kFullTurn = 6.2831853f;  // radians
constexpr float kTextSpread = 0.5f;      // texts appear within this share of the hole's radius
constexpr float kTextHeight = 1;
constexpr engine::Vector2 kTileStart{-60, 0};  // the flying icon's start, left of the canvas centre

// These statics belong to no instance, so destroying the component does not clear them; the reset
// puts them back to empty.
engine::StaticReset g_reset([] {
    LevelBehavior::LevelSize = {};
    LevelBehavior::LevelCenter = {};
    LevelBehavior::LevelBounds = {};
    LevelBehavior::PlayerSpawnPosition = {};
});

int FloatingTextHash() { return engine::FloatingTextController::GetHash(LevelBehavior::FLOATING_TEXT_KIND); }
int BonusTextHash() { return engine::FloatingTextController::GetHash(LevelBehavior::BONUS_TEXT_KIND); }
}  // namespace

// The reference doubles as a test for a level flow: the methods below check refManager before they
// call the port for cards, level index or completion.
void LevelBehavior::Awake() { refManager = LevelFlowPort::Get().LevelFlowObject(); }

// Needs a LevelController that is already awake, since the tile rules are read from the
// controller's scene fields.
void LevelBehavior::Init() {
    PropModelLibrary::RegisterAll();
    if (engine::UpgradesController* upgrades = engine::UpgradesController::instance())
        holeUpgrade = upgrades->GetUpgradeShared<HoleSizeUpgrade>(engine::UpgradeType::HoleSize);
    engine::GameObject* groundObject = engine::GameObject::Create("Ground Behavior");
    groundBehavior = groundObject->AddComponent<game::GroundBehavior>();
    groundBehavior->Init(kHoleResolution);
    engine::GameObject* generatorObject = engine::GameObject::Create("Ground Generator");
    groundGenerator = generatorObject->AddComponent<game::GroundGenerator>();
    groundGenerator->Init(LevelController::TilePatternRules());
    themeDatabase = GameConfig::GetThemeMap();
    if (engine::FloatingTextController* texts = engine::FloatingTextController::instance())
        texts->PreLoad(FloatingTextHash(), kPreloadedTexts);
    // Props, bombs and gates are parented to this child object. The spawn code falls back to the
    // component's own transform if the root is gone.
    engine::GameObject* root = engine::GameObject::Create("Props", transform());
    propRoot_ = root;
}

// Both ends of the range are valid: 1 and 11 pass unchanged, while 0 and 12 are logged and become
// 1. The definition itself is left alone, so the caller has to store the result.
int LevelBehavior::SafeCost(const Prop& def) {
    if (def.cost >= kMinCost && def.cost <= kMaxCost) return def.cost;
    engine::Log::Warning("LevelBehavior: prop " + def.uniqueID + " has cost " + std::to_string(def.cost) + " outside " +
                         std::to_string(kMinCost) + "-" + std::to_string(kMaxCost) + ", using " +
                         std::to_string(kMinCost));
    return kMinCost;
}

// A null level is ignored. For a new or forced level the method returns before the props exist, as
// the routine is not awaited; SetLoadingPropComplete tells the controller when they are ready.
void LevelBehavior::LoadLevel(Level* newLevel, bool forceLoad) {
    if (!newLevel) return;
    if (currentLevel == newLevel && !forceLoad) {
        // The props already exist, so their loading is reported complete without waiting for any
        // model.
        if (LevelController* lc = LevelController::instance.get()) lc->SetLoadingPropComplete(true);
        RespawnLevel();
        return;
    }
    currentLevel = newLevel;
    // goalData counts down and loses entries during play, whereas goalHashSet keeps the goal ids
    // of the level as loaded. SpawnProps uses the set to pick out the goal props.
    goalData = newLevel->GetGoalCounts();
    goalHashSet.clear();
    for (const auto& [id, n] : goalData) goalHashSet.insert(id);
    NextLevelRoutine();
}

engine::Task<void> LevelBehavior::NextLevelRoutine() {
    // The component may be destroyed while the routine is suspended, so this reference is tested
    // after the waits before members are touched again.
    engine::Ref<LevelBehavior> self = this;
    if (!prop.empty() || !gates_.empty()) ClearLevel();
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    // A missing definition, model or component is thrown from deep inside the spawning and ends up
    // here, so one bad prop stops the whole load and the completion flag at the end of SpawnProps
    // is not set.
    try {
        co_await SpawnProps();
    } catch (const std::exception& e) {
        if (LevelController* lc = LevelController::instance.get())
            lc->FailLoad(std::string("spawning the props failed: ") + e.what());
        co_return;
    }
    // Runs after SpawnProps, whose last step is GroundInit, so the bounds are taken from the
    // ground of the new level.
    if (self && groundBehavior) groundBehavior->RecalculateBounds();
}

// Destroys the objects at once rather than at the end of the frame, then drops the references,
// including those grouped by goal. The tile grid is reset too, so the next GenerateMap starts from
// an empty one.
void LevelBehavior::ClearLevel() {
    for (auto& p : prop)
        if (p) engine::DestroyImmediate(p->gameObject());
    prop.clear();
    for (auto& gate : gates_)
        if (gate) engine::DestroyImmediate(gate->gameObject());
    gates_.clear();
    currentGoalPropDict.clear();
    if (groundGenerator) groundGenerator->ResetGridMap();
}

// Reuses the living objects: nothing is destroyed or loaded, and random bombs return to their
// earlier places because they are in the same list.
void LevelBehavior::RespawnLevel() {
    for (auto& gate : gates_)
        if (gate) gate->ResetDoors();
    for (auto& p : prop) {
        if (!p) continue;
        p->ResetTransform();
        p->gameObject()->SetActive(true);
    }
    // Activation is judged again only after the props have been moved back and switched on, as the
    // check depends on where they now stand.
    StartRoutine(CheckActivation());
    collectedPrice = 0;
    // Eating has lowered or erased entries, so the counts are taken afresh from the level asset.
    if (currentLevel) goalData = currentLevel->GetGoalCounts();
}

// Looks in loadedAssets first and adds a model after its first successful load. A failed load
// throws before the cache is written, so a later request tries again instead of finding a null
// entry.
engine::Task<const engine::Prefab*> LevelBehavior::GetPropPrefab(const Prop& propData) {
    const std::string& key = propData.ModelKey();
    auto it = loadedAssets.find(key);
    if (it != loadedAssets.end()) co_return it->second;
    GameDefinesData* defs = GameDefinesData::Ins();
    const engine::Prefab* prefab = defs ? defs->LoadModel(key) : engine::Prefabs::Get(key);
    if (!prefab) throw std::runtime_error("prop model '" + key + "' is not available");
    loadedAssets[key] = prefab;
    co_return prefab;
}

// Throws on any failure instead of returning null, so callers can use the result unchecked.
engine::Task<PropBehavior*> LevelBehavior::SpawnOne(const PropPlacement& placement, bool special) {
    const Prop* def = LevelDatabase::GetProp(placement.propUniqueID);
    if (!def) throw std::runtime_error("no definition for prop '" + placement.propUniqueID + "'");
    // Works on a copy, so the corrected cost reaches the spawned prop without changing the level
    // database.
    Prop definition = *def;
    definition.cost = SafeCost(*def);
    // Collects distinct costs for GetRandomSizeValuesFromLevel. It stores the corrected cost, so
    // an invalid one is counted here as 1.
    propSizeSet.insert(definition.cost);
    const engine::Prefab* prefab = co_await GetPropPrefab(definition);
    engine::GameObject* go = engine::Instantiate(*prefab, propRoot_ ? propRoot_->transform() : transform());
    PropBehavior* behavior = go ? go->GetComponent<PropBehavior>() : nullptr;
    if (!behavior) {
        // The instance is already in the scene at this point; without this it would stay behind as
        // an object that no list refers to.
        if (go) engine::DestroyImmediate(go);
        throw std::runtime_error("model of '" + definition.uniqueID + "' has no prop behaviour");
    }
    behavior->Init(definition, placement, false);
    (void)special;
    co_return behavior;
}

// Order matters here: the authored props give the bounds, the bounds limit the random bombs, and
// the positions of both feed the ground map. The goal groups and the completion flag come after
// that.
engine::Task<void> LevelBehavior::SpawnProps() {
    themeDatabase = GameConfig::GetThemeMap();
    prop.clear();
    // Starting from infinity lets the first prop set both corners: min(inf, 10) and max(-inf, 10)
    // are both 10.
    float inf = std::numeric_limits<float>::infinity();
    engine::Vector2 mn{inf, inf}, mx{-inf, -inf};
    maxPrice = 0;
    // Maps the ground plane to two dimensions: world x goes to x and world z goes to y. The height
    // is ignored.
    auto widen = [&](engine::Vector3 p) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.z)};
    };
    // Registers an authored prop. Its income is added to maxPrice with the same function that
    // OnPropEaten uses for collectedPrice, so the two sums meet when every authored prop has been
    // eaten.
    auto add = [&](PropBehavior* b, const PropPlacement& placement) {
        prop.emplace_back(b);
        maxPrice += Constant::GetPropIncomeValue(b->prop.cost);
        b->SetOnEatenCallback([this](PropBehavior* eaten) { OnPropEaten(eaten); });
        widen(placement.position);
    };
    // Each spawn is awaited before the next one starts, so the list keeps the authored order with
    // ordinary props ahead of special ones.
    for (const PropPlacement& placement : currentLevel->props) add(co_await SpawnOne(placement, false), placement);
    for (const SpecialPropPlacement& placement : currentLevel->specialProps)
        add(co_await SpawnOne(placement, true), placement);
    for (const engine::Vector3& at : currentLevel->tunnels)
        gates_.emplace_back(SlidingDoors::Build(propRoot_ ? propRoot_->transform() : transform(), at));

    // With no props the corners are still infinite, and adding them would give NaN as the centre.
    // Zero makes an empty level a point at the origin.
    if (prop.empty()) {
        mn = {0, 0};
        mx = {0, 0};
    }
    // Centre and size cover the props alone, while the bounds below also take in the spawn point.
    // With props at x 10 and x 30 the centre is 20 and the size 20, but the bounds run from 0 to
    // 30.
    LevelCenter = (mn + mx) * 0.5f;
    LevelSize = mx - mn;
    PlayerSpawnPosition = {0, 0, 0};
    widen(PlayerSpawnPosition);
    LevelBounds = {mn.x, mx.x, mn.y, mx.y};
    collectedPrice = 0;

    // Has to follow LevelBounds, from which the bombs draw their places, and precede the position
    // list below, so that the ground map counts the bombs as well.
    co_await SpawnRandomBombs();
    StartRoutine(CheckActivation());

    // The theme comes from the active game mode, so the controller sets GameMode before it loads
    // the level. Without a database or a mode the theme step is skipped.
    const MapThemeContainer* theme = themeDatabase && LevelController::GameMode
                                         ? themeDatabase->GetThemeContainer(LevelController::GameMode->GetMapTheme())
                                         : nullptr;
    groundGenerator->InitPlayground(LevelBounds.minX, LevelBounds.maxX, LevelBounds.minY, LevelBounds.maxY);
    if (theme) groundGenerator->InitGroundTheme(*theme);
    // The influence map is computed from the actual positions of the spawned objects plus the
    // hole's start, so the start counts even where no prop stands near it.
    std::vector<engine::Vector3> positions;
    for (auto& p : prop)
        if (p) positions.push_back(p->transform()->position());
    positions.push_back(PlayerSpawnPosition);
    groundGenerator->PrecomputeInfluenceMap(positions);
    groundGenerator->GenerateMap();

    // Groups the goal props by id for EnableAllProp and GoalPropData. The groups hold references
    // to the same objects as the main list.
    currentGoalPropDict.clear();
    for (auto& p : prop)
        if (p && goalHashSet.count(p->prop.uniqueID)) currentGoalPropDict[p->prop.uniqueID].push_back(p);
    if (LevelController* lc = LevelController::instance.get()) lc->SetLoadingPropComplete(true);
    groundBehavior->GroundInit();
}

// Scales the authored and custom bombs together by a percentage, then subtracts the custom ones.
// With bombNumber 4, 2 custom bombs and 150 percent, 6 * 150 / 100 is 9, which leaves 7 random
// bombs. Levels before DifficultLevelStart, and those neither Hard nor Super, get none.
int LevelBehavior::RandomBombCount(const Level& level, int levelId) {
    int custom = level.GetNumCustomBomb();
    int base = level.bombNumber;
    DifficultConfig config = Yondo::RemoteConfigUtils::GetLevelDifficulty<DifficultConfig>();
    if (levelId < config.DifficultLevelStart) return 0;
    int random = 0;
    if (level.levelDifficulty == LevelDifficulty::Hard)
        random = (base + custom) * config.BombPerLevelHard / 100 - custom;
    else if (level.levelDifficulty == LevelDifficulty::Super)
        random = (base + custom) * config.BombPerLevelSuperHard / 100 - custom;
    // A low percentage can fall below the custom count: 6 * 25 / 100 - 2 is negative and becomes
    // 0.
    return std::max(0, random);
}

// Adds bombs to the prop list so that respawning and clearing cover them. They add nothing to
// maxPrice and are not given the OnPropEaten callback here, so completion does not wait for them.
engine::Task<void> LevelBehavior::SpawnRandomBombs() {
    int levelId = refManager ? LevelFlowPort::Get().CurrentLevel() : 0;
    int count = RandomBombCount(*currentLevel, levelId);
    for (int i = 0; i < count; ++i) {
        int size = engine::Random::Range(kMinBombSize, kBombSizeEnd);
        float x = engine::Random::Range(LevelBounds.minX, LevelBounds.maxX);
        float z = engine::Random::Range(LevelBounds.minY, LevelBounds.maxY);
        // Until the bomb tutorial has been shown, the first bomb gets a fixed place. It is 15
        // units from the spawn point, beyond the largest minimum distance of 3 * 1.5 = 4.5, so the
        // redraw below leaves it there.
        if (i == 0 && !PropTypeExtensions::DidShowTutorial(PropType::Bomb)) {
            x = kTutorialBombX;
            z = kTutorialBombZ;
        }
        float minDistance = static_cast<float>(size) * kBombSpacingPerSize;
        // Compares squared distances, which avoids a square root. For size 2 the limit is 3,
        // squared 9: an offset of (1, 2) gives 5 and is too close, while (2, 3) gives 13 and is
        // accepted.
        auto tooClose = [&] {
            float dx = x - PlayerSpawnPosition.x, dz = z - PlayerSpawnPosition.z;
            return dx * dx + dz * dz < minDistance * minDistance;
        };
        int draws = 0;
        // The cap keeps the loop finite in a small level, where every point inside the bounds may
        // lie too near the spawn point.
        while (tooClose() && draws < kMaxBombDraws) {
            engine::Log::Info("Rerandom bomb position");
            x = engine::Random::Range(LevelBounds.minX, LevelBounds.maxX);
            z = engine::Random::Range(LevelBounds.minY, LevelBounds.maxY);
            ++draws;
        }
        // The loop also ends when the draws run out, and the last draw may still be a good one, so
        // the distance itself decides.
        if (tooClose()) {
            engine::Log::Warning("LevelBehavior: no room for a random bomb, skipped");
            continue;
        }
        // The height equals the size, so a bigger bomb is placed higher.
        PropPlacement placement(ToString(PropType::Bomb), {x, static_cast<float>(size), z}, {0, 0, 0}, {1, 1, 1});
        const Prop* def = LevelDatabase::GetProp(placement.propUniqueID);
        if (!def) throw std::runtime_error("no bomb definition");
        const engine::Prefab* prefab = co_await GetPropPrefab(*def);
        engine::GameObject* go = engine::Instantiate(*prefab, propRoot_ ? propRoot_->transform() : transform());
        TriggerableProp* bomb = go ? go->GetComponent<TriggerableProp>() : nullptr;
        if (!bomb) throw std::runtime_error("bomb model has no special-prop behaviour");
        bomb->AdjustPropSize(static_cast<float>(size), false);
        bomb->Init(*def, placement, false);
        prop.emplace_back(bomb);
    }
}

// Pushes the new transforms into physics, then waits a frame before each prop applies its
// activation rule. Run straight after spawning or moving, the rules could meet colliders at their
// old places.
engine::Routine LevelBehavior::CheckActivation() {
    engine::Physics::SyncTransforms();
    co_await engine::Wait::NextFrame();
    for (auto& p : prop)
        if (p) p->CheckPropActivationRule();
}

// Special props and ordinary ones part ways here. A special prop gets no income text or eating
// sound from this method, and its goal card counts without a flying icon. In both branches a goal
// prop adds its income to collectedPrice and then goes to ReduceGoal instead of the completion
// check.
void LevelBehavior::OnPropEaten(PropBehavior* eaten) {
    if (!eaten) return;
    const Prop& def = eaten->prop;
    int income = Constant::GetPropIncomeValue(def.cost);
    // Asks goalData and not goalHashSet, so further props of a goal whose entry has been erased
    // count as ordinary ones.
    bool isGoal = goalData.Contains(def.uniqueID);
    ScoreController::Add(income);
    // Emitted after the score was raised, so the traced score already includes this income.
    engine::GameTrace::Emit("prop_eaten", {{"id", def.uniqueID},
                                           {"income", income},
                                           {"goal", isGoal},
                                           {"score", ScoreController::CurrentScore()},
                                           {"holeRadius", PlayerBehavior::EffectiveRadius()}});

    if (auto* special = dynamic_cast<TriggerableProp*>(eaten)) {
        if (special->propType == PropType::Coin) ShowFloatingTextForBonusCoin(def.cost, def.uniqueID);
        collectedPrice += income;
        if (isGoal) {
            ReduceGoal(eaten, false);  // special goal props count at once
            return;
        }
        if (collectedPrice >= maxPrice && refManager) LevelFlowPort::Get().OnAllPropsCollected();
        return;
    }

    ShowFloatingText(income, isGoal);
    auto now = Clock::now();
    // Goal and ordinary sounds share one timestamp. Props eaten at 0, 30 and 60 ms give sounds at
    // 0 and 60, since 30 is within the interval.
    bool soundDue = now - lastTimePlaySoundEaten > kEatSoundInterval;
    if (isGoal) {
        if (soundDue) {
            AudioSystem::PlaySFX("Hole_Eat_Goal", kEatSoundVolume);
            lastTimePlaySoundEaten = now;
        }
        collectedPrice += income;
        ReduceGoal(eaten, true);
        return;
    }
    if (soundDue) {
        if (FirebaseRemoteConfigMgr::musicEatPropOn) AudioSystem::PlaySFX("propsound_8", 1.0f);
        lastTimePlaySoundEaten = now;
    }
    collectedPrice += income;
    if (collectedPrice >= maxPrice && refManager) LevelFlowPort::Get().OnAllPropsCollected();
}

// Without goal cards nothing is counted and goalData stays as it is.
void LevelBehavior::ReduceGoal(PropBehavior* eaten, bool flyIcon) {
    engine::Ref<engine::Component> cardsRef = refManager ? LevelFlowPort::Get().GoalCards() : nullptr;
    if (!cardsRef) return;
    // May run much later, when the icon lands. It therefore keeps its own copy of the definition,
    // as the eaten prop may be gone by then, and checks the cards again. Until it runs, the goal
    // count is unchanged.
    auto punchAndReduce = [this, cardsRef, def = eaten->prop] {
        if (!cardsRef) return;
        LevelFlowPort::Get().ReduceGoalCard(
            cardsRef.get(), def,
            [this](const std::string& goal) {
                if (int* n = goalData.Find(goal)) --*n;
            },
            [this](const std::string& goal) { goalData.Erase(goal); });
    };
    // FlyGoalIcon receives a copy of the callback. If it returns false it has not run that copy,
    // so the call below counts the prop exactly once.
    if (flyIcon && FlyGoalIcon(eaten->prop, punchAndReduce)) return;
    punchAndReduce();
}

bool LevelBehavior::FlyGoalIcon(const Prop& def, std::function<void()> onArrived) {
    LevelFlowPort& flow = LevelFlowPort::Get();
    engine::RectTransform* target = refManager ? flow.GoalCardIcon(def) : nullptr;
    engine::GameObject* templ = refManager ? flow.GoalTileTemplate() : nullptr;
    if (!target || !templ) return false;  // no drawn card to fly to: the card counts at once
    engine::Canvas* canvas = target->gameObject()->GetComponentInParent<engine::Canvas>();
    engine::GameObject* go = canvas ? GPoolManager::Spawn(templ) : nullptr;
    ItemSampleMoveTile* tile = go ? go->GetComponent<ItemSampleMoveTile>() : nullptr;
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!tile || !rt) {
        // A spawned tile that lacks a needed component goes back to the pool before the method
        // gives up.
        if (go) GPoolManager::Despawn(go);
        return false;
    }
    tile->SetIcon(flow.GoalIcon(def.uniqueID));
    // Parented first, because anchors and anchored position are relative to the parent. The pose
    // is set in full, as a pooled tile may still carry the one from an earlier flight.
    rt->SetParent(canvas->transform(), false);
    rt->SetLocalScale({0, 0, 0});
    rt->SetLocalRotation(engine::Quaternion::identity());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(kTileStart);
    AudioSystem::PlaySFX("Hole_Eat_Goal", kEatSoundVolume);
    EffectEatObjectAnimator::AnimateTileToUI(tile, target, std::move(onArrived));
    return true;
}

void LevelBehavior::EnableAllProp() {
    for (auto& [id, list] : currentGoalPropDict)
        for (auto& p : list)
            if (p && !p->IsActive()) p->ActivateProp();
}

// Draws with replacement from the distinct sizes, so each is equally likely however many props
// have it, and values may repeat: sizes 1, 3 and 7 with n = 4 can give 3, 3, 1, 7. A negative n
// gives an empty list.
std::vector<int> LevelBehavior::GetRandomSizeValuesFromLevel(int n) const {
    std::vector<int> out;
    if (propSizeSet.empty()) return std::vector<int>(static_cast<size_t>(std::max(0, n)), 1);
    std::vector<int> sizes(propSizeSet.begin(), propSizeSet.end());
    for (int i = 0; i < n; ++i)
        out.push_back(sizes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sizes.size())))]);
    return out;
}

engine::Vector3 LevelBehavior::TextPosition() const {
    engine::Vector3 hole = PlayerBehavior::Position();
    float angle = engine::Random::Range(0.0f, kFullTurn);
    // The square root spreads the points evenly over the disc; without it they would crowd at the
    // centre. With a radius of 4 and a draw of 0.25 the distance is 0.5 * 4 * 0.5 = 1, and it
    // stays below or at 2.
    float r = std::sqrt(engine::Random::value()) * PlayerBehavior::EffectiveRadius() * kTextSpread;
    return {hole.x + std::cos(angle) * r, kTextHeight, hole.z + std::sin(angle) * r};
}

void LevelBehavior::ShowFloatingText(int income, bool isGoal) {
    auto now = Clock::now();
    // A skipped text does not renew the timestamp, so a steady run of equal incomes still shows
    // one now and then. After +5 at 0 ms, another +5 at 20 ms is dropped, but +7 at 20 ms appears.
    if (now - lastTimeShowTextEaten <= kTextRepeatInterval && income == lastNumberShowInTextEaten) return;
    lastTimeShowTextEaten = now;
    lastNumberShowInTextEaten = income;
    const std::string text = "+" + std::to_string(income);
    engine::Vector3 position = TextPosition();
    // The pooled texts first (the goal style shows); the template's own service when the pool gives none.
    if (FloatingTextControllerCustomPool::SpawnFloatingText(text, position, engine::CameraController::Rotation(),
                                                            engine::CameraController::OffsetMultiplier(), isGoal))
        return;
    if (engine::FloatingTextController* texts = engine::FloatingTextController::instance())
        texts->Show(FloatingTextHash(), text, position, engine::CameraController::Rotation(),
                    engine::CameraController::OffsetMultiplier(), "", isGoal);
}

// Takes the prop's cost, which is converted to coins here. There is no throttle, so each bonus
// coin shows its text.
void LevelBehavior::ShowFloatingTextForBonusCoin(int income, const std::string& propUID) {
    if (engine::FloatingTextController* texts = engine::FloatingTextController::instance())
        texts->Show(BonusTextHash(), "+" + std::to_string(Constant::GetInGameCoinReceiveValue(income)), TextPosition(),
                    engine::CameraController::Rotation(), engine::CameraController::OffsetMultiplier(), propUID);
}

// Every successful pass through the first two checks reseeds the shared random source and rolls
// anew, so two calls for the same level may disagree.
bool LevelBehavior::CanGenerateCup() const {
    if (!Yondo::RemoteConfigUtils::CupAppearRatioEnabled<CupAppearRatioConfig>()) return false;
    auto config = Yondo::RemoteConfigUtils::GetCupAppearRatio<CupAppearRatioConfig>();
    // The stored level index is raised by one before the comparison: with LevelStart 10, an index
    // of 9 is the first to pass.
    if (!config || GameData::GetCurrentLevel() + 1 < config->LevelStart) return false;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count() %
              1000;
    // The cup's chance must not follow from the draws before it (this level's placements, sizes and bombs), so the
    // shared source is reseeded from the clock's milliseconds first; every later draw follows from this seed.
    engine::Random::InitState(static_cast<int>(ms));
    // The end is exclusive, so the roll is 1 to 100 and the ratio reads as a percentage: 25
    // accepts the rolls 1 to 25, and 0 accepts none.
    int roll = engine::Random::Range(1, 101);
    engine::Log::Info("Cup roll " + std::to_string(roll));
    if (!currentLevel) return false;
    float ratio = 0;
    switch (currentLevel->levelDifficulty) {
        case LevelDifficulty::Normal:
            ratio = config->NormalLevelRatio;
            break;
        case LevelDifficulty::Hard:
            ratio = config->HardLevelRatio;
            break;
        case LevelDifficulty::Super:
            ratio = config->SuperLevelRatio;
            break;
        case LevelDifficulty::Bonus:
            return false;
    }
    return static_cast<float>(roll) <= ratio;
}

}  // namespace game
