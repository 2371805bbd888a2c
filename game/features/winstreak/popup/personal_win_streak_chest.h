#pragma once
// `PersonalWinStreakChest`: a check point's chest on the win-streak map: idle while locked, unlocking then looping
// while claimable, opening on a claim and resting open once claimed. Its picture is the skin's chest sprite.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class SkeletonAnimation;
}  // namespace engine

namespace PersonalWinStreak {

class PersonalWinStreakChest : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> chestGraphic;
    engine::Ref<engine::Image> image;
    std::string skin;
    // Rests closed (idle loop) or open (open loop).
    void SetState(bool isOpen);
    // The unlock once, then the claimable loop.
    void PlayUnlockAnimation();
    void PlayClaimableLoop();
    void PlayOpenAnimation();
    // The skin by name ("wood", "silver", "gold"); the picture follows it, open or closed.
    void AssignSkin(const std::string& skinName);
    // The atlas sprite of a chest skin, closed or open.
    static std::string SpriteName(const std::string& skinName, bool open);

  private:
    bool _open = false;
};

}  // namespace PersonalWinStreak
