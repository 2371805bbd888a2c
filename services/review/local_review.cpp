#include "services/review/local_review.h"

#include "services/core/delayed_calls.h"
#include "services/core/service_settings.h"

namespace services {

namespace {
constexpr const char* kCodes[] = {"NoError", "PlayStoreNotFound", "ErrorRequestingFlow", "ErrorLaunchingFlow",
                                  "Unknown"};
}

const char* ToString(ReviewErrorCode code) { return kCodes[static_cast<int>(code)]; }

ReviewErrorCode ReviewErrorCodeFromString(const std::string& text) {
    for (int i = 0; i < 5; ++i)
        if (text == kCodes[i]) return static_cast<ReviewErrorCode>(i);
    return ReviewErrorCode::Unknown;
}

const engine::RecordFields<ReviewSettings>& ReviewSettings::Fields() {
    static const engine::RecordFields<ReviewSettings> f{engine::Field("requestError", &ReviewSettings::requestError),
                                                        engine::Field("launchError", &ReviewSettings::launchError),
                                                        engine::Field("delaySeconds", &ReviewSettings::delaySeconds)};
    return f;
}

const engine::RecordFields<UpdateSettings>& UpdateSettings::Fields() {
    static const engine::RecordFields<UpdateSettings> f{engine::Field("available", &UpdateSettings::available),
                                                        engine::Field("fails", &UpdateSettings::fails),
                                                        engine::Field("versionCode", &UpdateSettings::versionCode),
                                                        engine::Field("delaySeconds", &UpdateSettings::delaySeconds)};
    return f;
}

std::shared_ptr<IReview> IReview::CreateLocal() { return std::make_shared<LocalReview>(); }
std::shared_ptr<IAppUpdate> IAppUpdate::CreateLocal() { return std::make_shared<LocalAppUpdate>(); }

LocalReview::LocalReview() : LocalReview(ServiceSettings::Read<ReviewSettings>("review")) {}

engine::Task<ReviewRequest> LocalReview::RequestReviewFlowAsync() {
    engine::TaskCompletionSource<ReviewRequest> tcs;
    DelayedCalls::After(settings_.delaySeconds, Guard(lifetime_, [this, tcs]() mutable {
                            ReviewRequest r;
                            r.error = ReviewErrorCodeFromString(settings_.requestError);
                            if (r.error == ReviewErrorCode::NoError) {
                                r.info.id = nextId_++;
                                granted_.insert(r.info.id);
                            }
                            tcs.TrySetResult(r);
                        }));
    return tcs.task();
}

engine::Task<ReviewErrorCode> LocalReview::LaunchReviewFlowAsync(ReviewInfo info) {
    engine::TaskCompletionSource<ReviewErrorCode> tcs;
    DelayedCalls::After(settings_.delaySeconds, Guard(lifetime_, [this, tcs, info]() mutable {
                            ReviewErrorCode code = ReviewErrorCodeFromString(settings_.launchError);
                            if (!granted_.erase(info.id)) code = ReviewErrorCode::ErrorLaunchingFlow;
                            if (code == ReviewErrorCode::NoError) ++launches_;
                            tcs.TrySetResult(code);
                        }));
    return tcs.task();
}

LocalAppUpdate::LocalAppUpdate() : LocalAppUpdate(ServiceSettings::Read<UpdateSettings>("update")) {}

engine::Task<AppUpdateInfo> LocalAppUpdate::GetAppUpdateInfoAsync() {
    engine::TaskCompletionSource<AppUpdateInfo> tcs;
    DelayedCalls::After(settings_.delaySeconds, Guard(lifetime_, [this, tcs]() mutable {
                            AppUpdateInfo info;
                            info.success = !settings_.fails;
                            if (info.success) {
                                info.updateAvailability = settings_.available ? UpdateAvailability::UpdateAvailable
                                                                              : UpdateAvailability::UpdateNotAvailable;
                                info.availableVersionCode = settings_.versionCode;
                            }
                            tcs.TrySetResult(info);
                        }));
    return tcs.task();
}

}  // namespace services
