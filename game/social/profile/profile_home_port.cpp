/*
 * Connects the home screen to the profile and leaderboard code. The port's methods forward each
 * question to the class that knows the answer and keep no state of their own. `Register` makes the
 * layout components known, while `Install` subscribes to home entry, sign-in and profile set-up,
 * which then trigger the season check, the statistics push and the random avatar and frame.
 */
#include "game/social/profile/profile_home_port.h"

#include "engine/net/reachability.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/home/state_home.h"
#include "game/social/client/login_manager.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/profile_tutorial.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/profile/state_leaderboard.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/ui/screens/screens.h"

namespace Plexa {

int ProfileHomePort::LevelToShowLeaderboard() { return SocialLeaderboardManager::LevelToShowLeaderboard(); }
int ProfileHomePort::UserLevel() { return game::GameData::GetCurrentDisplayLevel(); }
bool ProfileHomePort::NeedToSetProfile() { return ProfileAccount::NeedToSetProfile(); }
bool ProfileHomePort::HasInternet() { return engine::Reachability::IsReachable(); }

void ProfileHomePort::LoadSeasonalHistory() {
    PopupStartSeasonalLeaderboard::LoadHistory(StateLeaderboard::LeaderboardSeasonalID);
}

bool ProfileHomePort::IsSeasonalHistoryLoaded() {
    // A finished load that failed still answers false, so both flags are needed.
    return PopupStartSeasonalLeaderboard::IsLoadedHistory && !PopupStartSeasonalLeaderboard::IsLoadFailed;
}

bool ProfileHomePort::ShowProfileTutorial(std::function<void()> done) {
    GPX_ProfileTutorialCtrl* tutorial = GPX_ProfileTutorialCtrl::instance();
    // Without a tutorial instance this returns false and `done` is not called, so the caller has
    // to carry on by itself.
    return tutorial && tutorial->OnShowTutorial(std::move(done));
}

void ProfileHomePort::SetOpenProfileOnExit(bool v) { GPX_ProfileManager::OpenPopupUserProfileUIOnExit = v; }

void ProfileScreens::Register() {
    static bool done = false;
    // Later calls return here, so components are not registered twice.
    if (done) return;
    done = true;
    ProfilePopups::Register();
    game::LayoutBuilder::RegisterComponent("StateLeaderboard", &StateLeaderboard::ReadLayout);
    game::LayoutBuilder::RegisterComponent("ItemPlayerLeaderboard", &ItemPlayerLeaderboard::ReadLayout);
}

void ProfileScreens::Install() {
    static engine::EventToken homeEntry = 0;
    // Dropping the previous token first lets `Install` run again without doubling the work at each
    // home entry; the other two subscriptions follow the same pattern.
    game::StateHome::OnHomeEnter().Unsubscribe(homeEntry);
    homeEntry = game::StateHome::OnHomeEnter().Subscribe([] {
        SeasonWatch::Check(StateLeaderboard::LeaderboardSeasonalID);
        GPX_ProfileManager::CheckIfPushToRemoteNeeded();
    });
    // A new profile gets its random avatar and frame after each sign-in and once its name and country are set.
    static engine::EventToken signIn = 0, setUp = 0;
    SocialListener::OnLoggedIn().Unsubscribe(signIn);
    signIn = SocialListener::OnLoggedIn().Subscribe([](bool ok) {
        // A failed sign-in is ignored.
        if (ok) SocialProfileManager::RandomAvatarFrame();
    });
    SocialAdvanceListener::Profile::OnSetupProfile().Unsubscribe(setUp);
    setUp =
        SocialAdvanceListener::Profile::OnSetupProfile().Subscribe([] { SocialProfileManager::RandomAvatarFrame(); });
}

}  // namespace Plexa
