/*
 * Passes tracking events to the attribution service and brings its conversion data back to
 * `TrackingManager`. `Init` must succeed first: until `initSuccess_` is set, events are dropped
 * and `UDID` returns none. The push token can arrive before or after that, so `Init` either
 * forwards the stored one or subscribes for it. `receivedConversionSuccess_` is static and thus
 * shared by all instances for the run.
 */
#include "game/analytics/appsflyer_analytics.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/analytics/analytics_keys.h"
#include "game/analytics/firebase_messaging.h"
#include "game/analytics/tracking_manager.h"
#include "nlohmann/json.hpp"
#include "services/analytics/analytics.h"
#include "services/core/service_port.h"

namespace game {

// The flag is private, so the reset goes through this friend struct instead of touching it from
// the lambda directly.
struct AppsFlyerAnalyticsReset {
    static void Run() { AppsFlyerAnalytics::receivedConversionSuccess_ = false; }
};

namespace {
engine::StaticReset reset{[] { AppsFlyerAnalyticsReset::Run(); }};
services::IAttribution& Attribution() { return services::ServicePort<services::IAttribution>::Get(); }
}  // namespace

void AppsFlyerAnalytics::Init(const std::vector<std::string>& args) {
    std::string devKey = args.empty() ? std::string() : args[0];
    // Runs ahead of the key test, so the deep-link list is emptied even when attribution stays
    // off.
    Attribution().SetResolveDeepLinkURLs({});
    if (devKey.empty()) {
        engine::Log::Warning("AppsFlyerAnalytics: no developer key, attribution stays off");
        return;
    }
    services::ConversionCallbacks callbacks;
    // The service keeps these callbacks for as long as it likes, so they test a `Ref` instead of
    // using `this`.
    engine::Ref<AppsFlyerAnalytics> self(this);
    callbacks.onConversionDataSuccess = [self](const std::string& json) {
        if (self) self->onConversionDataSuccess(json);
    };
    callbacks.onConversionDataFail = [self](const std::string& error) {
        if (self) self->onConversionDataFail(error);
    };
    // The callbacks go in with `Init`, before `Start`, so that no conversion answer can arrive
    // without a receiver.
    Attribution().Init(devKey, kPackageIdentifier, std::move(callbacks));
    Attribution().Start();
    initSuccess_ = true;
    if (!FirebaseMessaging::FirebaseMessagingToken.empty()) {
        Attribution().UpdateServerUninstallToken(FirebaseMessaging::FirebaseMessagingToken);
    } else {
        // Stays subscribed after the first token, so a replaced token is forwarded too. The lambda
        // captures nothing and depends on no instance.
        tokenSubscription_ = FirebaseMessaging::EventOnTokenReceived().Subscribe(
            [](std::string token) { Attribution().UpdateServerUninstallToken(token); });
    }
}

void AppsFlyerAnalytics::OnDestroy() {
    // A token of 0 means that `Init` never subscribed, because it had no key or the push token was
    // already there.
    if (tokenSubscription_) FirebaseMessaging::EventOnTokenReceived().Unsubscribe(tokenSubscription_);
    if (TrackingManager* manager = TrackingManager::I()) manager->RemoveAnalytic(this);
}

// An attribution service that was never started drops what it is given.
void AppsFlyerAnalytics::TrackEvent(const std::string& eventName) {
    if (initSuccess_) Attribution().SendEvent(eventName, {});
}

void AppsFlyerAnalytics::TrackEvent(const std::string& eventName, TrackingParams& parameters) {
    if (!initSuccess_) return;
    // The service takes only text, so each value is converted with `TrackingText`. The caller's
    // dictionary is read and left unchanged for the next back end.
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(parameters.size());
    for (const auto& [key, value] : parameters) values.emplace_back(key, TrackingText(value));
    Attribution().SendEvent(eventName, values);
}

std::optional<std::string> AppsFlyerAnalytics::UDID() const {
    if (!initSuccess_) return std::nullopt;
    return Attribution().GetInstallId();
}

void AppsFlyerAnalytics::onConversionDataSuccess(const std::string& conversionData) {
    if (receivedConversionSuccess_) return;
    // Set before parsing, so a first answer that cannot be parsed also counts as the one handled
    // in this run.
    receivedConversionSuccess_ = true;
    std::map<std::string, nlohmann::json> data;
    try {
        auto parsed = nlohmann::json::parse(conversionData);
        // Valid JSON such as an array or a number is thrown into the same catch as a syntax error,
        // so only an object reaches the tracking manager.
        if (!parsed.is_object()) throw std::runtime_error("not an object");
        for (auto it = parsed.begin(); it != parsed.end(); ++it) data[it.key()] = it.value();
    } catch (const std::exception&) {
        engine::Log::Warning("AppsFlyerAnalytics: conversion data is not a JSON object");
        return;
    }
    TrackingManager::SetConversionDataGetSuccess(std::string("AppsFlyer"), data);
}

void AppsFlyerAnalytics::onConversionDataFail(const std::string& error) {
    engine::Log::Warning("AppsFlyerAnalytics: conversion data failed: " + error);
    TrackingManager::SetConversionDataGetFail(std::string("AppsFlyer"));
}

}  // namespace game
