#pragma once
// The reward fly-in: after a screen has granted a reward in the player data it hands the same record here, and the
// controller plays it on the current view: the coin counter counts up with its fountain, a heart flies into the
// lives counter, booster icons pop up and fly one after another to the play button. It only shows rewards.
//
// Contract:
// - `StartAnimation` with an empty record does nothing. Otherwise `IsPlaying` is true and touches are blocked from
//   the start of the sequence until its final step; the steps (coins >= 0.7 s, heart, boosters, final) run on the
//   controller's own queue.
// - A record started while a sequence plays waits for it and plays next (the queue is never started twice).
// - Booster icons: per kind, a timed kind or any kind of a large reward (more than 5 kinds or more than 15 pieces)
//   gives one icon with the whole amount; 1 to 3 give that many icons of one; 4 or more give two icons (half, rest).
// - A target destroyed mid-flight ends its icon's flight at once; every sequence reaches its final step.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/part_ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/config/animate_resource.h"
#include "game/ui/rewards/animation_queue_controller.h"

namespace game {
class CoinCounter;

// The reward icon template's component.
class IconRewardDisplayController : public engine::Cloneable<IconRewardDisplayController> {
  public:
    IconRewardDisplayController() = default;
    IconRewardDisplayController(const IconRewardDisplayController& o);
    engine::PartRef<engine::Image> icon;
    engine::PartRef<engine::RectTransform> ribbon;
    engine::PartRef<engine::Text> timer;
    engine::PartRef<engine::Text> amount;
    engine::Vector3 notCenterPos{40, -40, 0};

    // False (nothing changed) for an amount below 1.
    bool SetData(engine::SpritePtr rewardIcon, int rewardAmount, bool isMinute, bool centerNormalAmount, bool useRibbon,
                 bool showAmount);
    // "45m" up to an hour, else whole hours rounded half up: "2h" for 90 minutes.
    static std::string TimerText(int minutes);
    void Awake() override;
};
}  // namespace game

class ResourcesAnimationController : public engine::Cloneable<ResourcesAnimationController>,
                                     public game::IAnimationStatus,
                                     public Quorrel::IAnimator {
  public:
    ResourcesAnimationController() = default;
    ResourcesAnimationController(const ResourcesAnimationController& o) : Cloneable(o) {}

    // The controller that registered first (null when none).
    static ResourcesAnimationController* Instance();
    // True from the start of a reward sequence until its final step.
    static bool IsPlaying();

    // Raised when a flying heart reaches the lives counter.
    static engine::Event<>& OnHeartHitAnimTarget();
    // Raised when a heart icon is shown at its first way point, before its flight.
    static engine::Event<>& OnHeartAppear();
    // Raised when a flying booster icon is shown at the start of its flight.
    static engine::Event<>& OnBoosterAppear();
    // Raised when a booster icon reaches its target button.
    static engine::Event<>& OnBoosterHitAnimTarget();

    // Makes `c` the coin counter that reward fly-ins land on (every counter ever bound is refreshed).
    static void SetCoinDisplayController(game::CoinCounter* c);
    // The coin counter fly-ins land on (null when none or destroyed).
    static game::CoinCounter* CoinDisplayController();
    static void RequestUpdateCoinQuantity();

    // Set with the template.
    engine::Ref<game::AnimationQueueController> animationQueueController;
    engine::Ref<engine::GameObject> iconRewardPrefab;
    engine::Ref<engine::GameObject> appearEffectPrefab;
    engine::Ref<engine::GameObject> onHitTargetPrefab;
    std::vector<engine::Ref<engine::RectTransform>> heartWayPoints;  // start, end, control near start, near end
    engine::Ref<engine::RectTransform> instantiateParent;
    engine::Ref<engine::RectTransform> heartRect;
    std::vector<engine::Ref<engine::RectTransform>> appearLocations;
    engine::Ref<engine::RectTransform> boosterAnimationDestination;
    engine::Ref<engine::RectTransform> anchorRect;
    std::vector<engine::Ref<engine::RectTransform>> anchorList;  // layouts for 1..6+ icons
    engine::SpritePtr heart, growth, freeze, shield, undo, magnet, lightning, extraTime, heartMinute;

    void UpdateCoinQuantity();
    void SetCoinQuantity(int amount);
    void SetResource(const AnimateResource& resource) { _resource = resource; }
    void SetResourceToAnimateAccordingToCurrentState(const AnimateResource& resource);
    bool CheckResourceIsDefault() const { return _resource.IsDefault(); }
    void SetResourceToDefault() { _resource = {}; }
    void SetCallBack(std::function<void()> callback) { _callBack = std::move(callback); }
    const AnimateResource& pendingResource() const { return _resource; }

    void StartAnimation() override;
    void StopAnimation() override {}
    void SkipAnimation() override {}
    bool IsAnimating() const override { return IsPlaying(); }

    void AnimChangeCoinNumber(int amount, float duration, std::function<void()> callback);
    void AnimIncreaseCoinWithEfx(int amount, std::function<void()> callback);

    // Records waiting for the running sequence.
    int waitingCount() const { return static_cast<int>(waiting_.size()); }
    // Booster icons built by the last booster step.
    int boosterIconCount() const { return _anchorIndex; }

    void Awake() override;
    void OnDestroy() override;

  private:
    struct Waiting {
        AnimateResource resource;
        std::function<void()> callback;
    };
    void Play(const AnimateResource& resource);
    void HeartStep();
    void BoosterStep();
    void FinalStep();
    engine::GameObject* MakeIcon();

    std::function<void()> _callBack;
    std::function<void()> runningCallback_;
    AnimateResource _resource;
    AnimateResource playing_;
    bool _innerAnimationStatus = false;
    int _anchorIndex = 0;
    std::vector<Waiting> waiting_;
};
