/*
 * Decides whether a returning player gets a gift, shows it in a popup and hands it over. The check
 * turns the hours since the stored last opening into minutes, leaves them and the caller's
 * callback in statics, and opens the popup. Entering the popup reads those minutes, then grants
 * the boosters and the pending lives. Claiming closes the popup and passes the callback to the
 * fly-in, so a caller whose popup opened gets its answer after the claim.
 */
#include "game/home/rewards/state_welcome_back_gift.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/time/culture.h"
#include "engine/time/date_time.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/audio/audio_system.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/minute_booster_data.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"

namespace game {
using WeeklyChallenge::RealTimeManager;
namespace {

// Holds the caller's answer between the check and the claim. It is static because the check is a
// static method with no popup instance to keep it in.
std::function<void()>& Callback() {
    static std::function<void()> f;
    return f;
}
engine::StaticReset reset{[] {
    Callback() = nullptr;
    StateWelcomeBackGift::_minutesReceive() = 0;
}};

// The stored last-open time: the invariant form, then the device culture's form of older saves.
bool ParseLastOpen(const std::string& text, engine::DateTime& out) {
    return engine::DateTime::TryParseExact(text, "o", out, engine::DateTimeStyles::RoundtripKind) ||
           engine::DateTime::TryParse(text, out, engine::DateTimeStyles::None, engine::Culture::Invariant()) ||
           engine::DateTime::TryParse(text, out, engine::DateTimeStyles::None, engine::Culture::Current());
}

void ShowIcon(engine::GameObject* icon, engine::Text* text, int minutes) {
    if (icon) icon->SetActive(minutes > 0);
    if (text) text->SetText(std::to_string(minutes) + "m");
}

}  // namespace

int& StateWelcomeBackGift::_minutesReceive() {
    static int m = 0;
    return m;
}

// The first bound above H wins, so a bound itself belongs to the next tier: 47 gives 0, 48 gives
// 15, 168 gives 30 and 720 gives 120. A negative H, from a stored time ahead of the clock, gives
// 0.
int StateWelcomeBackGift::MinutesForHours(int64_t H) {
    if (H < 48) return 0;
    if (H < 168) return 15;
    if (H < 336) return 30;
    if (H < 720) return 60;
    return 120;
}

bool StateWelcomeBackGift::CheckForWelcomeBackGift(std::function<void(bool)> callback) {
    auto answer = [&callback](bool shown) {
        if (callback) callback(shown);
        return shown;
    };
    // The stored gate follows the remote switch once a fetch has completed; before that the last fetched value holds.
    if (FirebaseRemoteConfigMgr::fetchComplete)
        GameData::SetLatestRemoteValueWelcomeBack(FirebaseRemoteConfigMgr::WelcomeBackGift ? 1 : 0);
    const std::string last = GameData::GetLastTimeOpenGame();
    engine::DateTime lastOpen;
    if (GameData::GetLatestRemoteValueWelcomeBack() != 1 || !RealTimeManager::IsRealTimeAvailable() || last.empty())
        return answer(false);
    if (!ParseLastOpen(last, lastOpen)) {
        engine::Log::Warning("StateWelcomeBackGift: unreadable LastTimeOpenGame '" + last + "', no gift");
        return answer(false);
    }
    const int64_t hours = (RealTimeManager::GetRealCurrentTime() - lastOpen).TotalHoursWhole();
    // Set before LoadPopup, because the popup takes its amount from here when it enters. After 200
    // hours it is 30.
    _minutesReceive() = MinutesForHours(hours);
    if (_minutesReceive() == 0) return answer(false);
    // Captured by value, since it runs at the claim, after this call has returned.
    Callback() = [callback] {
        if (callback) callback(true);
    };
    auto* popups = PopupManager::I();
    if (!popups || !popups->LoadPopup(PopupID::WelcomeBackGift)) {
        // Without a popup no claim will come, so the stored callback is dropped and the caller
        // gets its false here.
        Callback() = nullptr;
        engine::Log::Warning("StateWelcomeBackGift: the popup did not open, no gift shown");
        return answer(false);
    }
    return true;
}

void StateWelcomeBackGift::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateWelcomeBackGift>(), fields, ctx);
}

void StateWelcomeBackGift::Awake() {
    lightningIcon = FindPart<engine::GameObject>(this, "Panel/Rewards/LightningMinute");
    extraTimeIcon = FindPart<engine::GameObject>(this, "Panel/Rewards/ExtraTimeMinute");
    heartIcon = FindPart<engine::GameObject>(this, "Panel/Rewards/HeartTime");
    lightningText = FindPart<engine::Text>(this, "Panel/Rewards/LightningMinute/Amount");
    extraTimeText = FindPart<engine::Text>(this, "Panel/Rewards/ExtraTimeMinute/Amount");
    heartText = FindPart<engine::Text>(this, "Panel/Rewards/HeartTime/Amount");
    for (auto* icon : {lightningIcon.get(), extraTimeIcon.get(), heartIcon.get()})
        if (icon) icon->SetActive(false);
    engine::Ref<StateWelcomeBackGift> self(this);
    if (auto* claim = FindPart<engine::Button>(this, "Panel/Buttons/claimBtn"))
        claim->onClick.AddListener([self] {
            if (self) self->OnClickClaim();
        });
}

void StateWelcomeBackGift::OnEnter(bool isAnim, bool isSlide) {
    GamePopup::OnEnter(isAnim, isSlide);
    claimed_ = false;
    GetRewards();
}

void StateWelcomeBackGift::GetRewards() {
    const int m = _minutesReceive();
    _animateResource = {};
    if (m == 0) return;
    const int L = GameData::GetCurrentLevel();
    // One gift line: its minutes recorded for the fly-in and as a claim, its icon shown when given.
    auto give = [this, m](bool given, int32_t AnimateResource::*field, engine::GameObject* icon, engine::Text* text) {
        if (given) {
            // The member collects all the lines for one fly-in, while r carries a single line so
            // that each resource is tracked as its own claim.
            _animateResource.*field += m;
            AnimateResource r;
            r.*field = m;
            EventTracking::ResourceChangeTracking::TrackSourceClaim(r, EventTracking::ItemIDSource::WelcomeBack);
        }
        ShowIcon(icon, text, given ? m : 0);
    };
    // At level 10 with 30 minutes, lightning and lives get 30 each, and the extra-time icon is
    // hidden with 0.
    if (L >= 9) MinuteBoosterData::IncreaseBoosterMinute("lightningMinute", m);
    give(L >= 9, &AnimateResource::LightningMinute, lightningIcon.get(), lightningText.get());
    if (L >= 17) MinuteBoosterData::IncreaseBoosterMinute("extraTimeMinute", m);
    give(L >= 17, &AnimateResource::ExtraTimeMinute, extraTimeIcon.get(), extraTimeText.get());
    // The span takes hours and minutes apart: 120 becomes 2 h 0 min, 30 becomes 0 h 30 min.
    Heart::IncreaseUnlimitedHeartTimeTemp(engine::TimeSpan(m / 60, m % 60, 0));
    give(true, &AnimateResource::HeartMinute, heartIcon.get(), heartText.get());
    AudioSystem::PlaySFX("Booster_Appear", 0.7f);
    engine::GameTrace::Emit("welcome_back_gift", {{"minutes", m}, {"level", L}});
}

void StateWelcomeBackGift::OnClickClaim() {
    // A second tap does nothing, so the callback and the fly-in are used once per showing.
    if (claimed_) return;
    claimed_ = true;
    if (auto* popups = PopupManager::I()) popups->ClosePopup(PopupID::WelcomeBackGift, true);
    // Taken out and cleared before it runs, so a callback that starts another check can store a
    // new one without it being wiped here.
    auto done = std::move(Callback());
    Callback() = nullptr;
    auto* fly = ResourcesAnimationController::Instance();
    if (!fly) {
        // With no fly-in to land the pending lives, they are applied directly and the caller is
        // answered at once.
        Heart::ApplyUnlimitedHeartTimeChanges();
        if (done) done();
        return;
    }
    fly->SetCallBack(done);
    fly->SetResource(_animateResource);
    fly->StartAnimation();
    _animateResource = {};
}

}  // namespace game
