#pragma once
// The home avatar and its one-time tutorial: from the home queue's turn (display level 18 on) a dark overlay with a
// pointing hand lifts the avatar button above it; a tap on the avatar ends it for good ("finishProfileTut").
//
// Contract:
// - The avatar tap opens the set-up pop-up while the profile still needs a name and country, else the own card,
//   and ends the tutorial in both cases.
// - `OnShowTutorial` when already done answers false and shows nothing; `OnDoneTutorial` when not shown does
//   nothing. The avatar goes back to the top bar as its first child, the bar's layout running again.
// - The overlay belongs to the home view: leaving it (a level, another tab) puts the avatar back and hides the
//   overlay without ending the tutorial, which the next home entry's queue shows again.
// - Trace: "profile_tutorial" {"state": "shown" | "done"}.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class LayoutGroup;
class Transform;
}  // namespace engine

namespace Plexa {

class GPX_ProfileTutorialCtrl : public engine::Component {
  public:
    static GPX_ProfileTutorialCtrl* instance();

    engine::Ref<engine::LayoutGroup> topComponentHorLayout;
    engine::Ref<engine::Transform> homeAvatarBtn;
    engine::Ref<engine::Transform> blackBgImgTrans;
    engine::Ref<engine::Image> handTutImg;

    // Builds the overlay (above the bars, below the popups) for the home avatar `avatar`.
    static GPX_ProfileTutorialCtrl* Place(engine::GameObject* avatar);
    // Shows the tutorial; `done` runs once it ends. False when it is already done (nothing shown).
    bool OnShowTutorial(std::function<void()> done);
    void OnDoneTutorial();
    bool Showing() const { return showing_; }
    void Update() override;
    void OnDestroy() override;

  private:
    // Puts the avatar back and hides the overlay (the tutorial stays due).
    void Restore();
    // Lets the home queue go on.
    void Finish();
    void ShowParts(bool on);
    std::vector<engine::Ref<engine::GameObject>> parts_;
    bool waitingForPopUp_ = false;
    int waitFrames_ = 0;
    bool showing_ = false;
    std::function<void()> done_;
    // Where the avatar sits in the top bar.
    engine::Ref<engine::Transform> home_;
    engine::Tween fade_, bob_;
};

class GPX_ProfileHomeAvaCtrl {
  public:
    // The home avatar's button.
    static void OnClickAvatarBtn();
};

}  // namespace Plexa
