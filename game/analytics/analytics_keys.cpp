/*
 * Maps the fields of the keys record to their JSON names and reads the record from the service
 * settings.
 */
#include "game/analytics/analytics_keys.h"

#include "services/core/service_settings.h"

namespace game {

const engine::RecordFields<AnalyticsKeys>& AnalyticsKeys::Fields() {
    // Built once, on the first call. The strings are the names looked up in the settings file, so
    // renaming one leaves its field at the default.
    static const engine::RecordFields<AnalyticsKeys> f{
        engine::Field("appsflyerDevKey", &AnalyticsKeys::appsflyerDevKey),
        engine::Field("iOSAppId", &AnalyticsKeys::iOSAppId),
        engine::Field("adsAndroidAppKey", &AnalyticsKeys::adsAndroidAppKey),
        engine::Field("adsIOSAppKey", &AnalyticsKeys::adsIOSAppKey),
        engine::Field("ipLookupAddress", &AnalyticsKeys::ipLookupAddress),
        engine::Field("ipLookupKey", &AnalyticsKeys::ipLookupKey)};
    return f;
}

AnalyticsKeys AnalyticsKeys::Read() { return services::ServiceSettings::Read<AnalyticsKeys>("keys"); }

}  // namespace game
