#pragma once
// `ReviewGame`: asks the app store's in-app review service for the review dialog. A failed request or launch is
// logged with its error code's name and reported through `onFailed`; nothing is retried.
#include <functional>
#include <optional>

#include "engine/core/routine.h"
#include "game/core/singletons/singleton.h"
#include "services/review/review.h"

namespace game {

class ReviewGame : public Singleton<ReviewGame> {
  public:
    // Requests the review flow and launches it; `onFailed` runs when either step fails.
    void RequestReviewInfo(std::function<void()> onFailed);
    // The review information of the running request (between a granted request and the end of the launch).
    const std::optional<services::ReviewInfo>& playReviewInfo() const { return _playReviewInfo; }

  private:
    engine::Routine C_RequestReview(std::function<void()> onFailed);
    std::optional<services::ReviewInfo> _playReviewInfo;
};

}  // namespace game
