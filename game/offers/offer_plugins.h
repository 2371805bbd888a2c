#pragma once
// The deal (Zantor) and pick (Glimmet) offer managers, as far as the player data's reset of event data and the
// shop's event-deal block need them. The plug-ins themselves are not in the game yet: neither has an offer to show
// and neither has a season, so both answer "nothing now" and a zero time left.
#include <string>

#include "engine/core/event.h"
#include "engine/time/date_time.h"
#include "game/offers/plugin_singleton.h"

namespace ZantorPlugin {

template <typename T>
using Singleton = OfferPlugins::Singleton<T>;

// The deal plug-in's clock.
class DateTimeManager {
  public:
    // Time left until the current deal window ends; zero without a window.
    static engine::TimeSpan GetEventRemainingTimeSpan() { return engine::TimeSpan::Zero(); }
};

class ZantorManager : public Singleton<ZantorManager> {
  public:
    // The plug-in has an offer to show the player now.
    bool HasZantor() const { return false; }
    // Deletes the deal clock's saved window start and purchase time (the first-open keys stay).
    void DeleteSavedData();
    // Raised when the deal's popup was opened (the store-view tracking listens).
    static engine::Event<>& OnTrackingPopupShow();
    // Deal id of the pack last put into the popup, as decimal text.
    const std::string& TrackingCurrentPackShow() const { return trackingCurrentPackShow; }
    std::string trackingCurrentPackShow;
};

}  // namespace ZantorPlugin

namespace GlimmetPlugin {

template <typename T>
using Singleton = OfferPlugins::Singleton<T>;

// The pick plug-in's clock.
class DateTimeManager {
  public:
    // Time left until the pick season ends; zero without an end.
    static engine::TimeSpan GetEventRemainingTimeSpan() { return engine::TimeSpan::Zero(); }
};

class GlimmetManager : public Singleton<GlimmetManager> {
  public:
    // The plug-in has an offer to show the player now.
    bool HasGlimmet() const { return false; }
    // Deletes the saved purchase time.
    void DeleteSavedData();
    // Raised when the pick popup was shown (the store-view tracking listens).
    static engine::Event<>& OnTrackingPopupShow();
    // The three pack ids on show, "{0}_{1}_{2}".
    const std::string& TrackingCurrentPackShow() const { return trackingCurrentPackShow; }
    std::string trackingCurrentPackShow;
};

}  // namespace GlimmetPlugin

using GlimmetPlugin::GlimmetManager;
using ZantorPlugin::ZantorManager;
