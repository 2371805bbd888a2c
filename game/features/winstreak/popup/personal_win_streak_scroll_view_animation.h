#pragma once
// `PersonalWinStreakScrollViewAnimation`: keeps the climbing avatar in view. A show first places the map so the
// avatar stands at the offset for the way it will move; during a flight the view waits until the avatar crosses
// the top trigger (going up) or the bottom trigger (going down), then follows it with smoothing until the flight
// ends (at most 0.33 s after `SignalToStopFollow`). While it follows, the player's drags are ignored. The content
// never goes above `maxY` (the base stays at the bottom of the view).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace PersonalWinStreak {

class PersonalWinStreakScrollViewAnimation : public engine::Component {
  public:
    static constexpr float kFollowAfterStop = 0.33f;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel, viewPort;
    // Where the avatar is placed in the view (above the view's bottom) when it moves up or down.
    float offsetYForIncrease = 350, offsetYForDecrease = 1100;
    float tolerant = 20;
    float smoothTime = 1;
    // Lines in the viewport (anchored at its centre) that the avatar crosses before the view follows.
    engine::Ref<engine::RectTransform> topTrigger, botTrigger;
    engine::Vector3 velocity{};
    float offsetY = 0;
    static inline bool stopFollow = false;
    float maxY = 0;
    bool enableYLimit = true;

    // Places the content so `target` stands `offsetY` above the view's bottom, within the content's ends.
    void MoveToTarget(engine::RectTransform* target, bool isIncrease);
    // Follows `target` during its flight (the view ignores drags meanwhile).
    void FollowPlayer(engine::RectTransform* target, bool isDown);
    static void SignalToStopFollow() { stopFollow = true; }
    bool IsFollowing() const { return _following; }

    void OnDisable() override;
    void LateUpdate() override;

  private:
    engine::Routine C_FollowPlayer(engine::Ref<engine::RectTransform> target, bool isDown);
    // The content's anchored height that puts `target` at `offsetY`.
    float GoalFor(engine::RectTransform* target) const;
    void ClampNormalized();
    engine::Routine _follow;
    bool _following = false;
};

}  // namespace PersonalWinStreak
