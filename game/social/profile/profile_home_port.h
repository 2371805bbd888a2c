#pragma once
// The profile and leaderboards as the game sees them: what the home screen's queue asks (`SocialHomePort`), the
// layouts of the leaderboard view and the profile pop-ups, and what runs at each home entry (the season watch, the
// statistics push).
#include "game/home/screen/social_home_port.h"

namespace Plexa {

class ProfileHomePort : public game::SocialHomePort {
  public:
    int LevelToShowLeaderboard() override;
    int UserLevel() override;
    bool NeedToSetProfile() override;
    bool HasInternet() override;
    void LoadSeasonalHistory() override;
    bool IsSeasonalHistoryLoaded() override;
    bool ShowProfileTutorial(std::function<void()> done) override;
    void SetOpenProfileOnExit(bool v) override;
};

class ProfileScreens {
  public:
    // Layout components and templates of the view and the pop-ups (once).
    static void Register();
    // Installs the home-entry hooks (start-up fills the home port with a `ProfileHomePort`).
    static void Install();
};

}  // namespace Plexa
