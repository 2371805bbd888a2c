// The adapter's home-screen side: the pass's golden name asked again for a pass an earlier build sold, the home
// entered again after a sign-in, and the cloud-save sync held until the home screen is idle.
#include <set>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/tools/game_trace.h"
#include "game/data/game_data.h"
#include "game/home/screen/main_home_button_play.h"
#include "game/home/state_home.h"
#include "game/social/client/sign_in_const.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/golden_name.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/teams/quorrel_social_adapter.h"
#include "game/ui/rewards/animation_queue_controller.h"
#include "game/ui/screens/popup_manager.h"

namespace game {

bool QuorrelSocialAdapter::HasRunningPassFrame() {
    // The unlock is kept in "unlockedFrames" (the check reads that map, so a granted frame is not asked again).
    return Plexa::IsGoldenName(Plexa::SocialProfileManager::Profile());
}

void QuorrelSocialAdapter::ReCheckGoldenNameBoughtPassFromPreviousVersion(
    const PassState& pass, const std::function<void()>& markFirstPremiumClaimed) {
    try {
        if (!pass.isActivePass || !pass.firstPremiumIsPass) return;
        // A profile not loaded yet says nothing about the frame: asked again at the next refresh.
        if (Plexa::SocialProfileManager::Profile().empty()) return;
        if (!HasRunningPassFrame()) {
            static std::set<std::string> asked;
            const std::string key = pass.purchaseId + "|" + std::to_string(pass.seasonEnd);
            if (asked.insert(key).second) OnPushMoreInfoDataToSocial(pass.seasonEnd, pass.now, pass.purchaseId);
        }
        if (markFirstPremiumClaimed) markFirstPremiumClaimed();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error in ReCheckGoldenNameBoughtPassFromPreviousVersion: ") + e.what());
    }
}

void QuorrelSocialAdapter::Install() {
    RegisterGoldenNameClaim();
    static engine::EventToken signIn = 0;
    Plexa::SocialListener::OnLoggedIn().Unsubscribe(signIn);
    signIn = Plexa::SocialListener::OnLoggedIn().Subscribe([](bool ok) { TriggerChangeToHomeView(ok); });
}

void QuorrelSocialAdapter::TriggerChangeToHomeView(bool isSuccess) {
    _isLoggedIn = isSuccess;
    StateHome* home = StateHome::instance();
    if (!isSuccess || GameData::GetCurrentDisplayLevel() < 2 || !home || !home->isHome) return;
    engine::Ref<StateHome> ref(home);
    home->StartRoutine([](engine::Ref<StateHome> h) -> engine::Routine {
        // A sign-in from the settings popup (a link, an account switch) waits until the player has closed it too:
        // the home's queue would otherwise open its popups over the settings.
        co_await engine::Wait::Until([] {
            Plexa::SocialPopUpManager* kit = Plexa::SocialPopUpManager::Instance();
            PopupManager* popups = PopupManager::I();
            return (!kit || !kit->IsAnyPopUpShowing()) && (!popups || popups->PopupCount() == 0);
        });
        if (!h || !h->isHome) co_return;
        engine::GameTrace::Emit("home_reentered_after_sign_in", {});
        h->OnEnter(true, false);
    }(ref));
}

bool QuorrelSocialAdapter::IsHomeIdle() {
    StateHome* home = StateHome::instance();
    if (!home || home->EnterHomeCount <= 0) return false;
    if (!home->playButton || !home->playButton->IsInteractable()) return false;
    return !(home->animationQueueController && home->animationQueueController->IsAnimating());
}

engine::Routine QuorrelSocialAdapter::StartSyncDataWithSocialServer(std::function<bool()> condition,
                                                                    std::function<void()> callback) {
    co_await engine::Wait::Until([condition] { return (!condition || condition()) && IsHomeIdle(); });
    Plexa::SocialAccountData::SyncDataWithServerData();
    if (callback) callback();
    StateHome* home = StateHome::instance();
    if (home && home->isHome && GameData::GetCurrentDisplayLevel() >= 2) home->UpdateFromSynceDataSever();
}

}  // namespace game
