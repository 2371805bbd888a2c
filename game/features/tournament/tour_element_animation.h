#pragma once
// The tournament's small looping decorations: a container (the home button) starts and stops them all without
// knowing their kinds. Deactivation resets each to its rest state; destruction stops it.
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace game {
class LayoutContext;
}

namespace Tournament {

class TourElementAnimation : public engine::Component {
  public:
    virtual void StopAnimation() {}
    virtual void StartAnimation() {}
    virtual void ResetState() {}
    void OnDisable() override { ResetState(); }
    void OnDestroy() override { StopAnimation(); }
};

// Turns for ever towards `targetRotation`, each turn continuing from the last end.
class TourRotateAnimation : public TourElementAnimation {
  public:
    engine::Vector3 targetRotation{0, 0, -360};
    float timeMove = 4;
    void OnEnable() override;
    void StartAnimation() override;
    void StopAnimation() override;
    void ResetState() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Quaternion _rest;
};

// Breathes between its rest scale and `targetScale`.
class TourTrophyInButtonAnimation : public TourElementAnimation {
  public:
    engine::Vector3 targetScale{1.08f, 1.08f, 1};
    float duration = 0.6f;
    void StartAnimation() override;
    void StopAnimation() override;
    void ResetState() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Vector3 _restScale{1, 1, 1};
    bool _isStarted = false;
};

}  // namespace Tournament
