#pragma once
// What the home screen's auto-show queue reads of the social layer (teams, leaderboards, profile). Until the social
// screens are placed, nothing shows.
#include <functional>

#include "game/home/screen/home_port.h"

namespace game {

class SocialHomePort : public HomePort<SocialHomePort> {
  public:
    virtual int LevelToShowGuild() { return 1 << 30; }
    virtual int LevelToShowLeaderboard() { return 1 << 30; }
    virtual int UserLevel() { return 0; }
    virtual bool HasGuild() { return false; }
    virtual bool NeedToSetProfile() { return false; }
    virtual bool HasInternet() { return false; }
    // Seasonal history: starts the load, then reports whether it loaded without failure.
    virtual void LoadSeasonalHistory() {}
    virtual bool IsSeasonalHistoryLoaded() { return false; }
    // Shows the profile tutorial; `done` runs when it ends.
    virtual bool ShowProfileTutorial(std::function<void()> /*done*/) { return false; }
    virtual void SetOpenProfileOnExit(bool /*v*/) {}
};

}  // namespace game
