/*
 * Runs the settings popup and acts as the social layer's delegate for reading and changing the
 * player's local game data. While the popup exists, Awake's subscriptions bring sign-in, profile,
 * link, deletion and mail events here, and they update the id text and notification dots or grant
 * gifts. Gifts are applied to the local game data first and then pushed to the server; data coming
 * the other way passes through the pull and sync methods. ReadLayout finds the widgets and
 * connects the buttons to the handlers. Awake and OnDestroy must stay paired, because the
 * subscriptions hold a plain pointer to this object.
 */
#include "game/social/profile/account/state_setting_social.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"
#include "game/analytics/help_shift_manager.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/core/config/cheat_keys.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/util/tamsel_libs_utilities.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/state_home.h"
#include "game/shop/state_team_offer.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/gift_grant.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/profile/zv_social_account_data.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/buttons.h"
#include "game/ui/screens/extension_methods.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"
#include "services/web/web.h"

namespace Plexa {

// The event is built on first use, so a subscriber doesn't depend on the order in which static
// objects are initialised. Inside the class the method of the same name hides this function, hence
// the Plexa:: qualifier in Awake and OnDestroy.
engine::Event<const std::vector<PlxGiftInfo>&>& OnReceiveMail() {
    static engine::Event<const std::vector<PlxGiftInfo>&> e;
    static engine::StaticReset reset{[] { e.Clear(); }};
    return e;
}

int StateSettingSocial::UserLevel() { return game::GameData::GetCurrentDisplayLevel(); }
int StateSettingSocial::UserGold() { return game::GameData::GetCoin(); }
// The coin counter on screen is asked to refresh after the new value is stored, so it doesn't
// redraw the old amount.
void StateSettingSocial::SetUserGold(int value) {
    game::GameData::SetCoin(value);
    ::ResourcesAnimationController::RequestUpdateCoinQuantity();
}
int StateSettingSocial::UserLive() { return game::Heart::GetHeart(); }
// The active pass raises the lives maximum.
int StateSettingSocial::MaxDonate() {
    // The pass check is a hook that may be unset, so it is tested before it is called; unset
    // counts as no pass and gives 5.
    return game::Heart::IsMissionPassActive && game::Heart::IsMissionPassActive() ? 8 : 5;
}
// The id is ignored: whichever leaderboard asks, the score is the player's display level.
int StateSettingSocial::LeaderboardScore(const std::string&) { return UserLevel(); }

// Copies the parameters into tracking form by trying text, then bool, then 32-bit integer. A value
// of another type, such as a nested map, is left out without a message, while the event itself is
// still sent. A null map sends the event with no parameters.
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

// Differs from DeleteDeviceData in the flag it passes, in switching forced sync off, and in
// telling listeners. With forced sync off, PullPlayerDataFromServer ignores server data until
// SyncLoadingSuccess is set.
void StateSettingSocial::DeleteDeviceDataForAccountDeletion() {
    game::ZvSocialAccountData::DeleteDeviceData(true);
    game::ZvSocialAccountData::EnableForcedSync = false;
    OnDeleteAccountData().Raise();
}

void StateSettingSocial::PullPlayerDataFromServer(const engine::Value::Map& serverData) {
    // Server data is dropped unless the sync loading has succeeded or a forced sync is on.
    // Listeners are then not told either, so OnPullDataFromFirebase always means that the data was
    // handed on.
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

// The answer depends on the lives held now and the maximum at this moment, so it can change
// between showing a mail and claiming it.
bool StateSettingSocial::CanClaimMail(const std::vector<PlxGiftInfo>& gifts) {
    return GiftGrant::CanClaim(gifts, game::Heart::GetHeart(), game::Heart::GetMaxHeartBaseOnMissionPassActivated());
}

// Picks the mails that can be claimed together, in the order given, without granting anything. The
// caller gets copies of the gift lists.
std::vector<std::vector<PlxGiftInfo>> StateSettingSocial::ArrayClaimAllMails(
    const std::vector<std::vector<PlxGiftInfo>>& mails) {
    std::vector<std::vector<PlxGiftInfo>> out;
    // A running count of lives, as if the mails already picked had been granted. With 3 lives and
    // a maximum of 5, a picked mail with 2 hearts raises it to 5, and the next mail is tested
    // against 5, not 3. Testing every mail against the starting 3 could pick more hearts than
    // there is room for.
    int lives = game::Heart::GetHeart();
    const int max = game::Heart::GetMaxHeartBaseOnMissionPassActivated();
    for (const auto& mail : mails) {
        // A mail that doesn't fit is passed over, not treated as the end: later mails are still
        // tried with the same count.
        if (!GiftGrant::CanClaim(mail, lives, max)) continue;
        for (const PlxGiftInfo& g : mail)
            if (GiftGrant::Classify(g.nameGift) == GiftTarget::Heart && g.countGift > 0) lives += g.countGift;
        out.push_back(mail);
    }
    return out;
}

// Build works out the whole grant from the current lives, their maximum and server time; the steps
// below log what it left out and apply the rest.
void StateSettingSocial::OnReceiveMail(const std::vector<PlxGiftInfo>& gifts) {
    GiftGrant::Result r =
        GiftGrant::Build(gifts, game::Heart::GetHeart(), game::Heart::GetMaxHeartBaseOnMissionPassActivated(),
                         TimeServer::CurrentUnixSeconds());
    // An unknown reward name is logged and skipped; the other gifts of the same mail are still
    // granted.
    for (const std::string& name : r.skipped) engine::Log::Warning("Unknown reward: " + name + "!! Need Check!");
    if (r.livesCapped > 0)
        engine::Log::Info("Mail gift: " + std::to_string(r.livesCapped) + " li(f/v)e(s) left out, lives are full");
    for (const GiftGrant::FrameUnlock& frame : r.frames) {
        if (frame.forever) engine::Log::Info("Received Frame with code " + frame.code + " forever");
        // The developer's season test shortens the month's frames to an hour.
        const double hours = !frame.forever && game::CheatKeys::IsOn("CheatTestSSL") ? 1.0 : frame.hours;
        // Awake installs this hook unless one was already set. Without it the frames are not
        // unlocked, but the resources below are still added.
        if (GiftGrant::unlockFrame) GiftGrant::unlockFrame(frame.code, hours, frame.forever);
    }
    game::GameData::IncreaseResources(r.resource);
    if (r.resource.Coin > 0) ::ResourcesAnimationController::RequestUpdateCoinQuantity();
    game::GameData::ForceUpdateBooster().Raise();
    // The push comes last, after the frames and resources have been applied locally; an earlier
    // push could send the state from before the gift.
    SocialAccountData::PushPlayerDataToServer();
}

// Reloads the signed-in user's document and starts a sync from it. It needs a user manager, a
// loaded user and a sign-in, and a display level that ReloadsAtLevel accepts. An account without a
// linked provider is skipped unless isByPassProvider is true; that flag lifts none of the other
// conditions.
void StateSettingSocial::FetchNewDataAndSyncData(bool isByPassProvider) {
    UserManager* users = UserManager::instance();
    if (!users || !UserManager::CurrentUser() || !LoginManager::IsLoggedIn()) return;
    if (!game::ZvSocialAccountData::HaveAnyProvider() && !isByPassProvider) return;
    if (!ReloadsAtLevel(game::GameData::GetCurrentDisplayLevel())) return;
    engine::GameTrace::Emit("cloud_reload", {{"level", game::GameData::GetCurrentDisplayLevel()}});
    // The answer arrives through a callback. A failed load or a missing user document starts no
    // sync, but the notification dots are refreshed in both cases.
    users->LoadUser([](bool ok, bool hasUser) {
        if (ok && hasUser) SocialAccountData::SyncDataWhenHomeIdle();
        NotificationDot::RefreshAllNotificationDots();
    });
}

void StateSettingSocial::FillUserId() {
    // The id is written once per sign-in. The flag blocks repeats until the sign-in handler in
    // Awake clears it; while signed out the method returns before setting it, so a later call can
    // still fill the text.
    if (_hasSetUserId || !LoginManager::IsLoggedIn()) return;
    _hasSetUserId = true;
    if (textIdUser) textIdUser->SetText("Player ID: " + LoginManager::UserId());
}

void StateSettingSocial::CopyToClipBoard() {
    // The id is copied only when a provider is linked; a guest gets the not-set text on the
    // clipboard even though the popup shows their id. The caption changes to "COPIED!" either way
    // and goes back in OnEnter.
    game::ExtensionMethods::CopyToClipboard(game::ZvSocialAccountData::HaveAnyProvider()
                                                ? "Auth ID: [" + LoginManager::UserId() + "]"
                                                : std::string(NOT_SET_STRING));
    SetTapToCopyText("COPIED!");
    engine::GameTrace::Emit("settings_copied", {});
}

void StateSettingSocial::SetTapToCopyText(const std::string& text) {
    if (textTapToCopy) textTapToCopy->SetText(text);
}

namespace {
void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Hides one panel and punches the other in.
void SwapPanel(engine::RectTransform* hide, engine::RectTransform* show, float duration) {
    if (hide) {
        // Stops a punch still running on this panel, so it doesn't go on animating a hidden
        // object.
        engine::Tweens::Kill(hide->transform());
        hide->gameObject()->SetActive(false);
    }
    if (!show) return;
    engine::Transform* t = show->transform();
    // Quick taps can swap the panels back before the last punch ends. Killing that tween may leave
    // the scale part-way, so it is set to 1 again before the new punch; otherwise the panel could
    // settle at a wrong size.
    engine::Tweens::Kill(t);
    show->gameObject()->SetActive(true);
    t->SetLocalScale(1.0f);
    engine::DOPunchScale(t, engine::Vector3{0.03f, 0.03f, 0.03f}, duration, 10, 1.0f);
}
}  // namespace

void StateSettingSocial::OnMusicClicked() {
    // The new state is the opposite of the stored one and is saved before UpdateFunctionButton,
    // which reads the stored setting again to draw the button.
    const bool on = !game::GameData::GetIsMusic();
    game::GameData::SetIsMusic(on);
    if (on)
        game::AudioSystem::ResumeMusic();
    else
        game::AudioSystem::PauseMusic();
    UpdateFunctionButton();
}

void StateSettingSocial::UpdateFunctionButton() {
    // These objects mark a setting as off, so each is shown when its setting is false.
    SetShown(musicDisable.get(), !game::GameData::GetIsMusic());
    SetShown(soundDisable.get(), !game::GameData::GetIsSound());
    SetShown(vibrateDisable.get(), !game::GameData::GetIsVibrate());
    if (musicBtn)
        if (auto* toggle = musicBtn->GetComponent<game::ToggleButton>())
            toggle->UpdateStatus(game::GameData::GetIsMusic());
}

void StateSettingSocial::OnHelpShiftClicked() {
    game::TrackingManager::TrackEvent("support_tap");
    // Help opens for signed-out players too, with an empty id; the trace works out signedIn from
    // that same id.
    const std::string id = LoginManager::IsLoggedIn() ? LoginManager::UserId() : std::string();
    game::HelpShiftManager::instance()->ShowFAQs(id, "", "");
    engine::GameTrace::Emit("settings_help", {{"signedIn", !id.empty()}});
}

// Builds a mailto link with the device and account details already in the body. Subject and body
// are escaped because a raw space, line break or "&" would break or cut short the link's query
// part.
std::string StateSettingSocial::FeedbackMailUrl(const std::string& to, const std::string& userId, int displayLevel) {
    const services::DeviceInfo& device = services::ServicePort<services::IDeviceInfo>::Get().Info();
    const std::string subject = device.productName + "- Feedback";
    const std::string body = "feedBack\n\n\n\n\nApp name: " + device.productName + "\nVersion: " + device.version +
                             "\nLanguage: " + device.systemLanguage + "\nModel: " + device.deviceModel +
                             "\nSystem version: " + device.operatingSystem + "\nUser ID: " + userId +
                             "\nCurrent Level: " + std::to_string(displayLevel);
    return "mailto:" + to + "?subject=" + TamselLibs::Utilities::MyEscapeURL(subject) +
           "&body=" + TamselLibs::Utilities::MyEscapeURL(body);
}

void StateSettingSocial::SendEmail() {
    // Feedback needs a user id for the mail body, so a signed-out tap does nothing, unlike the
    // help button.
    if (!LoginManager::IsLoggedIn()) return;
    services::ServicePort<services::IUrlOpener>::Get().OpenURL(
        FeedbackMailUrl(supportEmail, LoginManager::UserId(), game::GameData::GetCurrentDisplayLevel()));
    engine::GameTrace::Emit("settings_feedback", {{"to", supportEmail}});
}

void StateSettingSocial::OnShowSaveProgressPopup() {
    SwapPanel(popupSettingTotal.get(), popupSaveProgress.get(), DurationIn());
    engine::GameTrace::Emit("settings_panel", {{"panel", "SaveProgress"}});
}

void StateSettingSocial::BackToTotalSetting() {
    SwapPanel(popupSaveProgress.get(), popupSettingTotal.get(), DurationIn());
    engine::GameTrace::Emit("settings_panel", {{"panel", "Total"}});
}

void StateSettingSocial::SetUpNotificationDots(bool success) {
    const auto& doc = UserManager::CurrentUser();
    // The dots ask the player to set a name: they show when the user document is loaded but has no
    // displayName key. A failed event or a missing document hides them. The key's presence is what
    // counts, so an empty name also turns them off.
    SetNotificationDots(success && doc && !doc->count("displayName"));
}

void StateSettingSocial::SetNotificationDots(bool on) {
    for (auto& dot : notificationDots)
        if (dot) dot->SetActive(on);
}

// The sign-in buttons can be pressed only while connected; they stay visible but inactive offline.
void StateSettingSocial::OnConnectivity(bool connected) {
    for (auto& b : loginButtons)
        if (b) b->SetInteractable(connected);
}

void StateSettingSocial::OnEnable() {
    game::StateSetting::OnEnable();
    // The base class runs on every enable, but the steps below run once per popup. Without the
    // flag, each reopening would add another connectivity listener and lose the token of the
    // earlier one.
    if (activated_) return;
    activated_ = true;
    if (appleSignInBtn) appleSignInBtn->SetActive(false);
    if (popupSettingTotal) popupSettingTotal->SetSizeDelta({830.5f, heightPopupTotalSetting});
    if (popupSaveProgress) popupSaveProgress->SetSizeDelta({830.5f, heightPopupSaveProgress});
    if (game::ConnectivityManager* probe = game::ConnectivityManager::Instance()) {
        // The listener holds a Ref and tests it, so a call that comes after the popup is gone does
        // nothing.
        engine::Ref<StateSettingSocial> self(this);
        connectivity_ = probe->AddConnectivityListener([self](bool on, std::string) {
            if (self) self->OnConnectivity(on);
        });
        // Applies the present state directly, so the buttons are right without waiting for a
        // change of connection.
        OnConnectivity(probe->IsConnected());
    }
}

void StateSettingSocial::Awake() {
    // The social code reaches the game's data through this pointer, so the latest popup to wake
    // becomes the delegate.
    IPlexaData::Delegate = this;
    // A hook that is already set is kept. The lambda captures nothing from this popup, so it stays
    // valid after the popup is destroyed.
    if (!GiftGrant::unlockFrame)
        GiftGrant::unlockFrame = [](const std::string& code, double hours, bool forever) {
            SocialProfileManager::UnlockFrame(code, hours, forever);
        };
    if (game::StateManager* registry = game::StateManager::I()) registry->StateSetting = this;
    // The order of this list matters: OnDestroy unsubscribes by index, 0 for sign-in up to 4 for
    // account deletion. A new subscription belongs at the end, with its own line there. A
    // successful link turns the dots on without checking displayName, unlike the sign-in and
    // profile events.
    tokens_ = {SocialListener::OnLoggedIn().Subscribe([this](bool ok) {
                   // Each sign-in names the account it reached (a switch or a new guest after a deletion).
                   if (ok) _hasSetUserId = false;
                   FillUserId();
                   SetUpNotificationDots(ok);
               }),
               Plexa::OnReceiveMail().Subscribe([this](const std::vector<PlxGiftInfo>& g) { OnReceiveMail(g); }),
               SocialListener::OnUpdatedProfile().Subscribe([this](bool ok) { SetUpNotificationDots(ok); }),
               SocialListener::OnLinked().Subscribe([this](bool ok, SignInType) { SetNotificationDots(ok); }),
               // The stored keys already went with the sign-in buttons' handler (deleting them again would take
               // the new guest's).
               SocialListener::OnDeletedAccount().Subscribe([](bool ok) {
                   if (ok) game::StateTeamOffer::OnDeleteAccount();
               })};
    // The sign-in may have finished before this popup subscribed, in which case no event follows,
    // so the id and dots are brought up to date here.
    FillUserId();
    SetUpNotificationDots(LoginManager::IsLoggedIn());
}

void StateSettingSocial::OnDestroy() {
    // Cleared only if it still points here; another popup may have taken over the role since, and
    // it must keep it.
    if (IPlexaData::Delegate == this) IPlexaData::Delegate = nullptr;
    if (connectivity_)
        if (game::ConnectivityManager* probe = game::ConnectivityManager::Instance())
            probe->RemoveConnectivityListener(connectivity_);
    // Each index must match its event's place in Awake's list. These handlers capture a plain
    // this, so one left subscribed would run on a destroyed popup.
    SocialListener::OnLoggedIn().Unsubscribe(tokens_[0]);
    Plexa::OnReceiveMail().Unsubscribe(tokens_[1]);
    SocialListener::OnUpdatedProfile().Unsubscribe(tokens_[2]);
    SocialListener::OnLinked().Unsubscribe(tokens_[3]);
    SocialListener::OnDeletedAccount().Unsubscribe(tokens_[4]);
}

void StateSettingSocial::OnEnter(bool isAnim, bool isSlide) {
    // The remote config decides whether the music button appears at all, separately from the
    // player's own music setting.
    SetShown(musicBtn.get(), game::FirebaseRemoteConfigMgr::musicOn);
    UpdateFunctionButton();
    // Undoes the "COPIED!" caption left from an earlier visit.
    SetTapToCopyText("TAP TO COPY");
    FillUserId();
    game::StateSetting::OnEnter(isAnim, isSlide);
}

void StateSettingSocial::OnExit(bool isAnim, bool isSlide) {
    game::StateSetting::OnExit(isAnim, isSlide);
    // The home screen may not exist when the popup closes, for example when it was opened
    // elsewhere, so it is looked up and tested.
    if (auto* home = engine::FindObjectOfType<game::StateHome>()) home->UpdateLeaderboardNotificationDot();
}

// Creates the popup and fills its fields from the layout. Parts are handed over through callbacks,
// so code that uses them tests for null in case one hasn't been found.
void StateSettingSocial::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* popup = go->AddComponent<StateSettingSocial>();
    game::ReadGamePopupFields(popup, f, ctx);
    ctx.Part<engine::Text>(f, "textIdUser", popup, [popup](engine::Text* t) {
        popup->textIdUser = t;
        // The placeholder goes in first; FillUserId then replaces it if the player is signed in
        // and otherwise leaves it for the sign-in handler.
        t->SetText(NOT_SET_STRING);
        popup->FillUserId();
    });
    ctx.Part<engine::Text>(f, "textTapToCopy", popup, [popup](engine::Text* t) { popup->textTapToCopy = t; });
    // Click handlers capture this Ref instead of the raw pointer, because a button may outlive the
    // popup; each handler tests it first.
    engine::Ref<StateSettingSocial> self(popup);
    ctx.Part<engine::Button>(f, "buttonCopy", popup, [self](engine::Button* b) {
        b->onClick.AddListener([self] {
            if (self) self->CopyToClipBoard();
        });
    });
    ctx.Read(f, "heightPopupTotalSetting", popup->heightPopupTotalSetting);
    ctx.Read(f, "heightPopupSaveProgress", popup->heightPopupSaveProgress);
    ctx.Read(f, "supportEmail", popup->supportEmail);
    ctx.Part<engine::RectTransform>(f, "popupSettingTotal", popup,
                                    [popup](engine::RectTransform* r) { popup->popupSettingTotal = r; });
    ctx.Part<engine::RectTransform>(f, "popupSaveProgress", popup,
                                    [popup](engine::RectTransform* r) { popup->popupSaveProgress = r; });
    ctx.Part<engine::GameObject>(f, "appleSignInBtn", popup,
                                 [popup](engine::GameObject* g) { popup->appleSignInBtn = g; });
    ctx.Part<engine::GameObject>(f, "musicDisable", popup, [popup](engine::GameObject* g) { popup->musicDisable = g; });
    ctx.Part<engine::GameObject>(f, "soundDisable", popup, [popup](engine::GameObject* g) { popup->soundDisable = g; });
    ctx.Part<engine::GameObject>(f, "vibrateDisable", popup,
                                 [popup](engine::GameObject* g) { popup->vibrateDisable = g; });
    // Part looks a path up by field name, so each array entry is wrapped in a small object with
    // one key. Entries that aren't strings are skipped.
    if (f.contains("loginButtons") && f["loginButtons"].is_array())
        for (const auto& path : f["loginButtons"])
            if (path.is_string())
                ctx.Part<engine::Button>(nlohmann::json{{"b", path}}, "b", popup,
                                         [popup](engine::Button* b) { popup->loginButtons.emplace_back(b); });
    if (f.contains("notificationDots") && f["notificationDots"].is_array())
        for (const auto& path : f["notificationDots"])
            if (path.is_string())
                ctx.Part<engine::GameObject>(nlohmann::json{{"d", path}}, "d", popup, [popup](engine::GameObject* g) {
                    popup->notificationDots.emplace_back(g);
                    // The dot starts hidden, then the current rule is applied again, since the
                    // sign-in event may have passed before this dot was known.
                    g->SetActive(false);
                    popup->SetUpNotificationDots(LoginManager::IsLoggedIn());
                });
    // Connects a button field to a method of this class that takes no arguments, with the Ref test
    // included.
    auto bind = [&](const char* field, void (StateSettingSocial::*handler)()) {
        ctx.Part<engine::Button>(f, field, popup, [self, handler](engine::Button* b) {
            b->onClick.AddListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
        });
    };
    // The musicBtn field is read twice: here to keep the object that OnEnter shows or hides, and
    // below to attach the click.
    ctx.Part<engine::Button>(f, "musicBtn", popup, [popup](engine::Button* b) { popup->musicBtn = b->gameObject(); });
    bind("musicBtn", &StateSettingSocial::OnMusicClicked);
    bind("buttonHelp", &StateSettingSocial::OnHelpShiftClicked);
    bind("buttonFeedback", &StateSettingSocial::SendEmail);
    bind("buttonSaveProgress", &StateSettingSocial::OnShowSaveProgressPopup);
    bind("buttonBack", &StateSettingSocial::BackToTotalSetting);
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
            // Listeners hear of the close before the popup manager starts it, so they run while
            // the popup is still open.
            OnClose().Raise();
            if (game::PopupManager::I()) game::PopupManager::I()->ClosePopup(self->id, true);
        });
    });
}

}  // namespace Plexa
