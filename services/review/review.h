#pragma once
// The app store's in-app review and in-app update services.
//
// Contract (every implementation): the tasks complete on the main thread.
#include <memory>
#include <string>

#include "engine/core/task.h"

namespace services {

// Error codes of the review flow.
enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, Unknown };
const char* ToString(ReviewErrorCode code);
ReviewErrorCode ReviewErrorCodeFromString(const std::string& text);

// A granted review flow, to be launched once.
struct ReviewInfo {
    int id = 0;
};

struct ReviewRequest {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;
};

class IReview {
  public:
    virtual ~IReview() = default;
    virtual engine::Task<ReviewRequest> RequestReviewFlowAsync() = 0;
    virtual engine::Task<ReviewErrorCode> LaunchReviewFlowAsync(ReviewInfo info) = 0;
    static std::shared_ptr<IReview> CreateLocal();
};

// Update availability values as the store numbers them.
enum class UpdateAvailability { Unknown = 0, UpdateNotAvailable = 1, UpdateAvailable = 2, InProgress = 3 };

struct AppUpdateInfo {
    bool success = false;
    UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
    int availableVersionCode = 0;
};

class IAppUpdate {
  public:
    virtual ~IAppUpdate() = default;
    virtual engine::Task<AppUpdateInfo> GetAppUpdateInfoAsync() = 0;
    static std::shared_ptr<IAppUpdate> CreateLocal();
};

}  // namespace services
