#pragma once
// The deal (Zantor) and pick (Glimmet) offer managers, as far as the player data's reset of event data needs them.
#include <string>

#include "engine/core/event.h"
#include "game/offers/plugin_singleton.h"

namespace ZantorPlugin {

template <typename T>
using Singleton = OfferPlugins::Singleton<T>;

class ZantorManager : public Singleton<ZantorManager> {
  public:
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

class GlimmetManager : public Singleton<GlimmetManager> {
  public:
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
