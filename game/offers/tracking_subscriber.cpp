/*
 * Ties the popup-shown events of two offer managers to the analytics log for as long as the
 * component is enabled, keeping one token per handler so that disabling removes exactly what
 * enabling added.
 */
#include "game/offers/tracking_subscriber.h"

#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/offers/offer_plugins.h"

namespace game {
namespace {
void ManualSource() { TrackingManager::IAPSource = "manual"; }
}  // namespace

void TrackingSubscriber::OnEnable() {
    auto& zantor = ZantorManager::OnTrackingPopupShow();
    auto& glimmet = GlimmetManager::OnTrackingPopupShow();
    // The source is set by the handler subscribed first, ahead of the one that logs the view.
    tokens_[0] = zantor.Subscribe(&ManualSource);
    tokens_[1] = zantor.Subscribe(
        [] { GameEventLog::TrackIAPShow("zantor", ZantorManager::I()->TrackingCurrentPackShow(), ""); });
    tokens_[2] = glimmet.Subscribe(&ManualSource);
    tokens_[3] = glimmet.Subscribe(
        [] { GameEventLog::TrackIAPShow("magical", GlimmetManager::I()->TrackingCurrentPackShow(), ""); });
}

void TrackingSubscriber::OnDisable() {
    // Tokens 0 and 1 belong to this event, 2 and 3 to the other.
    ZantorManager::OnTrackingPopupShow().Unsubscribe(tokens_[0]);
    ZantorManager::OnTrackingPopupShow().Unsubscribe(tokens_[1]);
    GlimmetManager::OnTrackingPopupShow().Unsubscribe(tokens_[2]);
    GlimmetManager::OnTrackingPopupShow().Unsubscribe(tokens_[3]);
}

}  // namespace game
