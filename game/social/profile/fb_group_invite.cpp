/*
 * Offers the community group in a popup and opens its page when the player accepts.
 * `CheckConditionToShow` has to be asked first and uses up the day as it answers yes. The popup's
 * two answers then close it or end the offer through a flag in `GameData`. On the join path the
 * button's `groupId` is filled just before its click, because the link is built from it.
 */
#include "game/social/profile/fb_group_invite.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/selectable.h"
#include "game/analytics/game_event_log.h"
#include "game/audio/audio_system.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/shop/popup_shop_confirm.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"
#include "services/core/service_port.h"
#include "services/web/web.h"

namespace Plexa {

// ---- button ----

void FacebookGroupButton::OnClick() {
    // Remembered until the app regains focus, so `onBackApp` is raised only for a return that
    // follows a click.
    _isClicked = true;
    services::ServicePort<services::IUrlOpener>::Get().OpenURL(WebLink());
    engine::GameTrace::Emit("facebook_group_opened", {{"url", WebLink()}});
}

void FacebookGroupButton::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !_isClicked) return;
    // Cleared before the event goes out: one click gives one raise, and a listener that clicks
    // again keeps its new flag.
    _isClicked = false;
    onBackApp.Raise();
}

// ---- popup 47 ----

std::string StateFbGroupInvite::GroupId() {
    if (!game::FirebaseRemoteConfigMgr::IsInstanceValid()) return "";
    return game::FirebaseRemoteConfigMgr::I()->GetString("FacebookGroupId");
}

bool StateFbGroupInvite::CheckConditionToShow() {
    // Tested before the day check, which writes the day: without a configured group, today's
    // invitation must not be used up.
    if (GroupId().empty()) return false;
    return CheckConditionToShow(WeeklyChallenge::RealTimeManager::GetRealCurrentTime().Day());
}

bool StateFbGroupInvite::CheckConditionToShow(int dayOfMonth) {
    if (game::GameData::GetHasClickJoinFacebookGroupInvite()) return false;
    // With 14 stored, another ask on the 14th is refused; an ask on the 15th stores 15 and returns
    // true.
    if (dayOfMonth == game::GameData::GetShowFbInviteInDay()) return false;
    game::GameData::SetShowFbInviteInDay(dayOfMonth);
    return true;
}

void StateFbGroupInvite::OnResetData() {
    game::GameData::SetHasClickJoinFacebookGroupInvite(false);
    // No day of the month is 0, so the next check passes the day test on whatever date it runs.
    game::GameData::SetShowFbInviteInDay(0);
}

void StateFbGroupInvite::Awake() {
    engine::Ref<StateFbGroupInvite> self(this);
    if (auto* later = game::FindPart<engine::Button>(this, "Panel/Later"))
        later->onClick.AddListener([self] {
            if (self) self->OnMaybeLaterClick();
        });
    if (auto* join = game::FindPart<engine::Button>(this, "Panel/Join")) {
        // Stays null when the object carries no such component; a join tap is then still recorded
        // and closes the popup.
        button_ = join->gameObject()->GetComponent<FacebookGroupButton>();
        join->onClick.AddListener([self] {
            if (self) self->OnClickJoinFacebookGroupInvite();
        });
    }
}

void StateFbGroupInvite::OnEnter(bool isAnim, bool) {
    GamePopup::OnEnter(isAnim, false);
    game::AudioSystem::PlaySFX("Achievement 2", 1);
    game::GameEventLog::TrackShowFbInvitePopup();
}

void StateFbGroupInvite::OnMaybeLaterClick() {
    game::GameEventLog::TrackClickFbInvitePopup(false);
    auto* popups = game::PopupManager::I();
    if (PopupShopConfirm::OnlyUseCallback) {
        PopupShopConfirm::OnlyUseCallback = false;
        // Flag and callback are both taken out before the call, so a callback that sets up another
        // confirmation doesn't have it wiped on return.
        auto callback = std::move(PopupShopConfirm::OnCompleteClickCallback);
        PopupShopConfirm::OnCompleteClickCallback = nullptr;
        if (callback) callback();
        if (popups) popups->ClosePopup(id);
        return;
    }
    if (popups) popups->ClosePopup(id);
    if (auto* views = game::ViewManager::I(); views && views->IsInGameView())
        PopupShopConfirm::InvokeOnCompleteClickInGameView();
}

void StateFbGroupInvite::OnClickJoinFacebookGroupInvite() {
    game::GameEventLog::TrackClickFbInvitePopup(true);
    game::GameData::SetHasClickJoinFacebookGroupInvite(true);
    if (button_) {
        // Replaces the id read from the layout, so the link follows the remote value at the time
        // of the tap.
        button_->groupId = GroupId();
        button_->OnClick();
    }
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(id);
}

void StateFbGroupInvite::Register() {
    game::LayoutBuilder::RegisterComponent(
        "StateFbGroupInvite", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            game::ReadGamePopupFields(go->AddComponent<StateFbGroupInvite>(), f, ctx);
        });
    game::LayoutBuilder::RegisterComponent(
        "FacebookGroupButton", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            auto* b = go->AddComponent<FacebookGroupButton>();
            ctx.Read(f, "groupId", b->groupId);
            ctx.Read(f, "delayDeepLinkCheck", b->delayDeepLinkCheck);
        });
    game::LayoutBuilder::RegisterTemplate("Popups/StateFbGroupInvite", "Layouts/StateFbGroupInvite");
}

}  // namespace Plexa
