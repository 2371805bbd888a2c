#pragma once
// `PreboosterAnimController`: the flight of the chosen pre-level boosters into the in-level view at a level's start.
// Each queued booster (lightning: the battery, extra time: the clock) takes an icon made from its template, starts
// where the pre-level buttons sat, flies a curve into its slot of the view, spins and settles there; when every
// flight of the run has landed the icons are hidden for reuse and the completion runs once.
//
// Coordinates are the view's canvas units; one unit of the original level space is `kUnit` of them.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/level/booster_manager.h"

namespace engine {
class GameObject;
class RectTransform;
class Sequence;
class Transform;
}  // namespace engine

namespace game {

class PreboosterAnimController : public engine::Component {
  public:
    static constexpr float kUnit = 100;  // canvas units for one unit of the level's space
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kStartScale = 0.5f;

    // One flight: `ID` 2 for lightning, 1 for extra time.
    struct PreBoosterStatus {
        int ID = 0;
        bool Status = false;
    };

    // Start points on the popup side and the view's destination slots (children of `horLayoutRect`).
    engine::Ref<engine::RectTransform> preBoosterFanPos, preBoosterExtraTimePos, preBoosterBombPos;
    engine::Ref<engine::RectTransform> preBoosterFanDesPos, preBoosterExtraTimeDesPos, preBoosterBombDesPos;
    engine::Ref<engine::RectTransform> horLayoutRect;
    // Templates of the flying icons (kept hidden).
    engine::Ref<engine::GameObject> bombPrefab, extraTimePrefab, batteryPrefab;
    // Pivots that turn the arrived icons.
    engine::Ref<engine::Transform> extraTimeRotObj, fanBatteryRotObj;

    engine::RectTransform* PreBoosterFanDesPos() const { return preBoosterFanDesPos.get(); }
    engine::RectTransform* PreBoosterExtraTimeDesPos() const { return preBoosterExtraTimeDesPos.get(); }

    // Shows the slots of the queued boosters (the bomb slot is always hidden) and lays them out at once.
    void Init(const std::vector<BoosterManager::PreBoosterType>& queue);
    // Flies every queued booster at once; `callback` runs when the last one has landed (at once with none queued).
    void DoPreBoosterAnimation(std::function<void()> callback);
    bool HasPreLightning() const { return _hasPreLightning; }
    bool HasPreExtraTime() const { return _hasPreExtraTime; }
    const std::vector<PreBoosterStatus>& statuses() const { return _animCallbackList; }

    // A local rotation about `axis` in four quarter steps ending at `facingAngle`, `turn` times back and forth.
    static engine::Sequence DORotateAround(engine::Transform* objTrans, int turn, engine::Vector3 axis, float duration,
                                           float facingAngle);
    // Local y to 10, -10, 0, `turn` times back and forth (a duration of 0 or less completes at once).
    static engine::Sequence DOBounce(engine::Transform* objTrans, int turn, float duration);

  private:
    engine::GameObject* Spawn(engine::GameObject* prefab, engine::RectTransform* from);
    void DoMovingAnim(engine::GameObject* flying, BoosterManager::PreBoosterType type, std::function<void()> done);
    void DoEffect(engine::GameObject* flying, BoosterManager::PreBoosterType type, std::function<void()> done);
    void DeSpawnFinishAnim(const std::function<void()>& callback);

    std::vector<PreBoosterStatus> _animCallbackList;
    std::vector<engine::Ref<engine::GameObject>> flown_;
    // Icons back from their flight, with the template each was made from.
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>>> idle_;
    std::map<const engine::GameObject*, engine::GameObject*> pooled_;
    std::vector<BoosterManager::PreBoosterType> _queue;
    bool _hasPreExtraTime = false;
    bool _hasPreLightning = false;
};

}  // namespace game
