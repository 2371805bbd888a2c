#pragma once
// `PersonalWinStreakPlayerAvatar`: the player on the win-streak map, standing on the base or floating at the
// player's position, wearing one heart a life (red, blue, yellow, lost in that order). It flies up for won levels,
// sheds hearts for lost ones, falls back when the last is gone and gets its hearts back when it lands or reaches a
// check point. Its flight time (distance over the asset's speed) is the bar's fill time too.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
class SkeletonAnimation;
}  // namespace engine

namespace PersonalWinStreak {

class PersonalWinStreakAvatarShadow;
class PersonalWinStreakHeartsAnimation;

class PersonalWinStreakPlayerAvatar : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> avatarRect;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    // The hearts it wears: the skin "hearts<n>" shows n of them.
    engine::Ref<PersonalWinStreakHeartsAnimation> heartsAnimation;
    engine::Ref<PersonalWinStreakAvatarShadow> shadow;
    // The sibling that holds the shadow, when `shadow` is not set.
    std::string shadowName = "Shadow";
    float baseY = 0;
    int currentLivesDisplay = 0;
    bool isAtBase = true;

    void Start() override;
    void OnDestroy() override;
    void UpdateAvatarPosition(float y, bool isAnim, std::function<void()> afterReach);
    void ResetToBase(bool isAnim);
    void ResetToClosestCheckPoint(float y);
    void ResetLivesToZeroThenFill();
    void UpdateLives(int lives, bool isAnim);
    // The skin for `lives` (one heart a life; the no-heart skin with a single configured life).
    void UpdateSkin(int lives);
    void RefillLives(bool isAnim);
    float PlayTearAnimation(int shown, int remaining);
    float PlayFillHeartAnimation(int shown, int now);
    void StopAnimation();
    float Y() const;
    static std::string TearAnimationName(int configuredLives, int shown, int remaining);

  private:
    void Play(const std::string& name, bool loop);
    engine::Sequence _flight;
    engine::EventToken _stop{};
    bool _listening = false;
};

}  // namespace PersonalWinStreak
