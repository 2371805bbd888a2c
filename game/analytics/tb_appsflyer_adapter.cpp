/*
 * Polls the attribution service for its install id and passes the id to the stored callback once a
 * read gives one.
 */
#include "game/analytics/tb_appsflyer_adapter.h"

#include <deque>

#include "engine/core/log.h"
#include "services/analytics/analytics.h"
#include "services/core/service_port.h"

namespace Tallybrook::Attribution {

// The callback is stored before the routine starts, because the routine's first read comes before
// its first wait.
void TbAppsflyerAdapter::CheckAndGetAttributionID(std::function<void(const std::string&)> callback) {
    onGetAttributionID = std::move(callback);
    StartRoutine(C_WaitForAttributionID());
}

void TbAppsflyerAdapter::SetAttributionIDToThirdParty(const std::string& id) {
    // A read without an id ends here, so the callback never receives an empty one.
    if (id.empty()) return;
    engine::Log::Info("TbAppsflyerAdapter: attribution id ready");
    if (onGetAttributionID) onGetAttributionID(id);
}

engine::Routine TbAppsflyerAdapter::C_WaitForAttributionID() {
    // Each entry is the wait after a read; no read follows the final 100.
    std::deque<double> waits{2, 5, 5, 10, 10, 20, 20, 50, 50, 100};
    while (attributionID_.empty() && !waits.empty()) {
        attributionID_ = services::ServicePort<services::IAttribution>::Get().GetInstallId();
        SetAttributionIDToThirdParty(attributionID_);
        double wait = waits.front();
        waits.pop_front();
        co_await engine::Wait::Seconds(wait);
        if (!attributionID_.empty()) break;
    }
}

}  // namespace Tallybrook::Attribution
