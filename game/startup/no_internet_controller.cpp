/*
 * Polls the network state and flashes the banner while the device is offline, and separately keeps
 * the stored count and time stamp that space out the remove-ads suggestion. The two halves share
 * no state: the banner lives on the instance, the suggestion in static methods over the
 * preferences.
 */
#include "game/startup/no_internet_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/io/prefs.h"
#include "engine/net/reachability.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/ui/widgets/screen_fitting.h"

namespace game {
namespace {
constexpr const char* kCountKey = "ShowStateRemoveAdsCount";
constexpr const char* kStampKey = "ShowStateRemoveAds";
}  // namespace

bool NoInternetController::HasInternet() {
    return engine::Reachability::Current() != engine::NetworkReachability::NotReachable;
}

bool NoInternetController::IsTablet() { return ScreenScale::IsTablet(); }

void NoInternetController::Start() {
    bannerCount = engine::Random::Range(0, 2);
    // The flag is read once here, so switching it on later does not start the loop.
    if (FirebaseRemoteConfigMgr::handleNoInternet) StartRoutine(C_CheckLoop());
}

engine::Routine NoInternetController::C_CheckLoop() {
    co_await engine::Wait::Seconds(kFirstCheck);
    while (true) {
        CheckAndShowTop();
        co_await engine::Wait::Seconds(kCheckEvery);
    }
}

void NoInternetController::CheckAndShowTop() {
    if (!HasInternet()) ShowTop();
}

void NoInternetController::ShowTop() {
    if (!Top) return;
    // Stops fades left from an earlier call; otherwise its delayed fade-out could hide the banner
    // just shown.
    engine::Tweens::Kill(Top.get());
    Top->alpha = 0;
    Top->gameObject()->SetActive(true);
    engine::DOFade(Top.get(), 1, kFade);
    // The delay counts from this call, so the banner is gone after 5.3 s, well before the next
    // check.
    engine::DOFade(Top.get(), 0, kFade).SetDelay(kShownFor);
}

void NoInternetController::HideTop() {
    if (!Top) return;
    engine::Tweens::Kill(Top.get());
    Top->gameObject()->SetActive(false);
}

void NoInternetController::OnShowStateRemoveAds() {
    IncreaseShowStateRemoveAdsCount();
    Utilities::TimeFromEventHelper::OnEventExecute(kStampKey);
}

void NoInternetController::IncreaseShowStateRemoveAdsCount() {
    engine::Prefs::SetInt(kCountKey, GetTodayShowStateRemoveAdsCount() + 1);
}

int NoInternetController::GetTodayShowStateRemoveAdsCount() { return engine::Prefs::GetInt(kCountKey, 0); }

void NoInternetController::ResetShowStateRemoveAds() { engine::Prefs::SetInt(kCountKey, 0); }

bool NoInternetController::CanShowStateNoAds() {
    // A zero count skips the stamp, so a reset allows the suggestion at once. With a count of 2, a
    // stamp 14 minutes old still blocks it.
    if (GetTodayShowStateRemoveAdsCount() == 0) return true;
    return Utilities::TimeFromEventHelper::TimeFromEvent(kStampKey).TotalMinutes() >= kRemoveAdsWaitMinutes;
}

}  // namespace game
