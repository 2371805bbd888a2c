#pragma once
// Settings of the support desk, loaded from the resource "HelpshiftSettings" (assets/HelpshiftSettings.json):
// per platform the desk's app id and domain. The desk's key is not kept: nothing passes it.
#include <memory>
#include <string>

#include "engine/io/json_record.h"

namespace game {

class HelpShiftAppConfig {
  public:
    // The settings asset inside the project.
    static constexpr const char* HelpShiftSettingPath = "assets/HelpshiftSettings.json";
    // Its resource name.
    static constexpr const char* HelpShiftSettingRelativePath = "HelpshiftSettings";

    // The desk's settings on one platform.
    struct PlatformConfig {
        std::string DOMAIN_NAME;
        std::string APP_ID;
        static const engine::RecordFields<PlatformConfig>& Fields() {
            static const engine::RecordFields<PlatformConfig> f{
                engine::Field("DOMAIN_NAME", &PlatformConfig::DOMAIN_NAME),
                engine::Field("APP_ID", &PlatformConfig::APP_ID)};
            return f;
        }
    };

    PlatformConfig Android;
    PlatformConfig iOS;

    // The settings in use (this build answers the Android ones).
    const PlatformConfig& Platform() const { return Android; }

    // The loaded settings asset, or none.
    static inline std::shared_ptr<HelpShiftAppConfig> instance;

    static const engine::RecordFields<HelpShiftAppConfig>& Fields() {
        static const engine::RecordFields<HelpShiftAppConfig> f{engine::Field("Android", &HelpShiftAppConfig::Android),
                                                                engine::Field("iOS", &HelpShiftAppConfig::iOS)};
        return f;
    }
};

}  // namespace game
