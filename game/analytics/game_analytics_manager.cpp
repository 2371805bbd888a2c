/*
 * Forwards resource flows and level progress to the second analytics service. `Awake` subscribes
 * the static handlers to the events of `ResourceChangeTracking` and `GameEventLog`, `OnDestroy`
 * removes them by the stored tokens, and each handler logs a line and makes one service call. The
 * handlers use no member state, so they depend only on their arguments and on the registered
 * service.
 */
#include "game/analytics/game_analytics_manager.h"

#include "engine/core/log.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/resource_change_tracking.h"
#include "services/analytics/analytics.h"
#include "services/core/service_port.h"

namespace game {
namespace {
// Fetched from the port on every use, so no reference is held between calls.
services::IResourceTracking& Second() { return services::ServicePort<services::IResourceTracking>::Get(); }
}  // namespace

void GameAnalyticsManager::Awake() {
    using EventTracking::ResourceChangeTracking;
    sink_ = ResourceChangeTracking::OnTrackSink().Subscribe(&TrackSink);
    source_ = ResourceChangeTracking::OnTrackSource().Subscribe(&TrackSource);
    start_ = GameEventLog::OnLevelStart().Subscribe(&TrackLevelStart);
    completed_ = GameEventLog::OnLevelCompleted().Subscribe(&TrackLevelCompleted);
    failed_ = GameEventLog::OnLevelFailed().Subscribe(&TrackLevelFailed);
}

void GameAnalyticsManager::Start() { Second().Initialize(); }

void GameAnalyticsManager::OnDestroy() {
    using EventTracking::ResourceChangeTracking;
    // A subscription left behind would still call its static handler after this object is gone,
    // and a new manager would then send each event twice.
    ResourceChangeTracking::OnTrackSink().Unsubscribe(sink_);
    ResourceChangeTracking::OnTrackSource().Unsubscribe(source_);
    GameEventLog::OnLevelStart().Unsubscribe(start_);
    GameEventLog::OnLevelCompleted().Unsubscribe(completed_);
    GameEventLog::OnLevelFailed().Unsubscribe(failed_);
}

void GameAnalyticsManager::TrackSource(const std::string& currency, int amount, const std::string& itemType,
                                       const std::string& itemID) {
    engine::Log::Info("GameAnalyticsManager: source " + currency + " " + std::to_string(amount));
    // The amount goes on as it came, with the direction in the flow type. A float holds whole
    // numbers exactly up to 16,777,216; an amount of 16,777,217 would arrive as 16,777,216.
    Second().AddResourceEvent(services::ResourceFlowType::Source, currency, static_cast<float>(amount), itemType,
                              itemID);
}

void GameAnalyticsManager::TrackSink(const std::string& currency, int amount, const std::string& itemType,
                                     const std::string& itemID) {
    engine::Log::Info("GameAnalyticsManager: sink " + currency + " " + std::to_string(amount));
    Second().AddResourceEvent(services::ResourceFlowType::Sink, currency, static_cast<float>(amount), itemType, itemID);
}

void GameAnalyticsManager::TrackLevelStart(const std::string& mode, const std::string& level,
                                           const std::string& placement) {
    engine::Log::Info("GameAnalyticsManager: level start " + level);
    Second().AddProgressionEvent(services::ProgressionStatus::Start, mode, level, placement);
}

void GameAnalyticsManager::TrackLevelCompleted(const std::string& mode, const std::string& level,
                                               const std::string& placement, int score) {
    engine::Log::Info("GameAnalyticsManager: level completed " + level);
    // The score is whatever the event passes; `GameEventLog` passes the whole seconds played.
    Second().AddProgressionEvent(services::ProgressionStatus::Complete, mode, level, placement, score);
}

void GameAnalyticsManager::TrackLevelFailed(const std::string& mode, const std::string& level, const std::string&,
                                            const std::string& reason) {
    engine::Log::Info("GameAnalyticsManager: level failed " + level);
    // The last slot carries the fail reason where the start and complete events carry the
    // placement, which is ignored here.
    Second().AddProgressionEvent(services::ProgressionStatus::Fail, mode, level, reason);
}

}  // namespace game
