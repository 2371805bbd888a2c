#pragma once
// What the game knows about the app and the device.
//
// Contract (local stand-in):
// - Every field can be set in services.json "device" (same names); otherwise: product "Sandlow", version "1.0.0",
//   version code 1, package "com.sandlow.game", iOS build number "0", the system language's English name from
//   LANG ("English" when unknown), the machine's model (DMI product name, else "PC"), the operating system "Linux "
//   + the kernel release, the region from LANG's country part ("US" when none), the culture "en-US" form of LANG,
//   the device's time zone, platform "Linux".
// - The unique device id is made once and kept in "device_id" in the data folder (see StoredId), so it stays the
//   same across runs; deleting the file makes a new one.
#include <memory>
#include <string>

#include "engine/io/json_record.h"

namespace services {

struct DeviceInfo {
    std::string productName = "Sandlow";
    std::string version = "1.0.0";
    int versionCode = 1;
    std::string packageName = "com.sandlow.game";
    std::string iosBuildNumber = "0";
    std::string systemLanguage;
    std::string deviceModel;
    std::string operatingSystem;
    std::string regionCode;
    std::string cultureName;
    std::string timeZone;
    std::string platform = "Linux";
    std::string uniqueDeviceId;
    static const engine::RecordFields<DeviceInfo>& Fields();
};

class IDeviceInfo {
  public:
    virtual ~IDeviceInfo() = default;
    virtual const DeviceInfo& Info() const = 0;
    static std::shared_ptr<IDeviceInfo> CreateLocal();
};

class LocalDeviceInfo : public IDeviceInfo {
  public:
    LocalDeviceInfo();
    const DeviceInfo& Info() const override { return info_; }

    // Language and region from a locale text such as "de_DE.UTF-8" ("German", "DE", "de-DE").
    static std::string LanguageName(const std::string& locale);
    static std::string RegionCode(const std::string& locale);
    static std::string CultureName(const std::string& locale);

  private:
    DeviceInfo info_;
};

}  // namespace services
