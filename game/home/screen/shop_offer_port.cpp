/*
 * Answers the home screen's questions about shop offers by forwarding them to the shop's
 * controllers and popups. It keeps no state of its own: flags and counters are statics of the shop
 * classes, and the starter offer's clock is on its popup. Methods that need the home view or the
 * starter popup look it up on each call and do nothing, or answer false or an empty text, when it
 * is missing.
 */
#include "game/home/screen/shop_offer_port.h"

#include "engine/io/prefs.h"
#include "game/core/services/real_time_manager.h"
#include "game/core/util/util_helper.h"
#include "game/home/state_home.h"
#include "game/shop/offer_popups.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/shop_special_offer.h"
#include "game/shop/state_piggy_bank_animation.h"
#include "game/shop/state_team_offer.h"
#include "game/shop/team_offer_widgets.h"
#include "game/ui/screens/popup_manager.h"

namespace game {
namespace {

// The starter offer's countdown lives on its popup, which counts while hidden: built (not opened) on first use.
StateStarter* Starter() {
    // Null when there is no popup manager or the popup cannot be registered, so each caller checks
    // the result.
    auto* popups = PopupManager::I();
    return popups && popups->EnsureRegistered(PopupID::Starter) ? popups->GetPopup<StateStarter>(PopupID::Starter)
                                                                : nullptr;
}

}  // namespace

bool ShopOfferPort::PiggyIsFull() { return PiggyBankController::IsFull(); }
int ShopOfferPort::PiggyProgress() { return PiggyBankController::GetPiggybankProgress(); }
bool ShopOfferPort::PiggyCanBuyIfWinMin(bool win) { return PiggyBankController::CanBuyIfWin_MIN(win); }
bool ShopOfferPort::PiggyCanBuyIfWinMax(bool win) { return PiggyBankController::CanBuyIfWin_MAX(win); }
void ShopOfferPort::PlayCoinsIntoPiggy() {
    StateHome* home = StateHome::instance();
    if (!home) return;
    // `PlaceOn` may answer null, and then no coins fly.
    if (auto* anim = StatePiggyBankAnimation::PlaceOn(home->PiggyBank.get(), home->piggyQuantity.get()))
        anim->OnEnter(true, false);
}
void ShopOfferPort::SetPiggyShowWithoutAnim(bool v) { StatePiggyBank::ShouldShowWithoutAnim = v; }
void ShopOfferPort::IncreasePiggyAutoShowCount() { StatePiggyBank::autoShowCount += 1; }
bool ShopOfferPort::CanShowSpecialBeginner() { return SpecialOfferController::CanShowSpecialBeginner(); }
bool ShopOfferPort::CanShowSpecialOffer() { return SpecialOfferController::CanShowSpecialOffer(); }
bool ShopOfferPort::StarterIsInTime() {
    auto* starter = Starter();
    return starter && starter->IsInTime();
}
void ShopOfferPort::StartStarterTimer() {
    if (auto* starter = Starter()) starter->StartTimer();
}
// An empty text means there is nothing to show. A missing timer key is not the ended state: only a
// stored, empty value is.
std::string ShopOfferPort::StarterCountdown() {
    StateStarter* starter = Starter();
    // Over for good (the empty stamp): nothing more to count or to end.
    if (!starter || (engine::Prefs::HasKey(StateStarter::kTimerKey) &&
                     engine::Prefs::GetString(StateStarter::kTimerKey, "x").empty()))
        return "";
    starter->Tick();  // runs the offer out when its time is up, shown or not
    // Read after `Tick`, which can end the offer. An unset limit (0 ticks) counts as no time left.
    const engine::TimeSpan left = starter->limitTime.Ticks() > 0 ? starter->GetTimeTillNextEvent() : engine::TimeSpan{};
    // Whole seconds, fraction dropped: 90.7 s left is formatted as 90.
    return left.Ticks() > 0 ? UtilHelper::ConvertTimer(left.Ticks() / engine::TimeSpan::TicksPerSecond, false) : "";
}
int ShopOfferPort::LevelShowTeamOffer() { return StateTeamOffer::LevelShowTeamOffer(); }
bool ShopOfferPort::HasTeamOffer() {
    TeamOfferHomeBtn* btn = StateTeamOffer::HomeBtn();
    return btn && btn->IsEnabled();
}
bool ShopOfferPort::TeamOfferRuns() {
    return StateTeamOffer::Runs(WeeklyChallenge::RealTimeManager::GetRealCurrentTime());
}
void ShopOfferPort::DelayStartTeamOffer() {
    StateHome* home = StateHome::instance();
    // The callback may run after the home view is gone, so it holds a checked reference instead of
    // the raw pointer.
    engine::Ref<StateHome> self(home);
    StateTeamOffer::DelayStart(home ? home->rightBtnsParentRect.get() : nullptr, [self] {
        if (self) self->OnClickTeamOffer();
    });
}

}  // namespace game
