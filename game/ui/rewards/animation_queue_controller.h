#pragma once
// Plays animation steps strictly one after another: each entry is a start action, a busy test and a minimum
// duration. The home screen fills one queue with its auto-show steps; the reward fly-in runs on a queue of its own.
//
// Contract:
// - `IsAnimating` is true from the first `AddAnimation` until the last entry ended, started or not.
// - An entry runs its start action, then is checked once a frame: it ends on the first frame on which its busy test
//   reports done and its elapsed game time is strictly above its minimum; the next entry starts in that frame.
// - The queue blocks touches (its own shield request) only between an entry's done and the end of its minimum.
// - Entries may be added at any time, also from a running entry's start action; they run after those queued.
// - Watchdog: an entry still busy after `watchdogSeconds` of game time without any popup on screen is logged
//   ("AnimationQueueController: entry N stuck for S s, moving on") and ended, so a screen can never stall for good.
//   A popup the player keeps open holds its entry however long it shows.
// - `Clear` drops every entry (their start actions never run) and leaves no shield request behind.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// A component's animating state.
struct AnimationStatus {
    AnimationStatus() = default;
    explicit AnimationStatus(bool animating) : IsAnimating(animating) {}
    bool IsAnimating = false;
};

class IAnimationStatus {
  public:
    virtual ~IAnimationStatus() = default;
    virtual bool IsAnimating() const = 0;
};

class IuIForceUpdatable {
  public:
    virtual ~IuIForceUpdatable() = default;
    virtual void ForceUpdate() = 0;
};

class AnimationQueueController : public engine::Cloneable<AnimationQueueController> {
  public:
    using BusyTest = std::function<bool()>;
    using StartAction = std::function<void()>;

    // Longest time an entry may stay busy before the queue moves on.
    float watchdogSeconds = 30;

    bool IsAnimating() const { return !_animationStatus.empty(); }
    bool SetIsAnimating() const { return IsAnimating(); }
    bool AddAnimation(BusyTest busy, StartAction start, float interval);
    // Starts the first queued entry; false when nothing is queued or an entry is already running.
    bool StartAnimation();
    void Clear();
    // Entries not yet ended (the running one included).
    int count() const { return static_cast<int>(_animationStatus.size()); }
    bool isRunning() const { return running_; }

    void OnDestroy() override;

  private:
    bool StartNext();
    engine::Routine C_CheckStatus();
    void ReleaseTouch();

    std::vector<BusyTest> _animationStatus;
    std::vector<StartAction> _animationAction;
    std::vector<float> _interval;
    bool _preventTouch = false;
    bool running_ = false;
    int started_ = 0;
    engine::Routine check_;
};

}  // namespace game

namespace Quorrel {

// Animations that screens start, stop and skip.
class IAnimator {
  public:
    virtual ~IAnimator() = default;
    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;
    virtual void SkipAnimation() = 0;
};

}  // namespace Quorrel
