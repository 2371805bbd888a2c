/*
 * Keeps the repeating cycle of the special offer. Waking asks the time helper whether the waiting
 * hours have passed since the stamp; if so, the stamp is renewed, the stored cycle count goes up
 * and the update event is raised.
 */
#include "game/shop/shop_special_offer.h"

#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "game/data/game_data.h"
#include "game/shop/time_from_event_helper.h"

namespace game {

namespace {
engine::StaticReset reset{[] { SpecialOfferController::OnUpdateSpecialOffer().Clear(); }};
}

engine::Event<>& SpecialOfferController::OnUpdateSpecialOffer() {
    static engine::Event<> e;
    return e;
}

void SpecialOfferController::Awake() {
    isEnable = false;
    Init();
}

void SpecialOfferController::Init() {
    if (TimeFromEventHelper::MeetConditionToExecuteNextEvent(keyEvent, totoalWaitingHour, false)) ResetSpecialOffer();
}

void SpecialOfferController::ResetSpecialOffer() {
    TimeFromEventHelper::OnEventExecute(keyEvent, false);
    // The count reads -1 when nothing is stored, so the first reset writes 0. It is written before
    // the event, so listeners already read the new value.
    engine::Prefs::SetInt(refreshTime, RefreshTime() + 1);
    UpdateSpecialOffer();
}

void SpecialOfferController::_Update() {
    timeToNextSpecialOffer =
        TimeFromEventHelper::RevertTimeFromEvent(keyEvent, engine::TimeSpan::FromHours(totoalWaitingHour), false);
    // Once the wait is over the remainder is negative; it is held at zero.
    if (timeToNextSpecialOffer.Ticks() < 0) timeToNextSpecialOffer = engine::TimeSpan::Zero();
}

bool SpecialOfferController::CanShowSpecialBeginner() {
    return !GameData::BoughtStarterPack() && GameData::GetCurrentDisplayLevel() > kStarterLevel - 1;
}

bool SpecialOfferController::MustShowSpecialBeginner() {
    return GameData::GetCurrentDisplayLevel() >= kStarterLevel && !GameData::IsShownStarter();
}

int SpecialOfferController::RefreshTime() { return engine::Prefs::GetInt(refreshTime, -1); }

}  // namespace game
