#pragma once
// The deal (Zantor) and pick (Glimmet) offer managers, as far as the player data's reset of event data needs them.
#include "game/offers/plugin_singleton.h"

namespace ZantorPlugin {

template <typename T>
using Singleton = OfferPlugins::Singleton<T>;

class ZantorManager : public Singleton<ZantorManager> {
public:
    // Deletes the deal clock's saved window start and purchase time (the first-open keys stay).
    void DeleteSavedData();
};

}  // namespace ZantorPlugin

namespace GlimmetPlugin {

template <typename T>
using Singleton = OfferPlugins::Singleton<T>;

class GlimmetManager : public Singleton<GlimmetManager> {
public:
    // Deletes the saved purchase time.
    void DeleteSavedData();
};

}  // namespace GlimmetPlugin

using GlimmetPlugin::GlimmetManager;
using ZantorPlugin::ZantorManager;
