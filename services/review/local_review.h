#pragma once
// Local review and update stand-ins.
//
// Contract:
// - Review settings (services.json "review"): "requestError" and "launchError" (error code names, default
//   "NoError"), "delaySeconds" (0.2). A launch with an info that was not granted, or launched already, answers
//   `ErrorLaunchingFlow`. `Launches()` counts review dialogs shown.
// - Update settings ("update"): "available" (false), "fails" (false), "versionCode" (0), "delaySeconds" (0.3).
#include <set>

#include "engine/io/json_record.h"
#include "services/core/lifetime.h"
#include "services/review/review.h"

namespace services {

struct ReviewSettings {
    std::string requestError = "NoError";
    std::string launchError = "NoError";
    double delaySeconds = 0.2;
    static const engine::RecordFields<ReviewSettings>& Fields();
};

class LocalReview : public IReview {
  public:
    LocalReview();
    explicit LocalReview(ReviewSettings settings) : settings_(std::move(settings)) {}
    engine::Task<ReviewRequest> RequestReviewFlowAsync() override;
    engine::Task<ReviewErrorCode> LaunchReviewFlowAsync(ReviewInfo info) override;
    int Launches() const { return launches_; }

  private:
    ReviewSettings settings_;
    std::set<int> granted_;
    int nextId_ = 1;
    int launches_ = 0;
    Lifetime lifetime_;
};

struct UpdateSettings {
    bool available = false;
    bool fails = false;
    int versionCode = 0;
    double delaySeconds = 0.3;
    static const engine::RecordFields<UpdateSettings>& Fields();
};

class LocalAppUpdate : public IAppUpdate {
  public:
    LocalAppUpdate();
    explicit LocalAppUpdate(UpdateSettings settings) : settings_(std::move(settings)) {}
    engine::Task<AppUpdateInfo> GetAppUpdateInfoAsync() override;

  private:
    UpdateSettings settings_;
    Lifetime lifetime_;
};

}  // namespace services
