/*
 * Runs the store's review as two awaited steps, request and then launch, where the launch needs
 * the information the request returned. Callers hear of failures only; a finished review calls
 * nothing back.
 */
#include "game/startup/review_game.h"

#include "engine/core/log.h"
#include "services/core/service_port.h"

namespace game {

void ReviewGame::RequestReviewInfo(std::function<void()> onFailed) {
    StartRoutine(C_RequestReview(std::move(onFailed)));
}

engine::Routine ReviewGame::C_RequestReview(std::function<void()> onFailed) {
    services::IReview& review = services::ServicePort<services::IReview>::Get();
    services::ReviewRequest request = co_await review.RequestReviewFlowAsync();
    if (request.error != services::ReviewErrorCode::NoError) {
        engine::Log::Error(services::ToString(request.error));
        if (onFailed) onFailed();
        co_return;
    }
    _playReviewInfo = request.info;
    services::ReviewErrorCode launched = co_await review.LaunchReviewFlowAsync(request.info);
    // Cleared before the result is looked at, so the information is gone after a failed launch as
    // well as a good one.
    _playReviewInfo.reset();
    if (launched != services::ReviewErrorCode::NoError) {
        engine::Log::Error(services::ToString(launched));
        if (onFailed) onFailed();
    }
}

}  // namespace game
