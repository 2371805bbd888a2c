/*
 * Brings the tracking manager up for a test and then empties the recorder, so that queries find
 * only what came after SetUp. Events and AttributionEvents search the recorder under two service
 * names and return vectors by value; Params and the one-letter helpers turn records and literals
 * into Expected lists that compare with ==.
 */
#pragma once
// A scene with the tracking manager, the hosted back end ready and privacy consent given; helpers that read what
// the analytics stand-in recorded.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "game/analytics/tracking_manager.h"
#include "game/core/services/firebase_instance.h"
#include "services/analytics/analytics_recorder.h"
#include "services/consent/consent.h"
#include "services/core/service_port.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game::testing_analytics {

using Expected = std::vector<std::pair<std::string, services::ParameterValue>>;

// Analytics-service events of that name, in order.
inline std::vector<services::AnalyticsRecord> Events(const std::string& name) {
    return services::AnalyticsRecorder::Find("analytics", "event", name);
}
inline std::vector<services::AnalyticsRecord> AttributionEvents(const std::string& name) {
    return services::AnalyticsRecorder::Find("attribution", "event", name);
}
// The parameters as (name, value) pairs.
inline Expected Params(const services::AnalyticsRecord& r) {
    Expected out;
    for (const auto& p : r.params) out.emplace_back(p.name, p.value);
    return out;
}

class AnalyticsFixture : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        // Read in SetUp, so a derived fixture has to change it earlier, for instance in its
        // constructor.
        if (giveConsent) {
            services::ServicePort<services::IConsent>::Get().Update({}, [](const auto&) {});
            // Lets the consent answer arrive before the manager is created.
            Step(1);
            AdvanceSeconds(0.5f);
        }
        managerObject = engine::GameObject::Create("TrackingManager");
        manager = managerObject->AddComponent<TrackingManager>();
        FirebaseInstance::Init();
        AdvanceSeconds(0.3f);
        // Comes last, so that events recorded during start-up do not show up in a test's counts.
        services::AnalyticsRecorder::Clear();
    }

    bool giveConsent = true;
    testing_support::TempDataFolder data;
    engine::GameObject* managerObject = nullptr;
    TrackingManager* manager = nullptr;
};

inline services::ParameterValue I(int64_t v) { return v; }
// Makes a std::string so that the variant holds text, as std::get<std::string> expects.
inline services::ParameterValue T(const char* v) { return std::string(v); }
inline services::ParameterValue D(double v) { return v; }

}  // namespace game::testing_analytics
