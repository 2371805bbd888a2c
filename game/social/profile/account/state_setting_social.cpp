#include "game/social/profile/account/state_setting_social.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/selectable.h"
#include "game/analytics/tracking_manager.h"
#include "game/core/config/cheat_keys.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/gift_grant.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/profile/zv_social_account_data.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"

namespace Plexa {

engine::Event<const std::vector<PlxGiftInfo>&>& OnReceiveMail() {
    static engine::Event<const std::vector<PlxGiftInfo>&> e;
    static engine::StaticReset reset{[] { e.Clear(); }};
    return e;
}

int StateSettingSocial::UserLevel() { return game::GameData::GetCurrentDisplayLevel(); }
int StateSettingSocial::UserGold() { return game::GameData::GetCoin(); }
void StateSettingSocial::SetUserGold(int value) {
    game::GameData::SetCoin(value);
    ::ResourcesAnimationController::RequestUpdateCoinQuantity();
}
int StateSettingSocial::UserLive() { return game::Heart::GetHeart(); }
// The pass is not in this game yet: the base maximum.
int StateSettingSocial::MaxDonate() { return 5; }
int StateSettingSocial::LeaderboardScore(const std::string&) { return UserLevel(); }

void StateSettingSocial::TrackEvent(const std::string& eventName, const engine::Value::Map* para) {
    game::TrackingParams params;
    if (para)
        for (const auto& [k, v] : *para) {
            std::string s;
            bool b = false;
            int32_t i = 0;
            if (v.TryGet(s))
                params.Set(k, s);
            else if (v.TryGet(b))
                params.Set(k, b);
            else if (v.TryGet(i))
                params.Set(k, i);
        }
    game::TrackingManager::TrackEvent(eventName, params);
}

void StateSettingSocial::DeleteDeviceData() { game::ZvSocialAccountData::DeleteDeviceData(false); }

void StateSettingSocial::DeleteDeviceDataForAccountDeletion() {
    game::ZvSocialAccountData::DeleteDeviceData(true);
    game::ZvSocialAccountData::EnableForcedSync = false;
    OnDeleteAccountData().Raise();
}

void StateSettingSocial::PullPlayerDataFromServer(const engine::Value::Map& serverData) {
    if (!SyncLoadingSuccess && !game::ZvSocialAccountData::EnableForcedSync) return;
    game::ZvSocialAccountData::PullPlayerDataFromServer(serverData);
    OnPullDataFromFirebase().Raise();
}

std::optional<engine::Value::Map> StateSettingSocial::PlayerDataToPushToServer() {
    return game::ZvSocialAccountData::PlayerDataToPushToServer();
}

void StateSettingSocial::SyncDataWithServerData(const engine::Value::Map& serverData) {
    game::ZvSocialAccountData::SyncDataWithServerData(serverData);
}

bool StateSettingSocial::CanClaimMail(const std::vector<PlxGiftInfo>& gifts) {
    return GiftGrant::CanClaim(gifts, game::Heart::GetHeart(), game::Heart::GetMaxHeartBaseOnMissionPassActivated());
}

std::vector<std::vector<PlxGiftInfo>> StateSettingSocial::ArrayClaimAllMails(
    const std::vector<std::vector<PlxGiftInfo>>& mails) {
    std::vector<std::vector<PlxGiftInfo>> out;
    int lives = game::Heart::GetHeart();
    const int max = game::Heart::GetMaxHeartBaseOnMissionPassActivated();
    for (const auto& mail : mails) {
        if (!GiftGrant::CanClaim(mail, lives, max)) continue;
        for (const PlxGiftInfo& g : mail)
            if (GiftGrant::Classify(g.nameGift) == GiftTarget::Heart && g.countGift > 0) lives += g.countGift;
        out.push_back(mail);
    }
    return out;
}

void StateSettingSocial::OnReceiveMail(const std::vector<PlxGiftInfo>& gifts) {
    GiftGrant::Result r =
        GiftGrant::Build(gifts, game::Heart::GetHeart(), game::Heart::GetMaxHeartBaseOnMissionPassActivated());
    for (const std::string& name : r.skipped) engine::Log::Warning("Unknown reward: " + name + "!! Need Check!");
    if (r.livesCapped > 0)
        engine::Log::Info("Mail gift: " + std::to_string(r.livesCapped) + " li(f/v)e(s) left out, lives are full");
    for (const std::string& code : r.frames)
        if (GiftGrant::unlockFrame) GiftGrant::unlockFrame(code, 0, true);
    game::GameData::IncreaseResources(r.resource);
    if (r.resource.Coin > 0) ::ResourcesAnimationController::RequestUpdateCoinQuantity();
    game::GameData::ForceUpdateBooster().Raise();
    SocialAccountData::PushPlayerDataToServer();
}

void StateSettingSocial::FetchNewDataAndSyncData(bool isByPassProvider) {
    UserManager* users = UserManager::instance();
    if (!users || !UserManager::CurrentUser() || !LoginManager::IsLoggedIn()) return;
    if (!game::ZvSocialAccountData::HaveAnyProvider() && !isByPassProvider) return;
    if (!ReloadsAtLevel(game::GameData::GetCurrentDisplayLevel())) return;
    engine::GameTrace::Emit("cloud_reload", {{"level", game::GameData::GetCurrentDisplayLevel()}});
    users->LoadUser([](bool ok, bool hasUser) {
        if (ok && hasUser) SocialAccountData::SyncDataWithServerData();
        NotificationDot::RefreshAllNotificationDots();
    });
}

void StateSettingSocial::FillUserId() {
    if (_hasSetUserId || !LoginManager::IsLoggedIn()) return;
    _hasSetUserId = true;
    if (textIdUser) textIdUser->SetText("Player ID: " + LoginManager::UserId());
}

void StateSettingSocial::CopyToClipBoard() {
    clipboard = game::ZvSocialAccountData::HaveAnyProvider() ? "Auth ID: [" + LoginManager::UserId() + "]"
                                                             : std::string(NOT_SET_STRING);
    if (textTapToCopy) textTapToCopy->SetText("COPIED!");
    engine::GameTrace::Emit("settings_copied", {});
}

void StateSettingSocial::Awake() {
    IPlexaData::Delegate = this;
    if (game::StateManager* registry = game::StateManager::I()) registry->StateSetting = this;
    tokens_ = {SocialListener::OnLoggedIn().Subscribe([this](bool ok) {
                   // Each sign-in names the account it reached (a switch or a new guest after a deletion).
                   if (ok) _hasSetUserId = false;
                   FillUserId();
               }),
               Plexa::OnReceiveMail().Subscribe([this](const std::vector<PlxGiftInfo>& g) { OnReceiveMail(g); })};
    FillUserId();
}

void StateSettingSocial::OnDestroy() {
    if (IPlexaData::Delegate == this) IPlexaData::Delegate = nullptr;
    SocialListener::OnLoggedIn().Unsubscribe(tokens_[0]);
    Plexa::OnReceiveMail().Unsubscribe(tokens_[1]);
}

void StateSettingSocial::OnEnter(bool isAnim, bool isSlide) {
    if (textTapToCopy) textTapToCopy->SetText("TAP TO COPY");
    FillUserId();
    game::StateSetting::OnEnter(isAnim, isSlide);
}

void StateSettingSocial::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* popup = go->AddComponent<StateSettingSocial>();
    game::ReadGamePopupFields(popup, f, ctx);
    ctx.Part<engine::Text>(f, "textIdUser", popup, [popup](engine::Text* t) {
        popup->textIdUser = t;
        t->SetText(NOT_SET_STRING);
        popup->FillUserId();
    });
    ctx.Part<engine::Text>(f, "textTapToCopy", popup, [popup](engine::Text* t) { popup->textTapToCopy = t; });
    engine::Ref<StateSettingSocial> self(popup);
    ctx.Part<engine::Button>(f, "buttonCopy", popup, [self](engine::Button* b) {
        b->onClick.AddListener([self] {
            if (self) self->CopyToClipBoard();
        });
    });
    ctx.Part<engine::GameObject>(f, "cheatPanel", popup, [self](engine::GameObject* panel) {
        if (self) self->cheatPanel = panel;
    });
    // Players never see the developer's toggle.
    ctx.Part<engine::Button>(f, "buttonCheat", popup, [self](engine::Button* b) {
        if (!game::CheatKeys::IsDeveloperRun()) {
            b->gameObject()->SetActive(false);
            return;
        }
        b->onClick.AddListener([self] {
            if (self) self->ToggleCheatPanel();
        });
    });
    ctx.Part<engine::Button>(f, "buttonClose", popup, [self](engine::Button* b) {
        b->onClick.AddListener([self] {
            if (!self) return;
            OnClose().Raise();
            if (game::PopupManager::I()) game::PopupManager::I()->ClosePopup(self->id, true);
        });
    });
}

}  // namespace Plexa
