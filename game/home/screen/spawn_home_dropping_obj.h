#pragma once
// `SpawnHomeDroppingObj`: after a won level the goal props the hole ate rain down onto the home screen: at most 40,
// shrunk to a common size, one started every 0.03 s, each flying 1.2 s from a random start point to a random target
// point while it turns. When the last one lands a sound and a burst play and the home queue moves on.
//
// Contract:
// - The props are shared among the goal names when there are more than 40 (see `GetDistributedPropList`).
// - `StartDropping` answers false when nothing will drop (a level is playing, or no goal prop exists); the caller
//   then clears the home's drop flag itself, since no landing will.
// - The points are rectangles of the home's overlay canvas, the props 3D objects: each point becomes the world point
//   that the home camera shows at that place of the screen, `kDropDepth` in front of it (without a home camera the
//   rectangle's own position).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"

namespace engine {
class Camera;
class RectTransform;
class UIParticleSystem;
}  // namespace engine

namespace game {

class PropBehavior;

class SpawnHomeDroppingObj : public engine::Component {
  public:
    using PropMap = std::map<std::string, std::vector<engine::Ref<PropBehavior>>>;
    // World units in front of the home camera where the props fly: a prop shrunk to 0.9 units then covers about a
    // twentieth of the screen's height.
    static constexpr float kDropDepth = 15;

    std::vector<engine::Ref<engine::RectTransform>> startPoints, targetPoints;
    engine::Ref<engine::UIParticleSystem> spawnHomeFinishFx;
    float spawnDelay = 0.03f;
    float spawnScaleOffset = 0.7f;
    int maximumSpawnAmount = 40;
    engine::Event<> OnStartDropping, OnDoneDropping;

    // Starts a drop of the last level's goal props; false when nothing will drop.
    bool StartDropping();
    // Starts a drop of `props` (the level's goal props by goal name); false when nothing will drop.
    bool StartDropping(const PropMap& props);
    // The props to drop: all when at most the maximum, else a share per goal name (see the header comment).
    template <typename T>
    static std::vector<T> GetDistributedPropList(const std::vector<std::vector<T>>& lists, int maximum);
    // When no level plays, clears the level's spawned props.
    void ResetSpawn();
    // The scale a prop of cost `cost` is given (0 when it keeps its shrunk size).
    static float ScaleForCost(int cost);
    bool isDropping() const { return dropping_; }
    // Where a prop shows at `point` (see the header comment); `camera` null: the point's own position.
    static engine::Vector3 WorldPointOf(const engine::RectTransform* point, const engine::Camera* camera);

  private:
    engine::Routine C_Drop(std::vector<engine::Ref<PropBehavior>> props);
    void Launch(PropBehavior* prop, std::function<void()> onLanded);
    void Complete();
    bool dropping_ = false;
};

template <typename T>
std::vector<T> SpawnHomeDroppingObj::GetDistributedPropList(const std::vector<std::vector<T>>& lists, int M) {
    std::vector<T> all;
    for (const auto& l : lists) all.insert(all.end(), l.begin(), l.end());
    if (static_cast<int>(all.size()) <= M || lists.empty()) return all;
    const int K = static_cast<int>(lists.size());
    const int q = M / K;
    int r = M % K;
    std::vector<T> out;
    for (const auto& l : lists) {
        const int n = static_cast<int>(l.size());
        for (int i = 0; i < q && i < n; ++i) out.push_back(l[i]);
        if (r > 0 && n > q) {
            out.push_back(l[q]);
            --r;
        }
    }
    return out;
}

}  // namespace game
