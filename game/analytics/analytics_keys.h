#pragma once
// Secrets and addresses of the outside analytics, attribution, ads and IP services. They live in the data folder's
// services.json (section "keys"), outside the repository, and are never logged.
#include <string>

#include "engine/io/json_record.h"

namespace game {

struct AnalyticsKeys {
    std::string appsflyerDevKey;
    std::string iOSAppId;
    std::string adsAndroidAppKey;
    std::string adsIOSAppKey;
    std::string ipLookupAddress;  // e.g. "https://host"; empty: no look-up
    std::string ipLookupKey;
    static const engine::RecordFields<AnalyticsKeys>& Fields();
    // The section as read now (defaults: all empty).
    static AnalyticsKeys Read();
};

// The app's package identifier as the stores and the attribution service know it.
inline constexpr const char* kPackageIdentifier = "com.sandlow.game";

}  // namespace game
