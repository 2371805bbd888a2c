/*
 * Turns the calls of three local services into `AnalyticsRecord` entries and hands them to
 * `AnalyticsRecorder::Write`, which fills in the time because each entry is built with 0 there.
 * Analytics calls first pass through one filter that applies the settings; attribution and
 * resource calls go straight to the recorder. Two answers arrive later through `DelayedCalls`: the
 * app-instance id and the conversion data. The settings choose whether each succeeds or fails.
 */
#include "services/analytics/local_analytics.h"

#include "services/core/delayed_calls.h"
#include "services/core/service_settings.h"
#include "services/core/stored_id.h"

namespace services {

const engine::RecordFields<AnalyticsSettings>& AnalyticsSettings::Fields() {
    // Being a function static, the table is built on the first call and the returned reference
    // stays valid afterwards.
    static const engine::RecordFields<AnalyticsSettings> f{
        engine::Field("ready", &AnalyticsSettings::ready), engine::Field("collection", &AnalyticsSettings::collection),
        engine::Field("instanceId", &AnalyticsSettings::instanceId),
        engine::Field("delaySeconds", &AnalyticsSettings::delaySeconds)};
    return f;
}

const engine::RecordFields<AttributionSettings>& AttributionSettings::Fields() {
    static const engine::RecordFields<AttributionSettings> f{
        engine::Field("conversion", &AttributionSettings::conversion),
        engine::Field("conversionData", &AttributionSettings::conversionData),
        engine::Field("delaySeconds", &AttributionSettings::delaySeconds)};
    return f;
}

std::shared_ptr<IAnalytics> IAnalytics::CreateLocal() { return std::make_shared<LocalAnalytics>(); }
std::shared_ptr<IAttribution> IAttribution::CreateLocal() { return std::make_shared<LocalAttribution>(); }
std::shared_ptr<IResourceTracking> IResourceTracking::CreateLocal() {
    return std::make_shared<LocalResourceTracking>();
}

// ---- Analytics ----------------------------------------------------------------------------------------------

LocalAnalytics::LocalAnalytics() : LocalAnalytics(ServiceSettings::Read<AnalyticsSettings>("analytics")) {}

// The order of the checks matters: with collection off the entry vanishes, even when `ready` is
// false too. Only entries that collection allows but `ready` holds back are kept in `dropped_`,
// and those never reach the recorder.
void LocalAnalytics::Record(AnalyticsRecord r) {
    r.service = "analytics";
    if (!settings_.collection) return;
    if (!settings_.ready) {
        dropped_.push_back(std::move(r));
        return;
    }
    AnalyticsRecorder::Write(std::move(r));
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    // `Record` discards everything while collection is off, so the new value may be stored only
    // after the entry has passed. Disabling twice therefore gives two "disabled" entries; with
    // `ready` false they land in `dropped_`.
    settings_.collection = true;  // the switch itself is always recorded
    Record({"", "collection", enabled ? "enabled" : "disabled", {}, 0});
    settings_.collection = enabled;
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    Record({"", "event", name, parameters, 0});
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Record({"", "user_property", name, {{"value", value}}, 0});
}

// The id is stored as the entry's name, without parameters.
void LocalAnalytics::SetUserId(const std::string& id) { Record({"", "user_id", id, {}, 0}); }

engine::Task<std::string> LocalAnalytics::GetAnalyticsInstanceIdAsync() {
    engine::TaskCompletionSource<std::string> tcs;
    DelayedCalls::After(
        settings_.delaySeconds, Guard(lifetime_, [this, tcs]() mutable {
            // The setting is read when the delay ends, not when the id was requested. "cancel"
            // faults with `OperationCanceled`, "success" gives the stored id, and any other text,
            // say "offline", faults with a runtime error.
            if (settings_.instanceId == "cancel")
                tcs.TrySetException(std::make_exception_ptr(OperationCanceled()));
            else if (settings_.instanceId != "success")
                tcs.TrySetException(std::make_exception_ptr(std::runtime_error("app-instance id unavailable")));
            else
                tcs.TrySetResult(StoredId::Get("analytics_instance_id"));
        }));
    return tcs.task();
}

// ---- Attribution --------------------------------------------------------------------------------------------

LocalAttribution::LocalAttribution() : LocalAttribution(ServiceSettings::Read<AttributionSettings>("attribution")) {}

// The key parameter is left unnamed, so nothing in the body can record it. A second call replaces
// the earlier callbacks.
void LocalAttribution::Init(const std::string& /*devKey*/, const std::string& appId, ConversionCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    initialized_ = true;
    AnalyticsRecorder::Write({"attribution", "init", appId, {}, 0});
}

void LocalAttribution::SetResolveDeepLinkURLs(const std::vector<std::string>& domains) {
    std::vector<Parameter> p;
    // Parameters are named by position: domains "a.test" and "b.test" become "0" and "1".
    for (size_t i = 0; i < domains.size(); ++i) p.push_back({std::to_string(i), domains[i]});
    AnalyticsRecorder::Write({"attribution", "resolve_deeplink_urls", "", p, 0});
}

void LocalAttribution::Start() {
    // A repeated start neither adds an entry nor schedules a second conversion answer.
    if (started_) return;
    started_ = true;
    AnalyticsRecorder::Write({"attribution", "start", "", {}, 0});
    DelayedCalls::After(settings_.delaySeconds, Guard(lifetime_, [this] {
                            // Callbacks are looked up when the delay ends, so those set by an
                            // `Init` made after `Start` but before then are used. A success
                            // without a success callback stays silent; it does not fall through to
                            // the failure callback.
                            if (settings_.conversion == "success") {
                                std::string json = settings_.conversionData.dump();
                                if (callbacks_.onConversionDataSuccess) callbacks_.onConversionDataSuccess(json);
                            } else if (callbacks_.onConversionDataFail) {
                                callbacks_.onConversionDataFail("conversion data unavailable");
                            }
                        }));
}

void LocalAttribution::SendEvent(const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<Parameter> p;
    // Values stay text, so "3" is written to the file in quotes, and the caller's order is kept.
    for (const auto& [k, v] : values) p.push_back({k, v});
    AnalyticsRecorder::Write({"attribution", "event", name, p, 0});
}

void LocalAttribution::ReportPurchase(const PurchaseReport& purchase) {
    AnalyticsRecorder::Write(
        {"attribution",
         "purchase",
         purchase.storeId,
         {{"title", purchase.title}, {"currency", purchase.isoCurrencyCode}, {"price", purchase.localizedPrice}},
         0});
}

std::string LocalAttribution::GetInstallId() { return StoredId::Get("attribution_install_id"); }

void LocalAttribution::UpdateServerUninstallToken(const std::string& token) {
    uninstallToken_ = token;
    AnalyticsRecorder::Write({"attribution", "uninstall_token", "updated", {}, 0});  // the token stays out
}

void LocalAttribution::LogAdRevenue(const AdRevenue& revenue) {
    std::vector<Parameter> p{
        {"mediation", revenue.mediationNetwork}, {"currency", revenue.currency}, {"revenue", revenue.revenue}};
    // Extras follow the fixed parameters. If one is also named "currency", both are written, but
    // `AnalyticsRecord::Find` returns the first, fixed one.
    for (const auto& [k, v] : revenue.extras) p.push_back({k, v});
    AnalyticsRecorder::Write({"attribution", "ad_revenue", revenue.networkName, p, 0});
}

// ---- Resource tracking --------------------------------------------------------------------------------------

void LocalResourceTracking::Initialize() {
    initialized_ = true;
    AnalyticsRecorder::Write({"resources", "init", "", {}, 0});
}

void LocalResourceTracking::AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                             const std::string& itemType, const std::string& itemId) {
    // `ParameterValue` has no float, so the amount is widened to double. The file then shows the
    // float's exact value: 0.5 stays 0.5, but 0.1 appears as 0.10000000149011612.
    AnalyticsRecorder::Write(
        {"resources",
         "resource",
         flow == ResourceFlowType::Source ? "source" : "sink",
         {{"currency", currency}, {"amount", static_cast<double>(amount)}, {"itemType", itemType}, {"itemId", itemId}},
         0});
}

void LocalResourceTracking::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                                const std::string& progression02, const std::string& progression03,
                                                std::optional<int> score) {
    const char* s = status == ProgressionStatus::Start      ? "start"
                    : status == ProgressionStatus::Complete ? "complete"
                                                            : "fail";
    std::vector<Parameter> p{
        {"progression01", progression01}, {"progression02", progression02}, {"progression03", progression03}};
    // The score is added only when given, so a score of 0 differs from none. Unused progression
    // levels are still written, as empty text.
    if (score) p.push_back({"score", static_cast<int32_t>(*score)});
    AnalyticsRecorder::Write({"resources", "progression", s, p, 0});
}

}  // namespace services
