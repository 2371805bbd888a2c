// services.json: the whole file parsed as the settings reader does, then every service's section read into its
// settings record.
#include "engine/io/json_record.h"
#include "fuzz_support.h"
#include "services/ads/local_ads.h"
#include "services/analytics/local_analytics.h"
#include "services/backend/backend_app.h"
#include "services/consent/local_consent.h"
#include "services/messaging/messaging.h"
#include "services/notifications/local_notifications.h"
#include "services/remote_config/local_remote_config.h"
#include "services/review/local_review.h"
#include "services/store/local_store.h"

namespace {

// Reads one named section into a fresh T. A missing section is skipped, and one that the codec
// refuses is dropped without a report, since refusal is a valid outcome here. Accepted settings
// are also written out to exercise the writer, but the text is not compared with the input.
template <typename T>
void Section(const engine::OrderedJson& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end()) return;
    T settings{};
    if (engine::FieldCodec<T>::Read(*it, settings)) (void)engine::Json::ToJson(settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto root = engine::Json::Parse(fuzz::Text(data, size));
    // Sections are looked up by key, so text that parses to an array or a bare value ends here.
    if (!root || !root->is_object()) return 0;
    // Each call looks up its own key in the same const root, so a refused section does not stop
    // the later ones.
    Section<services::RemoteConfigSettings>(*root, "remoteConfig");
    Section<services::AnalyticsSettings>(*root, "analytics");
    Section<services::AttributionSettings>(*root, "attribution");
    Section<services::AdsSettings>(*root, "ads");
    Section<services::StoreSettings>(*root, "store");
    Section<services::ConsentSettings>(*root, "consent");
    Section<services::TrackingSettings>(*root, "tracking");
    Section<services::ReviewSettings>(*root, "review");
    Section<services::UpdateSettings>(*root, "update");
    Section<services::NotificationSettings>(*root, "notifications");
    Section<services::PushSettings>(*root, "push");
    Section<services::BackendSettings>(*root, "backend");
    return 0;
}
