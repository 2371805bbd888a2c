#pragma once
// What the screens framework and the reward fly-ins ask of the home view (game/home fills it at start-up). Unfilled,
// there is no home view: nothing spawns or animates, and a step waiting for the home's animations runs at once.
#include <functional>

#include "game/core/ports/port.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

class HomeScreenPort : public Port<HomeScreenPort> {
  public:
    // The home view exists.
    virtual bool Exists() { return false; }
    // The home is placing its objects (tabs stay shut meanwhile).
    virtual bool IsSpawningHomeObjects() { return false; }
    // The piggy bank's coin animation is playing on the home.
    virtual bool IsPiggyBankCoinAnimating() { return false; }
    // The home side is shown (not the level).
    virtual bool IsHome() { return false; }
    // Runs `then` on `runner` once the home's running animations are sped through.
    virtual void AfterSpeedingUpAnimations(engine::Component& runner, std::function<void()> then) {
        (void)runner;
        then();
    }
    virtual void AdjustPlayButtonAndLevelProgressBarHeight(float diff) { (void)diff; }
    virtual void OnLeaderboardClicked() {}
    // The star fly-in's steps on the home's progress bar.
    virtual bool NeedsStarAnimation() { return false; }
    virtual void OnDoneProgressBarAnimation(bool animated) { (void)animated; }
    virtual void OnDoneStarChestAnimation() {}
    virtual void OnDoneStarAnimation() {}
};

}  // namespace game
