/*
 * Fills one DeviceInfo when LocalDeviceInfo is constructed and hands out that same record
 * afterwards. The constructor first works out values from the environment, the machine and the
 * kernel, then lets the "device" settings section override them, and last asks for the stored id
 * if none was set. The locale helpers are pure text functions, each with its own fallback, so an
 * unset or unusual locale still gives usable values.
 */
#include "services/device/device_info.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <map>

#include "engine/io/files.h"
#include "engine/time/time_zone.h"
#include "services/core/service_settings.h"
#include "services/core/stored_id.h"

namespace services {

const engine::RecordFields<DeviceInfo>& DeviceInfo::Fields() {
    static const engine::RecordFields<DeviceInfo> f{engine::Field("productName", &DeviceInfo::productName),
                                                    engine::Field("version", &DeviceInfo::version),
                                                    engine::Field("versionCode", &DeviceInfo::versionCode),
                                                    engine::Field("packageName", &DeviceInfo::packageName),
                                                    engine::Field("iosBuildNumber", &DeviceInfo::iosBuildNumber),
                                                    engine::Field("systemLanguage", &DeviceInfo::systemLanguage),
                                                    engine::Field("deviceModel", &DeviceInfo::deviceModel),
                                                    engine::Field("operatingSystem", &DeviceInfo::operatingSystem),
                                                    engine::Field("regionCode", &DeviceInfo::regionCode),
                                                    engine::Field("cultureName", &DeviceInfo::cultureName),
                                                    engine::Field("timeZone", &DeviceInfo::timeZone),
                                                    engine::Field("platform", &DeviceInfo::platform),
                                                    engine::Field("uniqueDeviceId", &DeviceInfo::uniqueDeviceId)};
    return f;
}

std::shared_ptr<IDeviceInfo> IDeviceInfo::CreateLocal() { return std::make_shared<LocalDeviceInfo>(); }

namespace {

// The first variable that is set and not empty wins, so LC_ALL overrides LANG. An empty result is
// passed on to the helpers, which turn it into their defaults.
std::string Locale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}

// Cuts at the first of the three separators: "de_DE.UTF-8" gives "de". Without a separator
// find_first_of returns npos and the whole text is kept, so "C" stays "C".
std::string LanguagePart(const std::string& locale) { return locale.substr(0, locale.find_first_of("_.@")); }

// For "de_DE.UTF-8" the underscore is at 2 and the dot at 5, so two characters from position 3 are
// taken: "DE". A locale without an underscore has no country and gives an empty text.
std::string CountryPart(const std::string& locale) {
    size_t us = locale.find('_');
    if (us == std::string::npos) return "";
    size_t end = locale.find_first_of(".@", us);
    return locale.substr(us + 1, end == std::string::npos ? std::string::npos : end - us - 1);
}

}  // namespace

std::string LocalDeviceInfo::LanguageName(const std::string& locale) {
    static const std::map<std::string, std::string> names{
        {"en", "English"},    {"de", "German"},  {"fr", "French"},     {"es", "Spanish"}, {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"},   {"ko", "Korean"},  {"zh", "Chinese"},
        {"vi", "Vietnamese"}, {"th", "Thai"},    {"tr", "Turkish"},    {"nl", "Dutch"},   {"pl", "Polish"},
        {"sv", "Swedish"},    {"ar", "Arabic"},  {"id", "Indonesian"}, {"hi", "Hindi"},   {"uk", "Ukrainian"}};
    auto it = names.find(LanguagePart(locale));
    return it == names.end() ? "English" : it->second;
}

// Only the length is checked, so any two characters after the underscore are taken as they stand.
std::string LocalDeviceInfo::RegionCode(const std::string& locale) {
    std::string c = CountryPart(locale);
    return c.size() == 2 ? c : "US";
}

// A language that is not two characters long, such as "C" or an empty one, gives the full default.
// A good language without a two-character country stands alone: "de" stays "de".
std::string LocalDeviceInfo::CultureName(const std::string& locale) {
    std::string lang = LanguagePart(locale);
    if (lang.size() != 2) return "en-US";
    std::string c = CountryPart(locale);
    return c.size() == 2 ? lang + "-" + c : lang;
}

LocalDeviceInfo::LocalDeviceInfo() {
    std::string locale = Locale();
    DeviceInfo d;
    d.systemLanguage = LanguageName(locale);
    d.regionCode = RegionCode(locale);
    d.cultureName = CultureName(locale);
    auto model = engine::Files::ReadText("/sys/devices/virtual/dmi/id/product_name");
    d.deviceModel = model ? *model : "PC";
    // The text read from the system file can end in a newline or spaces. Trimming may leave
    // nothing, hence the second check for an empty model below.
    while (!d.deviceModel.empty() && (d.deviceModel.back() == '\n' || d.deviceModel.back() == ' '))
        d.deviceModel.pop_back();
    if (d.deviceModel.empty()) d.deviceModel = "PC";
    utsname u{};
    d.operatingSystem = uname(&u) == 0 ? std::string("Linux ") + u.release : "Linux";
    d.timeZone = engine::TimeZone::Local().Name();
    if (auto section = ServiceSettings::Section("device")) {
        // The section is read over a copy that already holds the detected values. If the read
        // fails, the copy is dropped and d keeps them all, with no half-applied section.
        DeviceInfo read = d;
        if (engine::FieldCodec<DeviceInfo>::Read(*section, read))
            d = read;
        else
            engine::Log::Warning("ServiceSettings: bad section device in services.json, using defaults");
    }
    // This comes after the settings so that an id given there wins and StoredId is not asked at
    // all.
    if (d.uniqueDeviceId.empty()) d.uniqueDeviceId = StoredId::Get("device_id");
    info_ = std::move(d);
}

}  // namespace services
