#pragma once
// `CharacterAnimationHelper`: alternates two animations on a character drawn in the interface: `animation_1` (cut
// after 5 s of real time at most) and `animation_2` (played to its end).
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SkeletonAnimation;
}

namespace PersonalWinStreak {

class CharacterAnimationHelper : public engine::Component {
  public:
    static constexpr float kFirstAtMost = 5;

    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    std::string animation_1 = "idle", animation_2 = "idle2";
    int isPlayingIdle = 0;
    float timePlayAnim1 = 0;

    void Start() override { PlayIdleAnimation(); }
    void LateUpdate() override;
    virtual void PlayIdleAnimation();
};

}  // namespace PersonalWinStreak
