#pragma once
// The tournament's small looping decorations: a container (the home button, the popup's overlay) starts and stops
// them all without knowing their kinds. Deactivation resets each to its rest state; destruction stops it.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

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

// Sways for ever towards `targetRotation` and back.
class TourLeafAnimation : public TourElementAnimation {
  public:
    engine::Vector3 targetRotation{0, 0, 12};
    float timeMove = 1.2f;
    void OnEnable() override;
    void StartAnimation() override;
    void StopAnimation() override;
    void ResetState() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Quaternion _rest;
};

// A clock's needle ticking a quarter turn each second, while its clock shows.
class TourNeedleAnimation : public TourElementAnimation {
  public:
    engine::Ref<engine::Transform> transformNeedle;
    engine::Ref<engine::GameObject> clock;
    void StartAnimation() override;
    void StopAnimation() override;
    void OnDisable() override;
    bool IsTicking() const { return static_cast<bool>(_needle); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Routine Tick();
    engine::Routine _needle;
    engine::Tween _spinTween;
};

// Every 3.3 s a squash, a jump and a landing.
class TourTrophyAnimation : public TourElementAnimation {
  public:
    float jumpDistance = 30;
    // Where the trophy lands; left at zero, where it was placed.
    engine::Vector3 landingPos{};
    void Awake() override;
    void StartAnimation() override;
    void StopAnimation() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Sequence _sequence;
};

// The countdown label: takes the race's remaining-time text whenever it changes.
class TourTimeText : public TourElementAnimation {
  public:
    engine::Ref<engine::Text> text;
    void StartAnimation() override;
    void StopAnimation() override;
    // Each frame while started: the shared text when it changed.
    void Update() override;
    bool IsStopped() const { return _isStop; }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::string _timeValue;
    bool _isStop = false;
    bool _started = false;
};

}  // namespace Tournament
